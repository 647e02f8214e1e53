// The cell copy tool of the cell edit screen (toolbar slot 5, ModeFlags 0x02):
// a right drag over the cell pane takes a block of units, both layers and, in
// ALL mode, the cells' attribute values, into the brush; a left drag stamps it
// back. Also the unit arithmetic of the cell pane that the eraser and the value
// tools share.
#pragma once
#include <cstdint>

#include "render/controls.h"
#include "screens/cell/cell_tools.h"

namespace bf {

extern const ScreenTool kCellCopyTool;

// The copy tool's states, one callback each (the tool's slot is the dispatcher's).
void cellCopyClick(int slot);   // the switching click
void cellCopyTask(int slot);    // idle: hover, press handling
void cellCopyDrag(int slot);    // a copy (right) or stamp (left) drag

// Fills the brush from the units outlined by the cell-pane frame.
void takeCells();

// Source tag of a brush record that must never make a stamp take over
// attribute values (records copied in BG0 or BG1 mode, or from past the bank).
inline constexpr std::uint8_t kNoSourceCell = 255;

// --- the cell pane's geometry, shared by the tools -----------------------

inline constexpr int kCellPaneLeft = 352;
inline constexpr int kCellPaneTop = 40;
inline constexpr int kCellPaneWidth = 256;
inline constexpr int kCellPaneHeight = 416;
inline constexpr int kPaneCellColumns = 8;
inline constexpr int kPaneCellRows = 13;
inline constexpr int kPaneVisibleCells = kPaneCellColumns * kPaneCellRows;  // 104

// The cell-pane frame's selection descriptor with another grid step (the
// value tools outline whole cells with a step of 32).
FrameDescriptor cellPaneFrameStep(std::uint8_t step);

// The rectangle the cell-pane frame outlines, read from its edge objects (so
// it holds whatever selection was followed last), and the same in units
// (16 x 16 quarters of cells).
SelectionRect cellFrameRect();
struct UnitBlock {
    int left, top, width, height;
};
UnitBlock cellFrameUnits();

// One past the last cell of the shown bank (cellBankView's limit, never past
// CellSet): the tools never read or write a cell at or past it, so a bank that
// does not fill the pane cannot reach outside CellSet or into the other bank.
int shownBankLimit();

// The cell of unit (u, v) and its entry in BG0 (add 4 for BG1).
inline int unitCell(int first, int u, int v) { return first + (v / 2) * 8 + u / 2; }
inline int unitEntry(int u, int v) { return 2 * (v % 2) + (u % 2); }

// Shows or hides the four edges of the cell-pane frame.
void showCellPaneFrame(bool shown);

}  // namespace bf
