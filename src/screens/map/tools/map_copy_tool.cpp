// The map copy tool. The copied rectangle is limited while it is dragged to
// what the brush's picture can show (34 x 26 squares), so the brush never
// holds entries it cannot draw; at zoom 1 and above the frame stops growing.
#include "screens/map/tools/map_copy_tool.h"

#include <algorithm>

#include "document/documents.h"
#include "render/controls.h"
#include "render/display_list.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/tools/map_tools.h"
#include "screens/map/view/map_view.h"
#include "shell/mode_flags.h"

namespace bf {
namespace {

void switchOn(int) { resetMapBrush(); }

// Off, the brush is left empty: one square of cell 0.
void cleanUp() { clearMapBrush(); }

const ScreenTool kMapCopyTool{
    .screen = &mapToolScreen(),
    .modeBit = mode::kCopy,
    .slot = 5,
    .icon = 5,
    .click = mapCopyClick,
    .task = mapCopyTask,
    .prepare = switchOn,
    .cleanUp = cleanUp,
    .keepsOn = kMapSharedControls | hotSpotSet({kMapHotSave, kMapHotOpen, kMapHotUndo, kMapHotWindowToggle}),
    .ownArea = hotSpotSet({kMapHotView}),
};

void startCopyDrag(int slot) {
    const int p = mapCellSize(mapView().zoomShift);
    clearMapBrush();
    MapBrush& brush = mapBrush();
    brush.width = brush.height = static_cast<std::uint16_t>(p);
    const DisplayObject* preview = objectById(displayList().namedObjects[kMapObjBrushPreview]);
    const int x = preview ? preview->x : kMapViewX;
    const int y = preview ? preview->y : kMapViewY;
    startSelection(mapCursorFrame(), static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                   static_cast<std::uint16_t>(p), static_cast<std::uint16_t>(p));
    taskTable().slots[slot].callback = mapCopyDrag;
}

// The outlined squares, whole, become the brush.
void takeSquares() {
    const MapViewState& view = mapView();
    const int p = mapCellSize(view.zoomShift);
    const SelectionRect r = selectionOutline();
    const int fx = (r.x - kMapViewX) / p;
    const int fy = (r.y - kMapViewY) / p;
    const int bw = std::clamp(r.width / p, 1, kMapBrushMaxColumns);
    const int bh = std::clamp(r.height / p, 1, kMapBrushMaxRows);
    clearMapBrush();
    MapBrush& brush = mapBrush();
    const MapData& map = documents().mapData;
    for (int i = 0; i < bh; ++i) {
        for (int j = 0; j < bw; ++j) {
            const int column = view.scrollX + fx + j;
            const int row = view.scrollY + fy + i;
            MapSquare& entry = brush.entries[j + i * bw];
            entry = column < kMapSize && row < kMapSize ? map.squares[row][column] : MapSquare{};
            drawBrushEntry(entry, j, i);
        }
    }
    brush.width = static_cast<std::uint16_t>(16 * bw);
    brush.height = static_cast<std::uint16_t>(16 * bh);
}

}  // namespace

const ScreenTool& mapCopyTool() { return kMapCopyTool; }

void mapCopyClick(int slot) { runToolClick(slot, kMapCopyTool); }

void mapCopyTask(int slot) {
    const std::uint8_t code = mapHotSpot();
    updateMapCursor(code);
    if (routeCellWindowPress(slot, kMapCopyTool)) return;
    switch (routeToolPress(slot, kMapCopyTool, code)) {
        case ToolPress::Own: {
            const std::uint8_t child = spawnChild(slot);
            if (child != kNoFreeSlot) startPainting(child);
            return;
        }
        case ToolPress::Taken: return;
        case ToolPress::None: break;
    }
    // The cell window lies over the view: a right press on it is no press on
    // the map, and the cursor it hid still stands where the pointer left the map.
    if (input().rightHeld && code == kMapHotView && !pointerOnCellWindow()) startCopyDrag(slot);
}

void mapCopyDrag(int slot) {
    const int p = mapCellSize(mapView().zoomShift);
    followSelection();
    limitSelection(kMapBrushMaxColumns * p, kMapBrushMaxRows * p);
    if (input().rightHeld) return;
    takeSquares();
    taskTable().slots[slot].callback = mapCopyTask;
}

}  // namespace bf
