// The cell change window: its picture (drawn into AssetCellChange, so the
// controls move with it), its hot spots, and the handlers its controls start:
// the title drag, the four shapes dragged out onto the map, the from and to
// fields, the shift buttons with their repeat, and the event lock.
#include <iterator>

#include "document/documents.h"
#include "document/edit_history.h"
#include "render/controls.h"
#include "render/display_list.h"
#include "render/display_list_templates.h"
#include "render/draw.h"
#include "render/surface_set.h"
#include "screens/map/cell_change/map_cell_change.h"
#include "screens/map/layout/map_hot_spots.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/view/map_view.h"
#include "screens/screen_kit/floating_window.h"
#include "shell/push_button.h"
#include "shell/tasks.h"

namespace bf {
namespace {

enum CellChangeCode : std::uint8_t {
    kCcTitle = 0,
    kCcShapeFirst = 1,   // + kind 0..3: circle, heart, triangle, square
    kCcFrom = 5,
    kCcTo = 6,
    kCcShiftFirst = 7,   // up, down, left, right
    kCcLock = 11,
    kCcCodeCount = 12,
};

constexpr HotSpotRow shape(int kind) {
    return hotSpotBox(64 + 16 * kind, 86, 79 + 16 * kind, 101, kCcShapeFirst + kind);
}

// Tested in this order; relative to the window's top-left corner.
constexpr HotSpotRow kHotSpots[] = {
    hotSpotBox(3, 2, 132, 17, kCcTitle),
    shape(0), shape(1), shape(2), shape(3),
    hotSpotBox(3, 35, 18, 50, kCcFrom),
    hotSpotBox(75, 35, 90, 50, kCcTo),
    hotSpotBox(24, 54, 39, 69, kCcShiftFirst + 0),
    hotSpotBox(24, 86, 39, 101, kCcShiftFirst + 1),
    hotSpotBox(8, 70, 23, 85, kCcShiftFirst + 2),
    hotSpotBox(40, 70, 55, 85, kCcShiftFirst + 3),
    hotSpotBox(56, 54, 87, 69, kCcLock),
};
static_assert(std::size(kHotSpots) == kCcCodeCount, "one row per window code");

const FloatingWindow kWindow{kMapObjCellChangeWindow, kMapObjCellChangeWindow, kHotSpots, nullptr};

// The shift buttons: where they stand and which way they move the map. Their
// pictures are the arrows of the scroll buttons, in the same order.
struct ShiftButton {
    int x, y, dx, dy;
};
constexpr ShiftButton kShifts[4] = {{24, 54, 0, -1}, {24, 86, 0, 1}, {8, 70, -1, 0}, {40, 70, 1, 0}};
constexpr int kShiftRepeat = 8;   // frames between two steps while a button is held

// The pieces the window takes from its own bitmap: the shapes at y 104 (and
// darker at y 120), the event lock's two looks at (64,120) and (96,120).
constexpr int kShapesY = 86, kShapeNormalY = 104, kShapeDarkY = 120;
constexpr int kLockX = 56, kLockY = 54, kLockLookX = 64, kLockLookY = 120;
constexpr int kFieldBoxX[2] = {3, 75};
constexpr int kFieldNumberX[2] = {25, 97};
constexpr int kFieldY = 35;

// The field being typed into: 0 from, 1 to, -1 none.
int gEditing = -1;

Surface& image() { return surfaceSet().imageAssets[AssetCellChange]; }

void drawShape(int kind, bool dark) {
    blit(image(), 16 * kind, dark ? kShapeDarkY : kShapeNormalY, 16, 16, image(), 64 + 16 * kind, kShapesY, 16, 16);
}

void drawShiftButton(int b, bool pressed) {
    drawArrowButton(image(), kShifts[b].x, kShifts[b].y, 2 * b + (pressed ? 1 : 0));
}

void drawLock(int look) {
    blit(image(), kLockLookX + 32 * look, kLockLookY, 32, 16, image(), kLockX, kLockY, 32, 16);
}

std::uint16_t& fieldValue(int field) {
    CellChangeState& state = cellChangeState();
    return field == 0 ? state.from : state.to;
}

void drawField(int field) {
    fillRect(image(), 0x000000, kFieldNumberX[field], kFieldY, 32, 16);
    drawNumber(image(), fieldValue(field), 4, kFieldNumberX[field], kFieldY, StyleOutlined, NumberBlanks);
}

// The box shows the black dot while its field takes the keys, white otherwise.
void markField(int field, bool editing) {
    drawCheckBox(image(), kFieldBoxX[field], kFieldY, 0xFFFFFF);
    if (editing) drawCheckBox(image(), kFieldBoxX[field], kFieldY, 0x000000);
}

// --- the handlers, each in a child of the task that took the press --------------

enum : int { kWordCode = 0, kWordArg = 1, kWordCounter = 2, kWordImage = 3 };

TaskSlot& task(int slot) { return taskTable().slots[slot]; }
std::uint8_t codeOf(int slot) { return static_cast<std::uint8_t>(task(slot).words[kWordCode]); }

int startChild(int slot, std::uint8_t code, TaskCallback handler) {
    return runControlHandler(slot, code, handler, true);
}

void holdTask(int slot) {
    if (!input().leftHeld) restoreCallback(slot);
}

int firstFreeMarker() {
    const MapData& map = documents().mapData;
    for (int i = 0; i < kMarkerCount; ++i)
        if (map.markers[i].used != 1) return i;
    return -1;
}

// A shape held on the window is drawn darker; once the pointer leaves the
// window onto the view, a picture of it follows the pointer over the map
// and a release there places the marker. Released over the window (or off
// the map), nothing is placed and the slot stays free.
void shapeTask(int slot) {
    InputState& in = input();
    TaskSlot& t = task(slot);
    const int kind = codeOf(slot) - kCcShapeFirst;
    if (t.words[kWordCounter] == 0) {   // still on the window
        if (!in.leftHeld || !pointerOnFloatingWindow(kWindow)) drawShape(kind, false);
        if (!in.leftHeld) {
            restoreCallback(slot);
            return;
        }
        if (pointerOnFloatingWindow(kWindow)) return;
        const std::uint16_t id = mapHotSpot() == kMapHotView ? makeMarkerImage(kind) : kNoObject;
        if (id == kNoObject) {
            in.leftHeld = 0;
            restoreCallback(slot);
            return;
        }
        t.words[kWordImage] = static_cast<std::int16_t>(id);
        t.words[kWordCounter] = 1;
    }
    const std::uint16_t id = static_cast<std::uint16_t>(t.words[kWordImage]);
    DisplayObject* picture = objectById(id);
    int vx = 0, vy = 0;
    const bool onMap = !pointerOnFloatingWindow(kWindow) && pointerOnGridSquare(vx, vy);
    if (onMap) putMarkerImage(id, vx, vy);
    if (picture) picture->hidden = onMap ? 0 : 1;
    if (in.leftHeld) return;
    const int free = t.words[kWordArg];
    if (onMap) {
        const MapViewState& view = mapView();
        documents().mapData.markers[free] = MapMarker{static_cast<std::uint16_t>(view.scrollX + vx),
                                                      static_cast<std::uint16_t>(view.scrollY + vy),
                                                      static_cast<std::uint8_t>(kind), 1};
        cellChangeState().markerImages[free] = id;
    } else {
        removeObject(id);
    }
    restoreCallback(slot);
}

void startShape(int slot, std::uint8_t code) {
    const int free = firstFreeMarker();
    if (free < 0) {   // every slot in use: the press is used up
        holdPressUntilRelease(slot);
        return;
    }
    drawShape(code - kCcShapeFirst, true);
    const int child = startChild(slot, code, shapeTask);
    if (child >= 0) task(child).words[kWordArg] = static_cast<std::int16_t>(free);
    else drawShape(code - kCcShapeFirst, false);
}

// A field takes the keys until a press lands anywhere but on its own box;
// that press is left for whatever lies under it. In the to field Enter
// replaces the cells.
void fieldTask(int slot) {
    InputState& in = input();
    TaskSlot& t = task(slot);
    const int field = codeOf(slot) == kCcFrom ? 0 : 1;
    if (in.keyDown) {
        in.keyDown = 0;
        if (field == 1 && in.keyCode == key::kEnter) {
            replaceCell();
        } else {
            enterDecimalKey(fieldValue(field), in.keyCode, 4);
            drawField(field);
        }
    }
    // kWordArg: the press that started the editing (or a later one on the
    // box) is still held.
    if (!in.leftHeld) {
        t.words[kWordArg] = 0;
        return;
    }
    if (t.words[kWordArg] != 0) return;
    if (floatingWindowHotSpot(kWindow) == codeOf(slot)) {
        t.words[kWordArg] = 1;
        return;
    }
    markField(field, false);
    gEditing = -1;
    // The owner resumes at once, so that it takes the press in this frame
    // even when the button goes up in the next.
    restoreCallback(slot);
    resumeParent(slot);
}

void startField(int slot, std::uint8_t code) {
    const int field = code == kCcFrom ? 0 : 1;
    const int child = startChild(slot, code, fieldTask);
    if (child < 0) return;
    task(child).words[kWordArg] = 1;
    gEditing = field;
    markField(field, true);
}

// The map moves one square at once, then every 8 frames while the button is
// held with the pointer on it.
void shiftTask(int slot) {
    InputState& in = input();
    TaskSlot& t = task(slot);
    const int b = codeOf(slot) - kCcShiftFirst;
    if (in.leftHeld && floatingWindowHotSpot(kWindow) == codeOf(slot)) {
        if (t.words[kWordCounter] == 0) shiftMap(kShifts[b].dx, kShifts[b].dy);
        t.words[kWordCounter] = static_cast<std::int16_t>((t.words[kWordCounter] + 1) % kShiftRepeat);
        return;
    }
    in.leftHeld = 0;
    drawShiftButton(b, false);
    restoreCallback(slot);
}

void startShift(int slot, std::uint8_t code) {
    drawShiftButton(code - kCcShiftFirst, true);
    snapshotMapAndSxy(EditKind::Shift);
    const int child = startChild(slot, code, shiftTask);
    // The first step belongs to the frame of the press.
    if (child >= 0) shiftTask(child);
    else drawShiftButton(code - kCcShiftFirst, false);
}

void lockTask(int slot) {
    const PushStep step = pushButtonFrame(slot, floatingWindowHotSpot(kWindow) == kCcLock);
    if (step == PushStep::Held) return;
    CellChangeState& state = cellChangeState();
    if (step == PushStep::Released) state.eventLock = state.eventLock ? 0 : 1;
    drawLock(state.eventLock);
}

}  // namespace

void createCellChangeWindow(bool shown) {
    gEditing = -1;
    displayList().namedObjects[kMapObjCellChangeWindow] =
        addObject(templates::kCellChangeWindow, kCellChangeWindowX, kCellChangeWindowY, !shown);
}

void freeCellChangeWindow() {
    std::uint16_t& id = displayList().namedObjects[kMapObjCellChangeWindow];
    if (objectById(id)) removeObject(id);
    id = kNoObject;
}

bool cellChangeWindowShown() { return floatingWindowShown(kWindow); }
void showCellChangeWindow(bool shown) { showFloatingWindow(kWindow, shown); }
bool pointerOnCellChangeWindow() { return pointerOnFloatingWindow(kWindow); }

void drawCellChangeControls() {
    for (int kind = 0; kind < 4; ++kind) drawShape(kind, false);
    for (int b = 0; b < 4; ++b) drawShiftButton(b, false);
    drawLock(cellChangeState().eventLock);
    for (int field = 0; field < 2; ++field) {
        drawField(field);
        markField(field, field == gEditing);
    }
}

bool routeCellChangeWindowPress(int slot) {
    if (!input().leftHeld || !pressBeganOnFloatingWindow(kWindow)) return false;
    const std::uint8_t code = floatingWindowHotSpot(kWindow);
    if (code == kCcTitle) {
        const int child = startChild(slot, code, holdTask);
        if (child >= 0) beginFloatingWindowDrag(child, kWindow, nullptr);
    } else if (code >= kCcShapeFirst && code < kCcShapeFirst + 4) {
        startShape(slot, code);
    } else if (code == kCcFrom || code == kCcTo) {
        startField(slot, code);
    } else if (code >= kCcShiftFirst && code < kCcShiftFirst + 4) {
        startShift(slot, code);
    } else if (code == kCcLock) {
        drawLock(0);
        startChild(slot, code, lockTask);
    } else {
        holdPressUntilRelease(slot);
    }
    return true;
}

}  // namespace bf
