// The cell edit screen: the first screen after start-up, where cells are
// composed from chars. Toolbar down the left, the char pane (16 chars a row,
// each drawn 16x16) in the middle, the cell pane (8 cells a row, 32x32) on
// the right.
#pragma once
#include <cstdint>

#include "screens/screen_kit/shared_view.h"

namespace bf {


// namedObjects slots of the cell edit screen's display objects. The settings
// window keeps its object in slot 12.
enum CellObjectSlot : std::uint8_t {
    kObjCharThumb = 0,
    kObjCellThumb = 1,
    kObjCharFrameTop = 2,     // char-pane frame: top, bottom, left, right edges
    kObjCharFrameBottom = 3,
    kObjCharFrameLeft = 4,
    kObjCharFrameRight = 5,
    kObjBrushPreview = 6,
    kObjCellFrameTop = 7,     // cell-pane frame: top, bottom, left, right edges
    kObjCellFrameBottom = 8,
    kObjCellFrameLeft = 9,
    kObjCellFrameRight = 10,
    kObjPaletteChart = 11,
    kObjSettingsWindow = 12,
};

// The status line's separator glyphs (colon, asterisk): "  17: 3* 2" is char
// 17 with a brush of 3 x 2 chars, " 123:2" quarter 2 of cell 123.
inline constexpr std::uint8_t kStatusSeparator1 = 67;
inline constexpr std::uint8_t kStatusSeparator2 = 66;

struct CellScreenState {
    std::uint16_t charScroll;   // first visible row of the char pane
    std::uint16_t cellScroll;   // first visible row of the cell pane
};

CellScreenState& cellScreen();
// Start-up state: both panes at row 0, the brush emptied.
void resetCellScreenState();

// Installed as the frame function to enter the screen; builds it and installs
// cellScreenFrame.
void enterCellScreen();
void cellScreenFrame();
void redrawCellScreen();

// The resident toolbar task.
void cellToolbarTask(int slot);

// Right half of the status line (hovered cell, quadrant, char).
void drawStatusLine();

// Exchanges CellSet with its undo copy and redraws the cell pane.
void cellUndoSwap();

// Pieces of the screen that other units redraw.
void drawCellScreenLayout();
void drawLayerButtons();                  // the current mode's button pressed
void drawLayerButtonPressed(int which);   // 0 ALL, 1 BG0, 2 BG1
void drawCharBankButton(bool pressed);
void drawCellBankButton(bool pressed);
void drawCharFileNameField();
void drawCellFileNameField();
void drawToolbarSlot(int slot, bool pressed);

// Shows or hides the char-pane frame's four edges.
void showCharPaneFrame(bool shown);

// Registers the screen's entry function (for the other screen's switch
// button) and adds the screen's entries to the hooks of the shell's reset,
// the commands and the loaders (the program calls it once).
void wireCellScreen();

}  // namespace bf
