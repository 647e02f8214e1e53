// The out-range box of the cell window's lower panel: the 4 x 4 block of
// cells the game shows outside the map, painted with the map brush like the
// map itself (tiled from the anchor) or cleared while the eraser is on. Its
// cursor is a frame of the brush's size and the brush's picture, both cut at
// the box's right and bottom edges.
//
// Box edits take no undo snapshot, but they do mark the map modified: the
// out-range cells are saved with the map, and an edit the exit check did not
// ask about would be lost.
#include <algorithm>

#include "document/documents.h"
#include "render/controls.h"
#include "render/display_list.h"
#include "render/draw.h"
#include "render/grid.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/cell_window_parts.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/layout/map_objects.h"
#include "screens/screen_kit/cell_drawing.h"
#include "screens/screen_kit/shared_view.h"
#include "shell/mode_flags.h"
#include "shell/tasks.h"

namespace bf {

using namespace cellwin;

namespace {

// Where the press anchored the drag, in box cells.
enum : int { kWordAnchorColumn = kWordA, kWordAnchorRow = kWordB };

int boxLeft() { return windowX() + kBoxX; }
int boxTop() { return windowY() + kBoxY; }

FrameDescriptor boxFrame() {
    return FrameDescriptor{static_cast<std::uint16_t>(boxLeft()), static_cast<std::uint16_t>(boxTop()),
                           static_cast<std::uint16_t>(boxLeft() + kBoxPixels),
                           static_cast<std::uint16_t>(boxTop() + kBoxPixels), kCellPixels,
                           kMapObjBoxFrameTop, kMapObjBoxFrameBottom, kMapObjBoxFrameLeft,
                           kMapObjBoxFrameRight};
}

// The box cell holding screen position (x, y), kept inside the box.
int boxColumnAt(int x) { return std::clamp((x - boxLeft()) / kCellPixels, 0, kBoxCells - 1); }
int boxRowAt(int y) { return std::clamp((y - boxTop()) / kCellPixels, 0, kBoxCells - 1); }

void showBoxCursor(bool shown) {
    for (int slot = kMapObjBoxFrameTop; slot <= kMapObjBoxBrushPreview; ++slot)
        if (DisplayObject* o = objectById(displayList().namedObjects[slot])) o->hidden = shown ? 0 : 1;
}

// The brush-sized frame on box cell (column, row), cut at the box's edges.
void placeBoxFrame(int column, int row) {
    MapBrush& brush = mapBrush();
    brush.width = std::max<std::uint16_t>(brush.width, kCellPixels);
    brush.height = std::max<std::uint16_t>(brush.height, kCellPixels);
    const int x = boxLeft() + kCellPixels * column, y = boxTop() + kCellPixels * row;
    const int width = std::min<int>(brush.width, boxLeft() + kBoxPixels - x);
    const int height = std::min<int>(brush.height, boxTop() + kBoxPixels - y);
    startSelection(boxFrame(), static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                   static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
}

// The brush's picture from box cell (column, row) to the box's edges, unscaled.
void placeBoxPreview(int column, int row) {
    DisplayObject* preview = objectById(displayList().namedObjects[kMapObjBoxBrushPreview]);
    if (!preview) return;
    preview->x = static_cast<std::int16_t>(boxLeft() + kCellPixels * column);
    preview->y = static_cast<std::int16_t>(boxTop() + kCellPixels * row);
    preview->srcX = preview->srcY = 0;
    preview->srcWidth = static_cast<std::int16_t>(kCellPixels * (kBoxCells - column));
    preview->srcHeight = static_cast<std::int16_t>(kCellPixels * (kBoxCells - row));
    preview->width = static_cast<std::uint16_t>(preview->srcWidth);
    preview->height = static_cast<std::uint16_t>(preview->srcHeight);
}

int floorMod(int a, int b) { return ((a % b) + b) % b; }

// Fills the outlined box cells: zero with the eraser on, else the brush's
// cells lined up on the anchor. True when a cell changed.
bool fillOutlinedCells(int anchorColumn, int anchorRow) {
    const SelectionRect r = selectionOutline();
    const int column0 = boxColumnAt(r.x), row0 = boxRowAt(r.y);
    const int columns = std::clamp(r.width / kCellPixels, 1, kBoxCells - column0);
    const int rows = std::clamp(r.height / kCellPixels, 1, kBoxCells - row0);
    const bool erasing = testModeFlags(mode::kEraser);
    const MapBrush& brush = mapBrush();
    const int bw = mapBrushColumns(), bh = mapBrushRows();
    MapData& map = documents().mapData;
    bool changed = false;
    for (int row = row0; row < row0 + rows; ++row) {
        for (int column = column0; column < column0 + columns; ++column) {
            const int u = floorMod(column - anchorColumn, bw), v = floorMod(row - anchorRow, bh);
            const std::uint16_t cell = erasing ? 0 : brush.entries[u + v * bw].cell;
            changed |= map.outRangeCells[row][column] != cell;
            map.outRangeCells[row][column] = cell;
        }
    }
    return changed;
}

}  // namespace

void drawOutRangeBox() {
    Surface& image = windowImage();
    fillRect(image, kListGround, kBoxX, kBoxY, kBoxPixels, kBoxPixels);
    const MapData& map = documents().mapData;
    for (int row = 0; row < kBoxCells; ++row)
        for (int column = 0; column < kBoxCells; ++column)
            drawCellChars(image, image, map.outRangeCells[row][column], kBoxX + kCellPixels * column,
                          kBoxY + kCellPixels * row, 8, layerModeLook(false));
}

void updateBoxCursor() {
    if (!pointerOnCellWindow() || cellWindowHotSpot() != kCellWinOutRangeBox) {
        showBoxCursor(false);
        return;
    }
    const InputState& in = input();
    const int column = boxColumnAt(in.mouseX), row = boxRowAt(in.mouseY);
    placeBoxPreview(column, row);
    placeBoxFrame(column, row);
    showBoxCursor(true);
}

namespace cellwin {

void drawBoxGrid() {
    if (gridHidden() == 0) drawGridPattern(windowImage(), kZoomZeroGrid, kBoxX, kBoxY, kBoxCells, kBoxCells);
}

// The press's cell anchors a frame of the size the cursor shows there.
void beginBoxPaint(int slot) {
    const InputState& in = input();
    const int column = boxColumnAt(in.leftPressX), row = boxRowAt(in.leftPressY);
    std::int16_t* words = taskTable().slots[slot].words;
    words[kWordAnchorColumn] = static_cast<std::int16_t>(column);
    words[kWordAnchorRow] = static_cast<std::int16_t>(row);
    placeBoxFrame(column, row);
    showBoxCursor(true);
}

void boxPaintTask(int slot) {
    if (input().leftHeld) {
        followSelection();
        return;
    }
    const std::int16_t* words = taskTable().slots[slot].words;
    if (fillOutlinedCells(words[kWordAnchorColumn], words[kWordAnchorRow])) documents().mapModified = true;
    drawOutRangeBox();
    drawBoxGrid();
    restoreCallback(slot);
}

}  // namespace cellwin
}  // namespace bf
