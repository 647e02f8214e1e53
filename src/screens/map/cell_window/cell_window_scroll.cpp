// Scrolling the cell window's list by rows of eight cells: the two arrows with
// their repeat, the track that pages, and the thumb drag that springs back
// when the pointer strays from the strip. The strip moves with the window, so
// every position here is taken from the window's present place; the thumb
// travels 160 pixels below the up arrow.
#include <algorithm>

#include "document/documents.h"
#include "render/controls.h"
#include "render/display_list.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/cell_window_parts.h"
#include "screens/map/layout/map_objects.h"
#include "screens/screen_kit/pane_scroll.h"
#include "shell/tasks.h"

namespace bf {

using namespace cellwin;

namespace {

constexpr int kPage = kListRows;
constexpr int kStrayDistance = 8;   // how far beside the thumb the pointer may wander

// Thumb drag words (kWordCode is the press's hot spot; kWordA is the arrows' repeat counter).
enum : int { kWordRepeat = kWordA, kWordThumbY = kWordA, kWordPressY = kWordB, kWordRow = kWordC };

DisplayObject* thumb() { return groupObject(kMapObjCellWindowThumb); }

std::uint16_t& listScroll() { return cellWindowState().listScroll; }

void setListRow(int row) {
    listScroll() = static_cast<std::uint16_t>(row);
    placeListThumb();
    drawCellList();
}

}  // namespace

namespace cellwin {

void placeListThumb() {
    const int max = listMaxRow();
    DisplayObject* t = thumb();
    if (!t || max <= 0) return;
    t->y = static_cast<std::int16_t>(windowY() + kThumbTop + listScroll() * kThumbTravel / max);
}

void listArrowTask(int slot) {
    const std::uint8_t code = static_cast<std::uint8_t>(taskTable().slots[slot].words[kWordCode]);
    const bool up = code == kCellWinScrollUp;
    switch (followScrollArrow(slot, kWordRepeat, cellWindowHotSpot() == code)) {
        case ArrowFrame::Step: {
            const int row = listScroll();
            const int next = arrowStepRow(row, listMaxRow(), up);
            if (next != row) setListRow(next);
            break;
        }
        case ArrowFrame::Wait: break;
        case ArrowFrame::Ended: drawScrollArrow(up, false); break;
    }
}

void pageList() {
    InputState& in = input();
    in.leftHeld = 0;
    const DisplayObject* t = thumb();
    const int thumbY = t ? t->y : windowY() + kThumbTop;
    const int row = listScroll();
    const int next = in.mouseY < thumbY ? std::max(row - kPage, 0)
                                        : std::max(std::min(row + kPage, listMaxRow()), row);
    if (next != row) setListRow(next);
}

void beginListThumbDrag(int slot) {
    std::int16_t* w = taskTable().slots[slot].words;
    const DisplayObject* t = thumb();
    w[kWordThumbY] = static_cast<std::int16_t>(t ? t->y : windowY() + kThumbTop);
    w[kWordPressY] = static_cast<std::int16_t>(input().mouseY);
    w[kWordRow] = static_cast<std::int16_t>(listScroll());
}

void listThumbDragTask(int slot) {
    const InputState& in = input();
    const std::int16_t* w = taskTable().slots[slot].words;
    if (!in.leftHeld) {
        restoreCallback(slot);
        return;
    }
    DisplayObject* t = thumb();
    if (!t) return;
    if (in.mouseX < t->x - kStrayDistance || in.mouseX >= t->x + 16 + kStrayDistance) {
        // Strayed from the strip: back to where the drag began, list and all.
        t->y = w[kWordThumbY];
        listScroll() = static_cast<std::uint16_t>(w[kWordRow]);
        drawCellList();
        return;
    }
    const int top = windowY() + kThumbTop;
    const int y = std::clamp(w[kWordThumbY] + in.mouseY - w[kWordPressY], top, top + kThumbTravel);
    t->y = static_cast<std::int16_t>(y);
    // The thumb follows the pointer freely; the list takes the row under it.
    const int max = listMaxRow();
    const int row = max > 0 ? max * (y - top) / kThumbTravel : 0;
    if (row == listScroll() || row > max) return;
    listScroll() = static_cast<std::uint16_t>(row);
    drawCellList();
}

}  // namespace cellwin
}  // namespace bf
