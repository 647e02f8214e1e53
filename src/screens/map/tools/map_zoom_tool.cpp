// The zoom tool. It runs in a child of the dispatcher, like a window.
#include "screens/map/tools/map_zoom_tool.h"

#include <algorithm>

#include "render/controls.h"
#include "render/display_list.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/map_screen.h"
#include "screens/map/tools/map_tools.h"
#include "screens/map/view/map_view.h"
#include "shell/mode_flags.h"

namespace bf {
namespace {

// The part of the map that fills the view after zooming in: 272 x 208 pixels.
constexpr int kZoomFrameWidth = 272;
constexpr int kZoomFrameHeight = 208;

// Looks up a display object by its named slot; the result may be null, so callers test it before
// use.
DisplayObject* named(int slot) { return objectById(displayList().namedObjects[slot]); }

// Shows or hides every edge object whose slot lies from kMapObjCursorTop to kMapObjCursorRight, so
// those slots must stay consecutive.
void showZoomFrame(bool shown) {
    for (int slot = kMapObjCursorTop; slot <= kMapObjCursorRight; ++slot)
        if (DisplayObject* edge = named(slot)) edge->hidden = shown ? 0 : 1;
}

// Runs as the tool's prepare step: it closes the map windows and hides the brush preview, which
// this tool does not use.
void switchOn(int) {
    hideMapWindows();
    if (DisplayObject* preview = named(kMapObjBrushPreview)) preview->hidden = 1;
}

const ScreenTool kMapZoomTool{
    .screen = &mapToolScreen(),
    .modeBit = mode::kMapZoom,
    .slot = 7,
    .icon = 10,
    .asChild = true,
    .click = mapZoomClick,
    .task = mapZoomTask,
    .prepare = switchOn,
    .cleanUp = resetMapBrush,
    .keepsOn = kMapSharedControls,
    .ownArea = hotSpotSet({kMapHotView}),
};

void updateZoomCursor(std::uint8_t code) {
    const MapViewState& view = mapView();
    // The frame only shows over the view, when a zoom step in remains (zoomShift above 0) and the
    // pointer is not on the cell window.
    if (code != kMapHotView || view.zoomShift == 0 || pointerOnCellWindow()) {
        showZoomFrame(false);
        return;
    }
    const InputState& in = input();
    const int p = mapCellSize(view.zoomShift);
    // Snaps the pointer to the left and top edge of its square; with p = 8 and the pointer 21
    // pixels into the view, 21 / 8 * 8 gives 16.
    const int cx = kMapViewX + (in.mouseX - kMapViewX) / p * p;
    const int cy = kMapViewY + (in.mouseY - kMapViewY) / p * p;
    // Centres the frame on that square, but never left of or above the view.
    const int x = std::max(cx - kZoomFrameWidth / 2, kMapViewX);
    const int y = std::max(cy - kZoomFrameHeight / 2, kMapViewY);
    // Cut at the view's right and bottom edges.
    const int w = std::min(kZoomFrameWidth, kMapViewX + kMapViewWidth - x);
    const int h = std::min(kZoomFrameHeight, kMapViewY + kMapViewHeight - y);
    showZoomFrame(true);
    startSelection(mapCursorFrame(), static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                   static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h));
}

int limitScroll(int scroll, int maximum) { return std::clamp(scroll, 0, maximum); }

// Clamps the scroll to the current zoom's maxima before redrawing, so the view never reaches past
// the grid.
void rebuildView() {
    MapViewState& view = mapView();
    view.scrollX = static_cast<std::uint16_t>(limitScroll(view.scrollX, mapMaxScrollX(view.zoomShift)));
    view.scrollY = static_cast<std::uint16_t>(limitScroll(view.scrollY, mapMaxScrollY(view.zoomShift)));
    drawMapGrid();
    placeThumbs();
    refreshMapView();
}

}  // namespace

const ScreenTool& mapZoomTool() { return kMapZoomTool; }

void mapZoomClick(int slot) { runToolClick(slot, kMapZoomTool); }

void zoomIn() {
    MapViewState& view = mapView();
    if (view.zoomShift > 0) {
        const InputState& in = input();
        const int p = mapCellSize(view.zoomShift);
        // c and r count squares from the view's top-left to the square under the pointer, measured
        // at the old zoom.
        const int c = (in.mouseX - kMapViewX) / p;
        const int r = (in.mouseY - kMapViewY) / p;
        // The zoom step is lowered first, so the visible counts below are those of the new zoom;
        // e.g. scrollX 10, c 5 and 34 columns give 10 + 5 - 17 = -2, held at 0.
        --view.zoomShift;
        view.scrollX = static_cast<std::uint16_t>(
            std::max(view.scrollX + c - mapVisibleColumns(view.zoomShift) / 2, 0));
        view.scrollY = static_cast<std::uint16_t>(
            std::max(view.scrollY + r - mapVisibleRows(view.zoomShift) / 2, 0));
    }
    rebuildView();  // also at zoom 0, where nothing changed
}

void zoomOut() {
    MapViewState& view = mapView();
    if (view.zoomShift >= kMapZoomSteps - 1) return;
    ++view.zoomShift;
    rebuildView();
}

void mapZoomTask(int slot) {
    const std::uint8_t code = mapHotSpot();
    updateZoomCursor(code);
    InputState& in = input();
    switch (routeToolPress(slot, kMapZoomTool, code)) {
        case ToolPress::Own:
            zoomIn();
            // Clearing the held button makes one press zoom in one step, not one per frame.
            in.leftHeld = 0;
            return;
        case ToolPress::Taken: return;
        case ToolPress::None: break;
    }
    // A right press zooms out only over the view; clearing it likewise stops repeats while held.
    if (in.rightHeld && code == kMapHotView) {
        zoomOut();
        in.rightHeld = 0;
    }
}

}  // namespace bf
