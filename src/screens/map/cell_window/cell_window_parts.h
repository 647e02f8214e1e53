// The pieces the units of the cell window share: where things lie in the
// window picture, the window's display objects, the list's bank and rows, and
// the handlers that its click starts. Only the cell window's own units include
// this; the rest of the screen uses cell_window.h.
#pragma once
#include <cstdint>

#include "render/controls.h"

namespace bf {

struct DisplayObject;
struct Surface;

namespace cellwin {

// Positions inside the window picture, from its top-left corner.
inline constexpr int kListX = 4, kListY = 20;
inline constexpr int kListColumns = 8, kListRows = 13;
inline constexpr int kListCells = kListColumns * kListRows;
inline constexpr int kCellPixels = 16;
inline constexpr int kStripX = 136;                 // arrows, track and thumb
inline constexpr int kArrowUpY = 20, kArrowDownY = 212;
inline constexpr int kThumbTop = 36, kThumbTravel = 160;
inline constexpr int kFoldedHeight = 272, kUnfoldedHeight = 344;
// The out-range box of the lower panel: 4 x 4 cells.
inline constexpr int kBoxX = 8, kBoxY = 276, kBoxCells = 4;
inline constexpr int kBoxPixels = kCellPixels * kBoxCells;
inline constexpr std::uint32_t kListGround = 0x404040;   // under the list's and the box's cells
inline constexpr int kZoomZeroGrid = 2;                  // the map view's grid tile at full size

// Words of a window handler's task slot.
enum : int { kWordCode = 0, kWordA = 1, kWordB = 2, kWordC = 3 };

DisplayObject* windowObject();
DisplayObject* groupObject(int slot);
Surface& windowImage();
int windowX();
int windowY();

// The shown bank: its first cell and one past its last.
int listBase();
int listLimit();
// Largest first row; <= 0 when the bank fits the list and nothing scrolls.
int listMaxRow();
// The cell shown at list position (column, row) at the present scroll.
int listCell(int column, int row);
// Cells shown from the list's top-left position on (0 .. 104).
int listCellsShown();

// The frame's rectangle over the list at the window's present position.
FrameDescriptor listFrame();
// The list position of the frame's top-left corner, kept inside the list.
void frameListPosition(int& column, int& row);
// The readout of the cell under the frame; blank where the frame lies past
// the bank's last cell.
void drawFramedReadout();

// Drawing into the window picture.
void drawTitle();
void drawBankButton(bool pressed);
void drawCloseButton(bool pressed);
void drawAreaButton(bool pressed);
void drawScrollArrow(bool up, bool pressed);
void drawApplyButton(bool pressed);
// The four area fields (pending or applied), their marks and the apply button.
void drawAreaPanel();
// The grid over the out-range box, unless the grid is hidden.
void drawBoxGrid();

// The thumb at the place the list's row gives (kept when nothing scrolls).
void placeListThumb();

// Handlers. The tasks run in a child of the slot that took the press; word
// kWordCode holds the hot spot that started them.
void listArrowTask(int slot);
void pageList();                  // the track: one page, the press used up
void beginListThumbDrag(int slot);
void listThumbDragTask(int slot);
// Whether a press on the list picks: it began on the list, on a shown cell.
bool pressPicksCells();
// Anchors the frame on the pressed cell and shows that cell's readout.
void beginListPick(int slot);
void listPickTask(int slot);
// The lower panel. An edit selects `field` (0..3) and follows the keys until
// a press lands elsewhere; the box is painted with the map brush, or cleared
// while the eraser is on.
void beginAreaEdit(int slot, int field);
void areaEditTask(int slot);
// The apply button's action: the pending values become the map area, after
// a snapshot; refused, with nothing changed, when the area would leave the grid.
void applyAreaFields();
void beginBoxPaint(int slot);
void boxPaintTask(int slot);

}  // namespace cellwin
}  // namespace bf
