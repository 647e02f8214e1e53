// The cell window of the map edit screen: it floats over the map view, lists
// the cells of one bank eight to a row, and a drag over its list picks a
// rectangle of cells as the map brush. Its title carries the bank's cell file
// name, a bank button and a close button; below the list a readout shows the
// picked cell's number and attribute; a button unfolds a lower panel (the map
// area fields and the out-range box).
//
// The window is the display object in namedObjects slot kMapObjCellWindow,
// showing the cell window picture (AssetCellWindow), into which the window
// draws its list, title, buttons and numbers, so they move with it. Its thumb
// and the four edges of its frame (slots kMapObjCellWindowThumb and
// kMapObjCellFrameTop..Right) move, show and hide with it: one floating
// window of the screen kit.
#pragma once
#include <cstdint>

#include "screens/screen_kit/floating_window.h"

namespace bf {

enum CellWindowHotSpot : std::uint8_t {
    kCellWinTitle = 0,
    kCellWinBank = 1,
    kCellWinClose = 2,
    kCellWinScrollUp = 3,
    kCellWinScrollDown = 4,
    kCellWinTrack = 5,
    kCellWinList = 6,
    kCellWinAreaButton = 7,   // "Map Area Data": folds and unfolds the lower panel
    kCellWinOutRangeBox = 8,
    kCellWinOriginX = 9,
    kCellWinOriginY = 10,
    kCellWinWidth = 11,
    kCellWinHeight = 12,
    kCellWinApply = 13,
    kCellWinNone = 255,
};

// The map area fields of the lower panel: origin x, origin y, width, height.
inline constexpr int kAreaFieldCount = 4;
inline constexpr std::uint8_t kNoAreaField = 4;

struct CellWindowState {
    std::uint16_t listScroll;  // first visible row of the list
    std::uint8_t unfolded;     // the lower panel shows
    std::uint8_t editedField = kNoAreaField;  // the area field being typed into
};
CellWindowState& cellWindowState();
// Start-up: list at row 0, folded.
void resetCellWindowState();

// The window's row: its group of six objects and its hot-spot table.
const FloatingWindow& cellWindow();

// The code under the pointer; kCellWinNone off the shown window.
inline std::uint8_t cellWindowHotSpot() { return floatingWindowHotSpot(cellWindow()); }
// The shown window holds the pointer.
inline bool pointerOnCellWindow() { return pointerOnFloatingWindow(cellWindow()); }
inline bool cellWindowShown() { return floatingWindowShown(cellWindow()); }
// Shows or hides the six objects of the group.
inline void showCellWindowGroup(bool shown) { showFloatingWindow(cellWindow(), shown); }
// Shows or hides only the frame's four edges (the eraser and copy tools hide
// them while the window stays shown); shown again they follow the window.
void showCellWindowFrame(bool shown);

// Called by the screen's mode tasks when a left press hits the window object:
// starts the window's handler as a child of `slot`.
void cellWindowClick(int slot);

void drawCellList();
void drawCellReadout(int cellNo);
// The whole window: title, bank button, readout, lower panel, area button, list.
void drawCellWindow();
// The frame back on the list's first cell and the readout at cell 0 (the map
// brush's reset).
void resetCellWindowFrame();

// --- the lower panel: the map area fields and the out-range box ------------

// The field's value as 4 digits on black: small white while it is an edit
// not yet applied, small red once applied.
void drawAreaField(int field, std::uint16_t value, bool pending);
// The dot in the box of `field`, the other boxes white; kNoAreaField whitens all.
void markAreaField(int field);
// The 16 out-range cells into the box, on the list's ground (no grid).
void drawOutRangeBox();
// The last step of the map cursor: the brush-sized frame and the brush's
// picture over the box cell under the pointer, hidden off the box.
void updateBoxCursor();

}  // namespace bf
