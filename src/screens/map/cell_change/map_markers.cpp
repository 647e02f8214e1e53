// The markers' pictures while the cell change window is open: placed with
// every redraw of the view, dragged to another square, recoloured with the
// right button, and erased by the marker eraser (slot 6 while the window is
// open). A marker's picture is the shape of its kind on a light square, at
// the view's scale; a marker whose square is out of view or off the grid
// (a shift can move it there) has a hidden picture and is never looked up.
#include "document/documents.h"
#include "render/controls.h"
#include "render/display_list.h"
#include "render/display_list_templates.h"
#include "render/surface_set.h"
#include "screens/map/cell_change/map_cell_change.h"
#include "screens/map/layout/map_hot_spots.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/tools/map_tools.h"
#include "screens/map/view/map_view.h"
#include "shell/mode_flags.h"
#include "shell/tasks.h"

namespace bf {
namespace {

// The shapes on their light squares in the cell change window's bitmap.
constexpr int kPictureX = 64, kPictureY = 104;
constexpr std::uint16_t kMarkerPriority = 8;

// A kind read from a file may be any byte; the picture takes its shape from
// the low two bits, so it never reads past the four shapes.
std::int16_t pictureX(int kind) { return static_cast<std::int16_t>(kPictureX + 16 * (kind & 3)); }

MapMarker& marker(int i) { return documents().mapData.markers[i]; }
std::uint16_t& imageOf(int i) { return cellChangeState().markerImages[i]; }

// The view square of a marker in view and on the grid.
bool markerInView(const MapMarker& m, int& vx, int& vy) {
    if (m.x >= kMapSize || m.y >= kMapSize) return false;
    const MapViewState& view = mapView();
    vx = m.x - view.scrollX;
    vy = m.y - view.scrollY;
    return vx >= 0 && vx < mapVisibleColumns(view.zoomShift) && vy >= 0 && vy < mapVisibleRows(view.zoomShift);
}

void freeImage(int i) {
    if (objectById(imageOf(i))) removeObject(imageOf(i));
    imageOf(i) = kNoObject;
}

void hideMapCursorFrame() {
    for (int slot = kMapObjCursorTop; slot <= kMapObjCursorRight; ++slot)
        if (DisplayObject* edge = objectById(displayList().namedObjects[slot])) edge->hidden = 1;
}

// --- moving a marker --------------------------------------------------------------

enum : int { kWordMarker = 0, kWordX = 1, kWordY = 2 };

// The picture follows the pointer over the view and waits at its old place
// while the pointer is elsewhere; the marker lands on the first view square
// the pointer is over with the button up (a release beside the view does
// not end the move).
void markerDragTask(int slot) {
    const TaskSlot& t = taskTable().slots[slot];
    const int i = t.words[kWordMarker];
    DisplayObject* picture = objectById(imageOf(i));
    if (!picture) {
        restoreCallback(slot);
        return;
    }
    int vx = 0, vy = 0;
    if (!pointerOnGridSquare(vx, vy)) {
        picture->x = t.words[kWordX];
        picture->y = t.words[kWordY];
        return;
    }
    putMarkerImage(imageOf(i), vx, vy);
    if (input().leftHeld) return;
    const MapViewState& view = mapView();
    marker(i).x = static_cast<std::uint16_t>(view.scrollX + vx);
    marker(i).y = static_cast<std::uint16_t>(view.scrollY + vy);
    restoreCallback(slot);
}

// --- the marker eraser -------------------------------------------------------------

void eraserClick(int slot);
void eraserTask(int slot);

const ScreenTool kMarkerEraser{
    .screen = &mapToolScreen(),
    .modeBit = mode::kEraser,
    .slot = 6,
    .icon = 6,
    .asChild = true,   // the cell change task waits under it and resumes after it
    .click = eraserClick,
    .task = eraserTask,
    .keepsOn = kMapSharedControls | hotSpotSet({kMapHotWindowToggle}),
    .ownArea = hotSpotSet({kMapHotView}),
};

void eraserClick(int slot) { runToolClick(slot, kMarkerEraser); }

// A press on a marker frees its slot; a press on the view beside every
// marker is used up and ends the eraser.
void eraserTask(int slot) {
    InputState& in = input();
    if (!in.leftHeld) return;
    if (routeCellChangeWindowPress(slot)) return;
    if (routeToolPress(slot, kMarkerEraser, mapHotSpot()) != ToolPress::Own) return;
    in.leftHeld = 0;
    const int i = markerUnderPointer();
    if (i < 0) {
        switchToolOff(slot, kMarkerEraser);
        return;
    }
    marker(i) = MapMarker{};
    freeImage(i);
}

}  // namespace

std::uint16_t makeMarkerImage(int kind) {
    const DisplayObject picture = makeTemplate(assetSurface(AssetCellChange), pictureX(kind), kPictureY, 16, 16,
                                               16, 16, 0, kMarkerPriority);
    return addObject(picture, 0, 0, true);
}

void putMarkerImage(std::uint16_t id, int vx, int vy) {
    DisplayObject* picture = objectById(id);
    if (!picture) return;
    const int p = mapCellSize(mapView().zoomShift);
    picture->x = static_cast<std::int16_t>(kMapViewX + vx * p);
    picture->y = static_cast<std::int16_t>(kMapViewY + vy * p);
    picture->width = picture->height = static_cast<std::uint16_t>(p);
}

bool pointerOnGridSquare(int& vx, int& vy) {
    if (mapHotSpot() != kMapHotView) return false;
    const InputState& in = input();
    const MapViewState& view = mapView();
    const int p = mapCellSize(view.zoomShift);
    vx = (in.mouseX - kMapViewX) / p;
    vy = (in.mouseY - kMapViewY) / p;
    return view.scrollX + vx < kMapSize && view.scrollY + vy < kMapSize;
}

void placeMarkerImages() {
    if (!cellChangeOpen()) return;
    for (int i = 0; i < kMarkerCount; ++i) {
        const MapMarker& m = marker(i);
        // An undo can take markers back or away: the pictures follow the slots.
        if (m.used != 1) {
            freeImage(i);
            continue;
        }
        if (imageOf(i) == kNoObject) imageOf(i) = makeMarkerImage(m.kind);
        DisplayObject* picture = objectById(imageOf(i));
        if (!picture) continue;   // the display list is full: no picture
        picture->srcX = pictureX(m.kind);
        int vx = 0, vy = 0;
        const bool shown = markerInView(m, vx, vy);
        if (shown) putMarkerImage(imageOf(i), vx, vy);
        picture->hidden = shown ? 0 : 1;
    }
}

void freeMarkerImages() {
    for (int i = 0; i < kMarkerCount; ++i) freeImage(i);
}

int markerUnderPointer() {
    for (int i = 0; i < kMarkerCount; ++i)
        if (imageOf(i) != kNoObject && pointerInObject(imageOf(i), true)) return i;
    return -1;
}

bool startMarkerDrag(int slot) {
    const int i = markerUnderPointer();
    if (i < 0) return false;
    const std::uint8_t child = spawnChild(slot);
    if (child == kNoFreeSlot) return true;
    const DisplayObject* picture = objectById(imageOf(i));
    TaskSlot& t = taskTable().slots[child];
    t.words[kWordMarker] = static_cast<std::int16_t>(i);
    t.words[kWordX] = picture->x;
    t.words[kWordY] = picture->y;
    swapCallback(child, markerDragTask);
    hideMapCursorFrame();
    return true;
}

void recolourMarkerUnderPointer() {
    const int i = markerUnderPointer();
    if (i < 0) return;
    MapMarker& m = marker(i);
    m.kind = static_cast<std::uint8_t>((m.kind + 1) % 4);
    if (DisplayObject* picture = objectById(imageOf(i))) picture->srcX = pictureX(m.kind);
}

const ScreenTool& markerEraserTool() { return kMarkerEraser; }

}  // namespace bf
