// The namedObjects slots of the map edit screen's display objects, in the
// order the screen creates them. The settings window keeps its object in
// slot 19 on this screen.
#pragma once
#include <cstdint>

namespace bf {

enum MapObjectSlot : std::uint8_t {
    kMapObjVerticalThumb = 0,
    kMapObjHorizontalThumb = 1,
    kMapObjCellWindow = 2,
    kMapObjCellWindowThumb = 3,
    kMapObjCellFrameTop = 4,      // cell-window frame: top, bottom, left, right edges
    kMapObjCellFrameBottom = 5,
    kMapObjCellFrameLeft = 6,
    kMapObjCellFrameRight = 7,
    kMapObjCursorTop = 8,         // map cursor frame: top, bottom, left, right edges
    kMapObjCursorBottom = 9,
    kMapObjCursorLeft = 10,
    kMapObjCursorRight = 11,
    kMapObjBrushPreview = 12,
    kMapObjBoxFrameTop = 13,      // out-range box frame: top, bottom, left, right edges
    kMapObjBoxFrameBottom = 14,
    kMapObjBoxFrameLeft = 15,
    kMapObjBoxFrameRight = 16,
    kMapObjBoxBrushPreview = 17,
    kMapObjHeightMoveWindow = 18,
    kMapObjSettingsWindow = 19,
    kMapObjEventWindow = 20,      // the event editor's windows
    kMapObjOptionList = 21,
    kMapObjTextBox = 22,
    kMapObjCellChangeWindow = 23,   // the cell change window (its markers' pictures are its own)
};

// The cell window group: the window, its thumb and its frame's four edges,
// shown, hidden and moved together.
inline constexpr std::uint8_t kMapCellWindowGroupFirst = kMapObjCellWindow;
inline constexpr std::uint8_t kMapCellWindowGroupLast = kMapObjCellFrameRight;

}  // namespace bf
