// The mouse map of the map edit screen: which control lies under the pointer.
#pragma once
#include <cstdint>

namespace bf {

enum MapHotSpot : std::uint8_t {
    kMapHotView = 0,
    kMapHotLayerAll = 1,
    kMapHotLayerBg0 = 2,
    kMapHotLayerBg1 = 3,
    kMapHotScrollUp = 4,
    kMapHotScrollDown = 5,
    kMapHotVerticalTrack = 6,
    kMapHotScrollLeft = 7,
    kMapHotScrollRight = 8,
    kMapHotHorizontalTrack = 9,
    kMapHotToolbarFirst = 10,     // toolbar slot k is 10 + k
    kMapHotCellScreen = 10,
    kMapHotSave = 11,
    kMapHotOpen = 12,
    kMapHotClear = 13,
    kMapHotUndo = 14,
    kMapHotCopy = 15,
    kMapHotEraser = 16,
    kMapHotZoom = 17,
    kMapHotWalk = 18,
    kMapHotHeightMove = 19,
    kMapHotEvents = 20,
    kMapHotCellChange = 21,
    kMapHotGrid = 22,
    kMapHotSettings = 23,
    kMapHotWindowToggle = 24,
    kMapHotNone = 255,
};

// The code of the control at (x, y), or kMapHotNone.
std::uint8_t mapHotSpotAt(int x, int y);
// The code under the pointer (InputState's mouse position).
std::uint8_t mapHotSpot();

}  // namespace bf
