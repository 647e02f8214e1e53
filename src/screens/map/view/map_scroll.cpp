// The map view's scroll arrows, tracks and thumb drags. The two axes differ
// only in data (which scroll field, which thumb, which track, which pointer
// coordinate), so one row per axis drives the same code.
#include "screens/map/view/map_scroll.h"

#include <algorithm>

#include "render/controls.h"
#include "render/display_list.h"
#include "render/draw.h"
#include "render/surface_set.h"
#include "screens/map/layout/map_hot_spots.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/view/map_view.h"
#include "screens/screen_kit/pane_scroll.h"
#include "shell/tasks.h"

namespace bf {
namespace {

// A thumb drag keeps going while the pointer's cross coordinate stays inside this margin on either
// side of the thumb. For example, a vertical thumb at x 600 keeps following a pointer whose x is
// 592 to 623.
constexpr int kStrayMargin = 8;     // a drag springs back beyond this many pixels beside the thumb
// The side of the thumb, and of each arrow button, in pixels. Both pointerOn and the stray test in
// thumbDrag measure with it.
constexpr int kThumbSide = 16;

// Words of the handler's slot (word 0 is the code, word 1 the dispatcher's).
enum : int { kWordCode = 0, kWordCounter = 2, kWordMax = 3 };
// The drag words reuse indices 2 and 3, which the arrow handler also uses. Each begin function
// writes its own words before its handler is swapped in.
enum : int { kWordThumbStart = 2, kWordPressAt = 3, kWordScrollStart = 4, kWordDragMax = 5 };

// One axis as data. The member pointers let the same code read and write either scroll field,
// either thumb coordinate and either pointer coordinate.
struct ScrollAxis {
    std::uint16_t MapViewState::*scroll;
    int (*maxScroll)(int zoomShift);
    int (*page)(int zoomShift);
    std::uint8_t thumbSlot;
    std::int16_t DisplayObject::*along;    // the thumb's coordinate on its track
    std::int16_t DisplayObject::*across;
    std::uint16_t InputState::*pointerAlong;
    std::uint16_t InputState::*pointerAcross;
    int first, last;                       // the thumb's range on the track
    void (*placeThumb)();
};

// Vertical: the thumb moves in y and the pointer's Y runs along the track. A page is the number of
// visible rows at the present zoom.
constexpr ScrollAxis kVertical{&MapViewState::scrollY, mapMaxScrollY, mapVisibleRows, kMapObjVerticalThumb,
                               &DisplayObject::y, &DisplayObject::x, &InputState::mouseY, &InputState::mouseX,
                               kMapVerticalThumbFirst, kMapVerticalThumbLast, placeVerticalThumb};
constexpr ScrollAxis kHorizontal{&MapViewState::scrollX, mapMaxScrollX, mapVisibleColumns,
                                 kMapObjHorizontalThumb, &DisplayObject::x, &DisplayObject::y,
                                 &InputState::mouseX, &InputState::mouseY, kMapHorizontalThumbFirst,
                                 kMapHorizontalThumbLast, placeHorizontalThumb};

// The arrows: their 16x16 buttons are their hot spots (no row of the screen's
// mouse map that comes before them overlaps one), so "still on the same
// arrow" is a test of the pointer against the button's own square.
struct ScrollArrow {
    std::uint8_t code;
    std::int16_t x, y;
    std::uint8_t picture;   // drawArrowButton state when released; +1 pressed
    const ScrollAxis* axis;
    int step;
};
// Step -1 scrolls up or left and +1 scrolls down or right. The released pictures are 0, 2, 4 and
// 6, each drawn one higher while pressed.
constexpr ScrollArrow kArrows[] = {
    {kMapHotScrollUp, 600, 40, 0, &kVertical, -1},
    {kMapHotScrollDown, 600, 440, 2, &kVertical, 1},
    {kMapHotScrollLeft, 48, 464, 4, &kHorizontal, -1},
    {kMapHotScrollRight, 576, 464, 6, &kHorizontal, 1},
};

// A linear search over the four arrows. It returns null for any other code, the track codes
// included.
const ScrollArrow* arrowFor(int code) {
    for (const ScrollArrow& arrow : kArrows)
        if (arrow.code == code) return &arrow;
    return nullptr;
}

// A half-open square test. The up arrow, for example, covers x 600..615 and y 40..55.
bool pointerOn(const ScrollArrow& arrow) {
    const InputState& in = input();
    return in.mouseX >= arrow.x && in.mouseX < arrow.x + kThumbSide && in.mouseY >= arrow.y &&
           in.mouseY < arrow.y + kThumbSide;
}

// The result can be null, and every caller checks for that.
DisplayObject* thumbOf(const ScrollAxis& axis) { return objectById(displayList().namedObjects[axis.thumbSlot]); }

// The position is narrowed to 16 bits. Callers pass values between 0 and the axis's largest
// scroll.
void scrollTo(const ScrollAxis& axis, int position) {
    mapView().*axis.scroll = static_cast<std::uint16_t>(position);
}

// arrowStepRow receives the position, the largest scroll and whether the arrow points up or left.
// When it returns the same position (at either end), nothing is moved or redrawn.
void stepArrow(const ScrollArrow& arrow, int maxScroll) {
    const int position = mapView().*arrow.axis->scroll;
    const int next = arrowStepRow(position, maxScroll, arrow.step < 0);
    if (next == position) return;
    scrollTo(*arrow.axis, next);
    arrow.axis->placeThumb();
    refreshMapView();
}

// Runs every frame while the button is held. On release the slot is given back with the thumb and
// scroll left wherever they are.
void thumbDrag(int slot, const ScrollAxis& axis) {
    const TaskSlot& task = taskTable().slots[slot];
    const InputState& in = input();
    if (!in.leftHeld) {
        restoreCallback(slot);
        return;
    }
    DisplayObject* thumb = thumbOf(axis);
    if (!thumb) return;
    const int across = in.*axis.pointerAcross;
    // The pointer has strayed across the track. The thumb and the scroll return to their values
    // from the press, but the handler keeps running, so moving back near the track resumes the
    // drag.
    if (across < thumb->*axis.across - kStrayMargin || across >= thumb->*axis.across + kThumbSide + kStrayMargin) {
        thumb->*axis.along = task.words[kWordThumbStart];
        scrollTo(axis, static_cast<std::uint16_t>(task.words[kWordScrollStart]));
        refreshMapView();
        return;
    }
    // The place is measured from the thumb and pointer at the press, not from the last frame. For
    // example, a thumb at 100 pressed at 110 with the pointer now at 150 gives 140, which is then
    // clamped to the track.
    const int place = std::clamp(task.words[kWordThumbStart] + in.*axis.pointerAlong - task.words[kWordPressAt],
                                 axis.first, axis.last);
    thumb->*axis.along = static_cast<std::int16_t>(place);
    const int maxScroll = task.words[kWordDragMax];
    // The thumb's place maps linearly onto 0..largest scroll. For example, vertical at zoom 0: the
    // largest scroll is 998 and the track is 56..424. Place 240 gives 998/368*184 = 499.
    const int next = static_cast<int>(static_cast<double>(maxScroll) / (axis.last - axis.first) * (place - axis.first));
    // No redraw happens when the position would not change.
    if (next == mapView().*axis.scroll || next > maxScroll) return;
    scrollTo(axis, next);
    refreshMapView();
}

}  // namespace

// A code that is not an arrow draws nothing.
void drawMapScrollArrow(std::uint8_t code, bool pressed) {
    if (const ScrollArrow* arrow = arrowFor(code))
        drawArrowButton(surfaceSet().layerSurfaces[LayerUi], arrow->x, arrow->y, arrow->picture + (pressed ? 1 : 0));
}

// The counter starts at 0. The largest scroll is taken at this moment, and a code that is not an
// arrow stores 0.
void beginMapScrollButton(int slot) {
    TaskSlot& task = taskTable().slots[slot];
    const ScrollArrow* arrow = arrowFor(task.words[kWordCode]);
    task.words[kWordCounter] = 0;
    task.words[kWordMax] = static_cast<std::int16_t>(arrow ? arrow->axis->maxScroll(mapView().zoomShift) : 0);
}

// followScrollArrow reads the counter word and whether the pointer is still on the arrow, then
// says whether to step, wait or end. On Ended the arrow is redrawn released.
void mapScrollButtonTask(int slot) {
    const TaskSlot& task = taskTable().slots[slot];
    const ScrollArrow* arrow = arrowFor(task.words[kWordCode]);
    switch (followScrollArrow(slot, kWordCounter, arrow && pointerOn(*arrow))) {
        case ArrowFrame::Step: stepArrow(*arrow, task.words[kWordMax]); break;
        case ArrowFrame::Wait: break;
        case ArrowFrame::Ended:
            if (arrow) drawMapScrollArrow(arrow->code, false);
            break;
    }
}

// Pages once toward the pointer. A pointer before the thumb's leading edge pages back, and any
// other pointer pages forward. The result is clamped to 0..largest scroll. For example, scroll 10
// with a page of 26 going back gives 0.
void mapTrackTask(int slot) {
    const int code = taskTable().slots[slot].words[kWordCode];
    InputState& in = input();
    if (code == kMapHotVerticalTrack || code == kMapHotHorizontalTrack) {
        const ScrollAxis& axis = code == kMapHotVerticalTrack ? kVertical : kHorizontal;
        const int zoom = mapView().zoomShift;
        const DisplayObject* thumb = thumbOf(axis);
        const int thumbAt = thumb ? thumb->*axis.along : axis.first;
        const int position = mapView().*axis.scroll;
        const int next = in.*axis.pointerAlong < thumbAt ? std::max(position - axis.page(zoom), 0)
                                                          : std::min(position + axis.page(zoom), axis.maxScroll(zoom));
        if (next != position) {
            scrollTo(axis, next);
            axis.placeThumb();
            refreshMapView();
        }
    }
    // Clears the held button in the shared input state, so nothing that reads leftHeld later this
    // frame sees the press. The slot is then given back.
    in.leftHeld = 0;
    restoreCallback(slot);
}

// Without a thumb object, the thumb's start is taken as the track's first place.
void beginMapThumbDrag(int slot, bool vertical) {
    const ScrollAxis& axis = vertical ? kVertical : kHorizontal;
    TaskSlot& task = taskTable().slots[slot];
    const DisplayObject* thumb = thumbOf(axis);
    task.words[kWordThumbStart] = thumb ? thumb->*axis.along : static_cast<std::int16_t>(axis.first);
    task.words[kWordPressAt] = static_cast<std::int16_t>(input().*axis.pointerAlong);
    task.words[kWordScrollStart] = static_cast<std::int16_t>(mapView().*axis.scroll);
    task.words[kWordDragMax] = static_cast<std::int16_t>(axis.maxScroll(mapView().zoomShift));
}

void mapVerticalThumbDragTask(int slot) { thumbDrag(slot, kVertical); }
void mapHorizontalThumbDragTask(int slot) { thumbDrag(slot, kHorizontal); }

// Codes from kMapHotScrollUp through kMapHotHorizontalTrack are the scroll codes. Word 0 is
// written before any swap because both handlers read their code from it.
bool startMapScrollPress(int slot, std::uint8_t code) {
    if (code < kMapHotScrollUp || code > kMapHotHorizontalTrack) return false;
    taskTable().slots[slot].words[kWordCode] = code;
    if (code == kMapHotVerticalTrack || code == kMapHotHorizontalTrack) {
        swapCallback(slot, mapTrackTask);
        return true;
    }
    drawMapScrollArrow(code, true);
    beginMapScrollButton(slot);
    swapCallback(slot, mapScrollButtonTask);
    return true;
}

// The start words are written before the swap, since the drag handler reads them on its first
// frame.
void startMapThumbDrag(int slot, bool vertical) {
    beginMapThumbDrag(slot, vertical);
    swapCallback(slot, vertical ? mapVerticalThumbDragTask : mapHorizontalThumbDragTask);
}

}  // namespace bf
