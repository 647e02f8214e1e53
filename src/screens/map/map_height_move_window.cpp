// The height and move window: a 72x56 panel with the value in its blue title
// bar, the filter box beside it and two boxes that choose between heights and
// move flags. Presses on it drag it by its title, click the filter box or
// choose a kind; the rest of the tool is map_height_move.cpp.
#include <algorithm>

#include "render/controls.h"
#include "render/display_list.h"
#include "render/draw.h"
#include "render/surface_set.h"
#include "screens/map/map_height_move.h"
#include "screens/map/map_objects.h"
#include "screens/map/map_view.h"
#include "shell/tasks.h"

namespace bf {
namespace {

// Inside the window picture, from its top-left corner.
constexpr int kFilterX = 2, kFilterY = 2;
constexpr int kValueX = 20, kValueY = 2;
constexpr int kBoxX = 2, kHeightBoxY = 20, kMoveBoxY = 38;
constexpr int kChromeFilterRow = 1;   // the patterned button: column 0 off, column 1 on
constexpr std::uint32_t kTitleBlue = 0x0000FF;
constexpr std::uint32_t kBoxWhite = 0xFFFFFF;

// The window stays inside the map view while it is dragged; the pointer may
// roam a little wider before the window goes back to where the drag began.
constexpr int kViewLeft = 48, kViewRight = 592, kViewTop = 40, kViewBottom = 456;
constexpr int kRoamLeft = 41, kRoamRight = 600, kRoamTop = 33, kRoamBottom = 464;

// Words of the tool's slot during a title drag (the dispatcher's own words 0
// and 1 are left alone).
enum : int { kWordStartX = 4, kWordStartY = 5, kWordPointerX = 6, kWordPointerY = 7 };

struct HotSpotRow {
    int left, right, top, bottom;   // inclusive
    std::uint8_t code;
};
constexpr HotSpotRow kHotSpots[] = {
    {18, 71, 2, 17, kHeightMoveTitle},
    {2, 17, 2, 17, kHeightMoveFilterBox},
    {2, 17, 20, 35, kHeightMoveHeightBox},
    {2, 17, 38, 53, kHeightMoveMoveBox},
};

std::uint16_t windowId() { return displayList().namedObjects[kMapObjHeightMoveWindow]; }
DisplayObject* window() { return objectById(windowId()); }
Surface& windowImage() { return surfaceSet().imageAssets[AssetHeightMove]; }

void drawFilterBox(bool pressed) {
    drawChromeCell(windowImage(), kChromeFilterRow, pressed || heightMoveState().filter ? 1 : 0,
                   kFilterX, kFilterY);
}

// The chosen kind's box carries the black dot, the other is plain white.
void drawKindMarks() {
    Surface& image = windowImage();
    const bool heights = heightMoveState().kind == kEditHeight;
    drawCheckBox(image, kBoxX, kHeightBoxY, kBoxWhite);
    drawCheckBox(image, kBoxX, kMoveBoxY, kBoxWhite);
    drawCheckBox(image, kBoxX, heights ? kHeightBoxY : kMoveBoxY, 0);
}

void titleDragTask(int slot) {
    const InputState& in = input();
    if (!in.leftHeld) {
        taskTable().slots[slot].callback = mapHeightMoveTask;
        return;
    }
    const std::int16_t* w = taskTable().slots[slot].words;
    int x = w[kWordStartX], y = w[kWordStartY];
    if (in.mouseX >= kRoamLeft && in.mouseX <= kRoamRight && in.mouseY >= kRoamTop && in.mouseY <= kRoamBottom) {
        x = std::clamp(x + in.mouseX - w[kWordPointerX], kViewLeft, kViewRight - kHeightMoveWindowWidth);
        y = std::clamp(y + in.mouseY - w[kWordPointerY], kViewTop, kViewBottom - kHeightMoveWindowHeight);
    }
    placeHeightMoveWindow(x, y);
}

void beginTitleDrag(int slot) {
    const DisplayObject* o = window();
    if (!o) return;
    std::int16_t* w = taskTable().slots[slot].words;
    w[kWordStartX] = o->x;
    w[kWordStartY] = o->y;
    // The pointer, not the press: a press dragged onto the title from the
    // window's rim must not make the window jump.
    w[kWordPointerX] = static_cast<std::int16_t>(input().mouseX);
    w[kWordPointerY] = static_cast<std::int16_t>(input().mouseY);
    taskTable().slots[slot].callback = titleDragTask;
}

void filterClickTask(int slot) {
    const PushStep step = followPushButton(heightMoveWindowHotSpot() == kHeightMoveFilterBox);
    if (step == PushStep::Held) return;
    if (step == PushStep::Released) {
        heightMoveState().filter ^= 1;
        refreshMapView();
    }
    drawFilterBox(false);
    taskTable().slots[slot].callback = mapHeightMoveTask;
}

// At once, and again in every frame the button is held on the box. A move
// flag is 0 or 1, so a larger height value does not carry over to it.
void chooseKind(std::uint8_t kind) {
    HeightMoveState& state = heightMoveState();
    if (state.kind == kind) return;
    state.kind = kind;
    if (kind == kEditMove && state.value > 1) {
        state.value = 0;
        drawHeightMoveValue();
    }
    drawKindMarks();
    refreshMapView();
}

}  // namespace

bool heightMoveWindowShown() {
    const DisplayObject* o = window();
    return o && !o->hidden;
}

void showHeightMoveWindow(bool shown) {
    if (DisplayObject* o = window()) o->hidden = shown ? 0 : 1;
}

void placeHeightMoveWindow(int x, int y) {
    if (DisplayObject* o = window()) {
        o->x = static_cast<std::int16_t>(x);
        o->y = static_cast<std::int16_t>(y);
    }
}

std::uint8_t heightMoveWindowHotSpot() {
    const DisplayObject* o = window();
    if (!o || !pointerInObject(windowId(), true)) return kHeightMoveNone;
    const int x = input().mouseX - o->x, y = input().mouseY - o->y;
    for (const HotSpotRow& row : kHotSpots)
        if (x >= row.left && x <= row.right && y >= row.top && y <= row.bottom) return row.code;
    return kHeightMoveNone;
}

bool pressBeganOnHeightMoveWindow() {
    const DisplayObject* o = window();
    if (!o || o->hidden) return false;
    const InputState& in = input();
    return in.leftPressX >= o->x && in.leftPressX < o->x + o->width && in.leftPressY >= o->y &&
           in.leftPressY < o->y + o->height;
}

bool routeHeightMoveWindowPress(int slot) {
    // Tested on the window itself: the map cursor frame's edges, which come
    // earlier in the display list, may lie under it.
    if (!pointerInObject(windowId(), true)) return false;
    switch (heightMoveWindowHotSpot()) {
        case kHeightMoveTitle: beginTitleDrag(slot); break;
        case kHeightMoveFilterBox:
            drawFilterBox(true);
            taskTable().slots[slot].callback = filterClickTask;
            break;
        case kHeightMoveHeightBox: chooseKind(kEditHeight); break;
        case kHeightMoveMoveBox: chooseKind(kEditMove); break;
        default: break;   // the rim: nothing
    }
    return true;
}

void drawHeightMoveValue() {
    Surface& image = windowImage();
    fillRect(image, kTitleBlue, kValueX, kValueY, 8, 16);
    drawNumber(image, heightMoveState().value, 1, kValueX, kValueY, StyleOutlined, NumberHex);
}

void drawHeightMoveControls() {
    drawFilterBox(false);
    drawKindMarks();
    drawHeightMoveValue();
}

}  // namespace bf
