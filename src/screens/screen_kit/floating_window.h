// A floating window of a screen: a display object (with the objects that move
// and show with it, such as its thumb or frame edges) over the map view, a
// hot-spot table relative to its top-left corner, a title drag that keeps it
// inside the view, and show, hide and toggle. The cell window, the height and
// move window, the event window, the option list and the cell change window
// are each one FloatingWindow row.
#pragma once
#include <cstdint>
#include <span>

#include "render/hot_spot_table.h"
#include "shell/tasks.h"

namespace bf {

struct DisplayObject;

struct FloatingWindow {
    std::uint8_t firstSlot;   // namedObjects slot of the window object
    std::uint8_t lastSlot;    // the last slot of its group (firstSlot when alone)
    std::span<const HotSpotRow> hotSpots;   // relative to the window's top-left
    void (*moved)(int x, int y);            // after every move: what follows the window; may be null
};

DisplayObject* floatingWindowObject(const FloatingWindow& window);
int floatingWindowX(const FloatingWindow& window);
int floatingWindowY(const FloatingWindow& window);
bool floatingWindowShown(const FloatingWindow& window);
// Shows or hides every object of the group.
void showFloatingWindow(const FloatingWindow& window, bool shown);
// Moves the group so that the window's top-left is (x, y); the others keep
// their offsets. Then `moved`.
void moveFloatingWindow(const FloatingWindow& window, int x, int y);

// The shown window holds the point / the pointer.
bool floatingWindowHolds(const FloatingWindow& window, int x, int y);
bool pointerOnFloatingWindow(const FloatingWindow& window);
// The left press of this frame began on the shown window.
bool pressBeganOnFloatingWindow(const FloatingWindow& window);
// The code of the window's table under the pointer, or kNoHotSpot when the
// pointer is not on the shown window.
std::uint8_t floatingWindowHotSpot(const FloatingWindow& window);

// The title drag, run in `slot`: every frame while the left button is held the
// window follows the pointer's travel since the drag began, kept inside the
// map view (48..591 x 40..455); while the pointer roams outside 41..600 x
// 33..464 it goes back to where it was. On release the slot's callback becomes
// `resume`, or restoreCallback when `resume` is null. One drag at a time.
void beginFloatingWindowDrag(int slot, const FloatingWindow& window, TaskCallback resume);

// A press that starts nothing still belongs to its window until it ends, so
// that dragging it out over the map does not act there: run in the press's
// slot, it gives the slot back on the release.
void waitForReleaseTask(int slot);
// A press on the window's title: a child of `slot` (word 0 holding `code`)
// drags the window until the release and then gives the slot back. False when
// no slot was free (the press is ignored).
bool startFloatingWindowTitleDrag(int slot, const FloatingWindow& window, std::uint8_t code);

// Shows or hides the objects in these namedObjects slots (empty slots are
// skipped): windows hidden together by a mode or a tool.
void showNamedObjects(std::span<const std::uint8_t> slots, bool shown);

// The drag under way: the window, where it and the pointer were when it began,
// and the callback its slot resumes with. No window: no drag.
struct FloatingWindowDrag {
    const FloatingWindow* window;
    TaskCallback resume;
    int startX, startY;       // the window's place when the drag began
    int pointerX, pointerY;   // the pointer's then
};
FloatingWindowDrag& floatingWindowDrag();
void resetFloatingWindowDrag();

}  // namespace bf
