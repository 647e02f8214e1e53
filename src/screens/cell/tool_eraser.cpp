// The eraser: the hover frame shows the one unit under the pointer, a drag
// outlines a block of units, and the release clears their char entries.
#include "screens/cell/tool_eraser.h"

#include "document/documents.h"
#include "document/edit_history.h"
#include "screens/cell/brush.h"
#include "screens/cell/cell_hot_spots.h"
#include "screens/cell/cell_pane.h"
#include "screens/cell/cell_screen.h"
#include "screens/cell/tool_copy.h"
#include "shell/mode_flags.h"
#include "shell/tasks.h"

namespace bf {

namespace {

// Sizes the brush to one 16 x 16 unit, the size the hover frame shows.
void switchOn(int) {
    clearMirroring();
    resetBrush();
    brush().width = 16;
    brush().height = 16;
}

const ScreenTool kEraserTool{
    .screen = &cellToolScreen(),
    .modeBit = mode::kEraser,
    .slot = 6,
    .icon = 6,
    .click = eraserClick,
    .task = eraserTask,
    .prepare = switchOn,
    .keepsOn = kPaneToolControls,
    .ownArea = hotSpotSet({kHotCellPane}),
};

}  // namespace

const ScreenTool& eraserTool() { return kEraserTool; }

void eraserClick(int slot) { runToolClick(slot, kEraserTool); }

// Hovering first puts the frame on the unit under the pointer. Classic undo is checked before
// presses, and only a press that routeToolPress gives to the tool starts a drag.
void eraserTask(int slot) {
    const std::uint8_t code = cellHotSpot();
    hoverCellPane(code);
    if (runCellClassicUndo()) return;
    if (routeToolPress(slot, kEraserTool, code) != ToolPress::Own) return;
    // The hover has put the frame on the unit under the pointer.
    const SelectionRect unit = cellFrameRect();
    // The erase selection starts as the one hovered unit and grows as the pointer moves.
    startSelection(cellPaneFrame(), unit.x, unit.y, 16, 16);
    taskTable().slots[slot].callback = eraserDrag;
}

// On release, the cells are snapshotted before erasing so that undo can bring them back. Then the
// pane is redrawn and the slot returns to idle.
void eraserDrag(int slot) {
    followSelection();
    drawStatusLine();
    if (input().leftHeld) return;
    snapshotCells(EditKind::EraseCells);
    eraseUnits();
    drawCellPane();
    taskTable().slots[slot].callback = eraserTask;
}

// Each unit maps to cell first + (v/2)*8 + u/2 and entry 2*(v%2) + u%2. For example, u = 3, v = 1
// gives cell first + 1, entry 3. Cells outside 0 .. limit - 1 are skipped.
void eraseUnits() {
    const UnitBlock block = cellFrameUnits();
    const int first = firstVisibleCell();
    const int limit = shownBankLimit();
    const std::uint8_t layers = layerMode();
    CellSet& cells = documents().cellSet;
    for (int v = block.top; v < block.top + block.height; ++v) {
        for (int u = block.left; u < block.left + block.width; ++u) {
            const int c = unitCell(first, u, v);
            if (c < 0 || c >= limit) continue;
            Cell& cell = cells.cells[c];
            const int e = unitEntry(u, v);
            // BG1 mode clears only the BG1 entry, BG0 mode only the BG0 entry, and ALL mode clears
            // both.
            if (layers != kLayerModeBg1) cell.entries[e] = CharEntry{};
            if (layers != kLayerModeBg0) cell.entries[kBg1First + e] = CharEntry{};
            if (cellIsEmpty(cell)) {
                cell.attr = 0;
                cell.move = 0;
            }
        }
    }
}

}  // namespace bf
