// The mouse map of the cell edit screen: which control lies under the pointer.
#pragma once
#include <cstdint>

namespace bf {

// Hot-spot codes of the cell edit screen. The toolbar slots are 6 + k.
enum CellHotSpot : std::uint8_t {
    kHotCharScrollUp = 0,
    kHotCharScrollDown = 1,
    kHotCharTrack = 2,
    kHotCellScrollUp = 3,
    kHotCellScrollDown = 4,
    kHotCellTrack = 5,
    kHotToolbarFirst = 6,        // slot 0 (to the map screen) .. slot 13 (settings) = 6..19
    kHotMapScreen = 6,
    kHotSave = 7,
    kHotOpen = 8,
    kHotClear = 9,
    kHotUndo = 10,
    kHotCellCopy = 11,
    kHotEraser = 12,
    kHotMirrorH = 13,
    kHotMirrorV = 14,
    kHotAttribute = 15,
    kHotPalette = 16,
    kHotExtAttribute = 17,
    kHotGrid = 18,
    kHotSettings = 19,
    kHotCharBank = 20,
    kHotCellBank = 21,
    kHotLayerAll = 22,
    kHotLayerBg0 = 23,
    kHotLayerBg1 = 24,
    kHotCharPane = 25,
    kHotCellPane = 26,
    kHotNone = 255,
};

// The code of the control at (x, y), or kHotNone.
std::uint8_t cellHotSpotAt(int x, int y);

// The code under the pointer (InputState's mouse position).
std::uint8_t cellHotSpot();

}  // namespace bf
