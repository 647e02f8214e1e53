// The floating-window unit: group, hot spots and the title drag.
#include "screens/screen_kit/floating_window.h"

#include <algorithm>

#include "render/display_list.h"
#include "render/controls.h"
#include "screens/screen_kit/tool_engine.h"

namespace bf {
namespace {

// The map view the window stays inside, and the wider area the pointer may
// roam before the window snaps back to where the drag began.
constexpr int kViewLeft = 48, kViewRight = 592, kViewTop = 40, kViewBottom = 456;
// The roam area reaches 7 or 8 pixels past each edge of the view. Leaving it puts the window back
// at its start until the pointer returns.
constexpr int kRoamLeft = 41, kRoamRight = 600, kRoamTop = 33, kRoamBottom = 464;

// One drag at a time: beginning a drag overwrites this state, and ending one clears it.
FloatingWindowDrag gDrag{};

DisplayObject* groupObject(int slot) { return objectById(displayList().namedObjects[slot]); }

// On release, or with no window, the slot gets the resume callback if there is one, otherwise its
// saved callback. The drag state is then cleared.
void dragTask(int slot) {
    const InputState& in = input();
    const FloatingWindow* window = gDrag.window;
    if (!in.leftHeld || !window) {
        if (gDrag.resume) taskTable().slots[slot].callback = gDrag.resume;
        else restoreCallback(slot);
        gDrag = FloatingWindowDrag{};
        return;
    }
    const DisplayObject* o = floatingWindowObject(*window);
    // While the window has no object, each frame does nothing and waits.
    if (!o) return;
    int x = gDrag.startX, y = gDrag.startY;
    const bool roaming = in.mouseX >= kRoamLeft && in.mouseX <= kRoamRight && in.mouseY >= kRoamTop &&
                         in.mouseY <= kRoamBottom;
    if (roaming) {
        // Start plus pointer movement, clamped so the window stays inside the view. For example, a
        // window 100 wide dragged far right stops at x 492.
        x = std::min(std::max(x + in.mouseX - gDrag.pointerX, kViewLeft), kViewRight - static_cast<int>(o->width));
        y = std::min(std::max(y + in.mouseY - gDrag.pointerY, kViewTop), kViewBottom - static_cast<int>(o->height));
    }
    // Called every frame, even when the place has not changed, so the moved callback runs each
    // frame.
    moveFloatingWindow(*window, x, y);
}

}  // namespace

FloatingWindowDrag& floatingWindowDrag() { return gDrag; }
void resetFloatingWindowDrag() { gDrag = FloatingWindowDrag{}; }

// The window's first slot holds its main object, and position, size and visibility are all read
// from that object.
DisplayObject* floatingWindowObject(const FloatingWindow& window) { return groupObject(window.firstSlot); }

int floatingWindowX(const FloatingWindow& window) {
    const DisplayObject* o = floatingWindowObject(window);
    return o ? o->x : 0;
}

int floatingWindowY(const FloatingWindow& window) {
    const DisplayObject* o = floatingWindowObject(window);
    return o ? o->y : 0;
}

bool floatingWindowShown(const FloatingWindow& window) {
    const DisplayObject* o = floatingWindowObject(window);
    return o && !o->hidden;
}

void showFloatingWindow(const FloatingWindow& window, bool shown) {
    // Covers every slot from first to last, inclusive. Empty slots are skipped.
    for (int slot = window.firstSlot; slot <= window.lastSlot; ++slot)
        if (DisplayObject* o = groupObject(slot)) o->hidden = shown ? 0 : 1;
}

void moveFloatingWindow(const FloatingWindow& window, int x, int y) {
    const DisplayObject* main = floatingWindowObject(window);
    if (!main) return;
    // The whole group moves by the main object's offset, so the parts keep their places relative
    // to each other.
    const int dx = x - main->x, dy = y - main->y;
    for (int slot = window.firstSlot; slot <= window.lastSlot; ++slot) {
        if (DisplayObject* o = groupObject(slot)) {
            o->x = static_cast<std::int16_t>(o->x + dx);
            o->y = static_cast<std::int16_t>(o->y + dy);
        }
    }
    if (window.moved) window.moved(x, y);
}

bool floatingWindowHolds(const FloatingWindow& window, int x, int y) {
    const DisplayObject* o = floatingWindowObject(window);
    // A hidden window holds no point. The right and bottom edges are exclusive.
    return o && !o->hidden && x >= o->x && x < o->x + o->width && y >= o->y && y < o->y + o->height;
}

bool pointerOnFloatingWindow(const FloatingWindow& window) {
    return floatingWindowHolds(window, input().mouseX, input().mouseY);
}

bool pressBeganOnFloatingWindow(const FloatingWindow& window) {
    return floatingWindowHolds(window, input().leftPressX, input().leftPressY);
}

std::uint8_t floatingWindowHotSpot(const FloatingWindow& window) {
    if (!pointerOnFloatingWindow(window)) return kNoHotSpot;
    const DisplayObject* o = floatingWindowObject(window);
    // Hot spots are looked up relative to the window's top-left.
    return findHotSpot(window.hotSpots, input().mouseX - o->x, input().mouseY - o->y);
}

void beginFloatingWindowDrag(int slot, const FloatingWindow& window, TaskCallback resume) {
    const DisplayObject* o = floatingWindowObject(window);
    if (!o) return;
    // The pointer, not the press: a press dragged onto the title from
    // elsewhere must not make the window jump.
    gDrag = FloatingWindowDrag{&window, resume, o->x, o->y, input().mouseX, input().mouseY};
    // The callback is set directly. With a null resume, release goes through restoreCallback.
    taskTable().slots[slot].callback = dragTask;
}

void waitForReleaseTask(int slot) {
    // Ends once the button is released.
    if (!input().leftHeld) restoreCallback(slot);
}

bool startFloatingWindowTitleDrag(int slot, const FloatingWindow& window, std::uint8_t code) {
    // The drag ends in the child, which then gives the slot back.
    const int child = runControlHandler(slot, code, waitForReleaseTask, true);
    // A negative result means no child slot was started, so there is no drag.
    if (child < 0) return false;
    beginFloatingWindowDrag(child, window, nullptr);
    return true;
}

void showNamedObjects(std::span<const std::uint8_t> slots, bool shown) {
    // Sets visibility for the listed named slots only. Empty slots are skipped.
    for (std::uint8_t slot : slots)
        if (DisplayObject* o = groupObject(slot)) o->hidden = shown ? 0 : 1;
}

}  // namespace bf
