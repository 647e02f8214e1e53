// The map brush and what is done with it: its picture on the brush plane, the
// brush-sized cursor over the view, painting and erasing rectangles of
// squares, and the one-step map undo.
#include "screens/map/cell_window/map_brush.h"

#include <algorithm>
#include <cstring>

#include "document/edit_history.h"
#include "render/controls.h"
#include "render/display_list.h"
#include "render/draw.h"
#include "render/surface_set.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/tools/map_height_move.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/layout/map_hot_spots.h"
#include "screens/map/view/map_view.h"
#include "screens/screen_kit/cell_drawing.h"
#include "screens/screen_kit/screen_glue.h"
#include "shell/tasks.h"

namespace bf {
namespace {

MapBrush gBrush{};

constexpr int kViewRight = kMapViewX + kMapViewWidth;    // 592, exclusive
constexpr int kViewBottom = kMapViewY + kMapViewHeight;  // 456, exclusive

DisplayObject* named(int slot) { return objectById(displayList().namedObjects[slot]); }

void showCursor(bool shown) {
    for (int slot = kMapObjCursorTop; slot <= kMapObjBrushPreview; ++slot)
        if (DisplayObject* o = named(slot)) o->hidden = shown ? 0 : 1;
}

// Whole map entries of the rectangle the selection outlines, in view squares.
struct SquareRect {
    int x, y, width, height;
};
SquareRect outlinedSquares(const SelectionRect& r, int p) {
    return {(r.x - kMapViewX) / p, (r.y - kMapViewY) / p, r.width / p, r.height / p};
}

int floorMod(int a, int b) { return ((a % b) + b) % b; }

// Fills the outlined rectangle with the brush, lined up on the anchor so that
// the pattern keeps its place when the drag runs left or up. Squares past the
// grid's edge are left alone.
void paintOutline() {
    const MapViewState& view = mapView();
    const int p = mapCellSize(view.zoomShift);
    const SquareRect f = outlinedSquares(selectionOutline(), p);
    const SquareRect a = outlinedSquares(selection().anchor, p);
    const int bw = mapBrushColumns();
    const int bh = mapBrushRows();
    MapData& map = documents().mapData;
    for (int i = 0; i < f.height; ++i) {
        const int row = view.scrollY + f.y + i;
        if (row >= kMapSize) break;
        const int v = floorMod(f.y + i - a.y, bh);
        for (int j = 0; j < f.width; ++j) {
            const int column = view.scrollX + f.x + j;
            if (column >= kMapSize) break;
            map.squares[row][column] = gBrush.entries[floorMod(f.x + j - a.x, bw) + v * bw];
        }
    }
    redrawMapRegion(f.x, f.y, f.width, f.height);
}

void eraseOutline() {
    const MapViewState& view = mapView();
    const int p = mapCellSize(view.zoomShift);
    const SquareRect f = outlinedSquares(selectionOutline(), p);
    MapData& map = documents().mapData;
    for (int i = 0; i < f.height; ++i) {
        const int row = view.scrollY + f.y + i;
        if (row >= kMapSize) break;
        for (int j = 0; j < f.width; ++j) {
            const int column = view.scrollX + f.x + j;
            if (column >= kMapSize) break;
            map.squares[row][column] = MapSquare{};
        }
    }
    redrawMapRegion(f.x, f.y, f.width, f.height);
}

template <void (*change)(), EditKind kind>
void dragTask(int slot) {
    if (input().leftHeld) {
        followSelection();
        return;
    }
    snapshotMap(kind);
    change();
    restoreCallback(slot);
}

// Anchors the drag on the rectangle the cursor frame shows now.
void anchorOnCursor(int slot, TaskCallback task) {
    const SelectionRect at = selectionOutline();
    startSelection(mapCursorFrame(), at.x, at.y, at.width, at.height);
    swapCallback(slot, task);
}

}  // namespace

MapBrush& mapBrush() { return gBrush; }
int mapBrushColumns() { return std::max(gBrush.width / 16, 1); }
int mapBrushRows() { return std::max(gBrush.height / 16, 1); }

void clearMapBrushRecords() {
    std::memset(gBrush.entries, 0, sizeof gBrush.entries);
    gBrush.width = gBrush.height = 16;
}

void clearMapBrush() {
    clearMapBrushRecords();
    clearBrushPlane();
}

void resetMapBrush() {
    clearMapBrush();
    resetCellWindowFrame();
}

void drawBrushEntry(const MapSquare& entry, int j, int i) {
    if (j < 0 || j >= kMapBrushMaxColumns || i < 0 || i >= kMapBrushMaxRows) return;
    Surface& plane = surfaceSet().brushPlane;
    const int x = 16 * j, y = 16 * i;
    fillRect(plane, transparentKey, x, y, 16, 16);
    // Whatever the layer mode: all eight chars bright, char 0 like any char.
    constexpr CellLook kBrushLook{0, false, true, false};
    drawCellChars(plane, plane, entry.cell, x, y, 8, kBrushLook);
}

FrameDescriptor mapCursorFrame() {
    const int p = mapCellSize(mapView().zoomShift);
    return FrameDescriptor{kMapViewX, kMapViewY, kViewRight, kViewBottom, static_cast<std::uint8_t>(p),
                           kMapObjCursorTop, kMapObjCursorBottom, kMapObjCursorLeft, kMapObjCursorRight};
}

void updateMapCursor(std::uint8_t code) {
    if (code != kMapHotView || pointerOnCellWindow()) {
        showCursor(false);
        updateBoxCursor();
        return;
    }
    showCursor(true);
    const InputState& in = input();
    const int z = mapView().zoomShift;
    const int p = mapCellSize(z);
    const int x = kMapViewX + ((in.mouseX - kMapViewX) / p) * p;
    const int y = kMapViewY + ((in.mouseY - kMapViewY) / p) * p;
    gBrush.width = std::max<std::uint16_t>(gBrush.width, 16);
    gBrush.height = std::max<std::uint16_t>(gBrush.height, 16);
    // The frame and the picture end at the view's right and bottom edges.
    const int w = std::min(gBrush.width >> z, kViewRight - x);
    const int h = std::min(gBrush.height >> z, kViewBottom - y);
    startSelection(mapCursorFrame(), static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                   static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h));
    if (DisplayObject* preview = named(kMapObjBrushPreview)) {
        preview->x = static_cast<std::int16_t>(x);
        preview->y = static_cast<std::int16_t>(y);
        preview->srcX = preview->srcY = 0;
        preview->srcWidth = static_cast<std::int16_t>(w / p * 16);
        preview->srcHeight = static_cast<std::int16_t>(h / p * 16);
        preview->width = static_cast<std::uint16_t>(w);
        preview->height = static_cast<std::uint16_t>(h);
    }
    updateBoxCursor();
}

