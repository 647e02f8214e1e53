// Picking a rectangle of cells from the cell window's list as the map brush:
// the frame is anchored on the pressed cell, follows the pointer in steps of
// one cell, and on release the cells it covers become the brush, row by row.
//
// List positions are always worked out inside the list (8 x 13), and a pick
// takes only cells the list shows: a small bank leaves empty positions after
// its last cell, and a part bank ends at cell 1023.
#include <algorithm>

#include "document/documents.h"
#include "render/controls.h"
#include "render/display_list.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/cell_window_parts.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/layout/map_objects.h"
#include "shell/tasks.h"

namespace bf {

using namespace cellwin;

namespace {

enum : int { kWordAnchorRow = kWordA };

struct ListBlock {
    int column, row, columns, rows;
};

int listColumnAt(int x) { return std::clamp((x - windowX() - kListX) / kCellPixels, 0, kListColumns - 1); }
int listRowAt(int y) { return std::clamp((y - windowY() - kListY) / kCellPixels, 0, kListRows - 1); }

bool onList(int x, int y) {
    const int lx = x - windowX() - kListX, ly = y - windowY() - kListY;
    return lx >= 0 && lx < kListColumns * kCellPixels && ly >= 0 && ly < kListRows * kCellPixels;
}

void placeFrame(const ListBlock& block) {
    startSelection(listFrame(), static_cast<std::uint16_t>(windowX() + kListX + kCellPixels * block.column),
                   static_cast<std::uint16_t>(windowY() + kListY + kCellPixels * block.row),
                   static_cast<std::uint16_t>(kCellPixels * block.columns),
                   static_cast<std::uint16_t>(kCellPixels * block.rows));
}

// The block the frame outlines, in list positions inside the list.
ListBlock outlinedBlock() {
    const SelectionRect r = selectionOutline();
    ListBlock block{listColumnAt(r.x), listRowAt(r.y), 1, 1};
    block.columns = std::clamp(r.width / kCellPixels, 1, kListColumns - block.column);
    block.rows = std::clamp(r.height / kCellPixels, 1, kListRows - block.row);
    return block;
}

// Cuts the block to the cells the list shows, keeping the anchor: rows below
// the bank's last row go; where the block reaches past the last cell of a
// partly filled last row, that row goes when the anchor lies above it, and
// otherwise the columns past the last cell go.
void cutToShownCells(ListBlock& block, int anchorRow) {
    const int shown = listCellsShown();
    if (shown <= 0) {
        block.columns = block.rows = 0;
        return;
    }
    const int lastRow = (shown - 1) / kListColumns;
    const int lastRowCells = shown - lastRow * kListColumns;
    block.rows = std::min(block.rows, lastRow - block.row + 1);
    if (block.row + block.rows - 1 != lastRow || block.column + block.columns <= lastRowCells) return;
    if (anchorRow < lastRow) {
        block.rows -= 1;
    } else {
        block.columns = lastRowCells - block.column;
    }
}

void takeBlockAsBrush(const ListBlock& block) {
    clearMapBrush();
    MapBrush& brush = mapBrush();
    const CellSet& cells = documents().cellSet;
    const int first = listCell(block.column, block.row);
    for (int i = 0; i < block.rows; ++i) {
        for (int j = 0; j < block.columns; ++j) {
            const int cellNo = first + kListColumns * i + j;
            if (cellNo >= kCellCount) continue;   // never: the block was cut to the shown cells
            // The map stores the move flag as a single bit; any move value
            // other than 0 blocks the square.
            const MapSquare entry{static_cast<std::uint16_t>(cellNo), 0,
                                  static_cast<std::uint8_t>(cells.cells[cellNo].move != 0 ? 1 : 0)};
            brush.entries[j + i * block.columns] = entry;
            drawBrushEntry(entry, j, i);
        }
    }
    brush.width = static_cast<std::uint16_t>(kCellPixels * block.columns);
    brush.height = static_cast<std::uint16_t>(kCellPixels * block.rows);
}

}  // namespace

namespace cellwin {

FrameDescriptor listFrame() {
    const int left = windowX() + kListX, top = windowY() + kListY;
    return FrameDescriptor{static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top),
                           static_cast<std::uint16_t>(left + kCellPixels * kListColumns),
                           static_cast<std::uint16_t>(top + kCellPixels * kListRows), kCellPixels,
                           kMapObjCellFrameTop, kMapObjCellFrameBottom, kMapObjCellFrameLeft,
                           kMapObjCellFrameRight};
}

void frameListPosition(int& column, int& row) {
    const DisplayObject* top = groupObject(kMapObjCellFrameTop);
    column = top ? listColumnAt(top->x) : 0;
    row = top ? listRowAt(top->y) : 0;
}

bool pressPicksCells() {
    const InputState& in = input();
    if (!onList(in.leftPressX, in.leftPressY)) return false;
    const int k = listRowAt(in.leftPressY) * kListColumns + listColumnAt(in.leftPressX);
    return k < listCellsShown();
}

void beginListPick(int slot) {
    const InputState& in = input();
    const int column = listColumnAt(in.leftPressX), row = listRowAt(in.leftPressY);
    taskTable().slots[slot].words[kWordAnchorRow] = static_cast<std::int16_t>(row);
    placeFrame({column, row, 1, 1});
    drawCellReadout(listCell(column, row));
}

void listPickTask(int slot) {
    if (input().leftHeld) {
        followSelection();
        return;
    }
    ListBlock block = outlinedBlock();
    const ListBlock outlined = block;
    cutToShownCells(block, taskTable().slots[slot].words[kWordAnchorRow]);
    if (block.columns > 0 && block.rows > 0) {
        if (block.columns != outlined.columns || block.rows != outlined.rows) placeFrame(block);
        takeBlockAsBrush(block);
    }
    restoreCallback(slot);
}

}  // namespace cellwin

void resetCellWindowFrame() {
    placeFrame({0, 0, 1, 1});
    drawCellReadout(0);
}

}  // namespace bf
