// The cell change tool: its row, opening and closing, the task that takes
// every press while it is on, and its whole-map operations.
#include "screens/map/cell_change/map_cell_change.h"

#include "document/documents.h"
#include "document/edit_history.h"
#include "document/map_shift.h"
#include "render/controls.h"
#include "render/display_list.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/layout/map_hot_spots.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/map_screen.h"
#include "screens/map/tools/map_tools.h"
#include "screens/map/view/map_view.h"
#include "shell/mode_flags.h"
#include "shell/tasks.h"

namespace bf {
namespace {

CellChangeState freshState() {
    CellChangeState state{};
    for (std::uint16_t& id : state.markerImages) id = kNoObject;
    return state;
}

CellChangeState gState = freshState();

void click(int slot);
void task(int slot);

void open(int) {
    resetMapBrush();
    const bool shown = cellWindowShown();
    gState = freshState();
    createCellChangeWindow(shown);
    showCellWindowGroup(false);
    drawCellChangeControls();
    placeMarkerImages();
    // An undo right after opening takes back everything done while the
    // window was open: markers, replacements, shifts and the events moved.
    snapshotMapAndSxy(EditKind::CellChange);
}

void close() {
    showCellWindowGroup(cellChangeWindowShown());
    freeMarkerImages();
    freeCellChangeWindow();
    drawCellWindow();   // the area fields show the area the shifts moved
}

void redraw() {
    drawCellChangeControls();
    drawWindowToggleButton(cellChangeWindowShown());
}

const ScreenTool* slotTool(int slot) { return slot == 6 ? &markerEraserTool() : nullptr; }

const ScreenTool kCellChangeTool{
    .screen = &mapToolScreen(),
    .modeBit = mode::kMapCellChange,
    .slot = 11,
    .icon = 16,
    .click = click,
    .task = task,
    .prepare = open,
    .cleanUp = close,
    .redraw = redraw,
    .keepsOn = kMapSharedControls | hotSpotSet({kMapHotUndo, kMapHotEraser, kMapHotWindowToggle}),
    .ownArea = hotSpotSet({kMapHotView}),
    // The map's undo takes the events back with the map after the opening
    // and after every shift, whose snapshots took both.
    .undo = undoMap,
    .windowShown = cellChangeWindowShown,
    .showWindow = showCellChangeWindow,
    .slotTool = slotTool,
};

void click(int slot) { runToolClick(slot, kCellChangeTool); }

// The one-square frame over the view square under the pointer; no brush
// picture, and nothing while the pointer is on the window or off the view.
void updateCursor(std::uint8_t code) {
    const bool onView = code == kMapHotView && !pointerOnCellChangeWindow();
    updateMapCursor(onView ? kMapHotView : kMapHotNone);
    if (DisplayObject* preview = objectById(displayList().namedObjects[kMapObjBrushPreview])) preview->hidden = 1;
}

void holdTask(int slot) {
    if (!input().leftHeld) restoreCallback(slot);
}

void task(int slot) {
    const std::uint8_t code = mapHotSpot();
    updateCursor(code);
    InputState& in = input();
    if (!in.leftHeld) {
        if (in.rightHeld) {
            in.rightHeld = 0;   // used up whether or not it recolours
            recolourMarkerUnderPointer();
        }
        return;
    }
    // The window lies in front of the markers, so it takes a press first.
    if (routeCellChangeWindowPress(slot)) return;
    if (startMarkerDrag(slot)) return;
    if (routeToolPress(slot, kCellChangeTool, code) == ToolPress::Own) holdPressUntilRelease(slot);
}

}  // namespace

CellChangeState& cellChangeState() { return gState; }
void resetCellChangeState() { gState = freshState(); }

const ScreenTool& mapCellChangeTool() { return kCellChangeTool; }
bool cellChangeOpen() { return testModeFlags(mode::kMapCellChange); }

void holdPressUntilRelease(int slot) {
    const std::uint8_t child = spawnChild(slot);
    if (child != kNoFreeSlot) swapCallback(child, holdTask);
}

void replaceCell() {
    if (gState.from >= kCellCount || gState.to >= kCellCount) return;
    // The map alone: its undo then leaves the events where they are, so
    // that the copy of an earlier shift does not move them back under a map
    // that stays shifted.
    snapshotMap(EditKind::ReplaceCell);
    replaceCellNumber(documents().mapData, gState.from, gState.to);
    refreshMapView();
}

void shiftMap(int dx, int dy) {
    Documents& docs = documents();
    shiftMapData(docs.mapData, dx, dy);
    if (!gState.eventLock) shiftSxyData(docs.sxyData, dx, dy);
    refreshMapView();   // the view, then its overlays: the markers among them
}

void wireCellChangeTool() { addMapOverlay(placeMarkerImages); }

}  // namespace bf