void startPainting(int slot) { anchorOnCursor(slot, dragTask<paintOutline, EditKind::Paint>); }
void startErasing(int slot) { anchorOnCursor(slot, dragTask<eraseOutline, EditKind::EraseSquares>); }

void mapUndoSwap() {
    // The exchange changes the map as much as the edit it takes back: after a
    // save, an undo (or its redo) is unsaved work, so the exit asks about it.
    // Only a saved map needs the comparison; otherwise the flag is set already.
    Documents& docs = documents();
    if (!docs.mapModified && mapDiffersFromUndo()) docs.mapModified = true;
    // The swap is a step of the edit history of its own.
    historyBeforeSwap(HistoryDoc::Map);
    exchangeMapWithUndo();
    historyAfterSwap(HistoryDoc::Map);
    refreshMapView();
    drawCellWindow();   // the area fields: the area exchanged, its pending edits gone
}

void undoMap() {
    // The events first, so that the view's redraw shows their markers where
    // they now stand.
    // In the history both swaps are one step, shared by the map and the events.
    const bool both = undoCoversEvents();
    if (both) {
        historyBeginLinkedSwap();
        Documents& docs = documents();
        if (!docs.sxyModified && sxyDiffersFromUndo()) docs.sxyModified = true;
        historyBeforeSwap(HistoryDoc::Events);
        swapAllEventTables();
        historyAfterSwap(HistoryDoc::Events);
    }
    mapUndoSwap();
    if (both) historyEndLinkedSwap();
}

bool classicUndo() {
    InputState& in = input();
    if (!classicModeOn() || !in.rightHeld) return false;
    in.rightHeld = 0;
    undoMap();
    return true;
}

}  // namespace bf
