// Pane scrolling by rows, shared by the panes of the screens.
#include "screens/screen_kit/pane_scroll.h"

#include <algorithm>

#include "render/controls.h"
#include "render/display_list.h"
#include "render/draw.h"
#include "render/surface_set.h"
#include "shell/tasks.h"

namespace bf {
namespace {

constexpr int kThumbTop = 56;
constexpr int kThumbBottom = 424;
// The thumb's whole run, 424 − 56.
constexpr int kThumbTravel = 368;
constexpr int kRepeatFrames = 16;   // a held arrow moves one row at once, then one every 16 frames

// Words of a pane handler's slot.
enum : int { kWordCode = 0, kWordRepeat = 2, kWordThumbY = 2, kWordPressY = 3, kWordRow = 4,
             kWordLastRow = 5 };

// Null when the thumb's slot is empty; every caller checks for that.
DisplayObject* thumbOf(const PaneScroll& pane) {
    return objectById(displayList().namedObjects[pane.thumbSlot]);
}

void setRow(const PaneScroll& pane, int row) {
    *pane.scroll() = static_cast<std::uint16_t>(row);
    placeThumb(pane);
    pane.redraw();
}

// The up arrow lies at y 40 and the down arrow at y 440. The frames are 0 and 1 for up (released
// and pressed) and 2 and 3 for down.
void drawArrow(const PaneScroll& pane, bool up, bool pressed) {
    drawArrowButton(surfaceSet().layerSurfaces[LayerUi], pane.stripX, up ? 40 : 440,
                    (up ? 0 : 2) + (pressed ? 1 : 0));
}

}  // namespace

ArrowFrame followScrollArrow(int slot, int counterWord, bool pointerOnArrow) {
    InputState& in = input();
    if (in.leftHeld && pointerOnArrow) {
        std::int16_t& counter = taskTable().slots[slot].words[counterWord];
        const bool step = counter == 0;
        // The counter wraps at 16, so frames 0, 16, 32 and so on step, and the 15 frames between
        // them wait.
        counter = static_cast<std::int16_t>((counter + 1) % kRepeatFrames);
        return step ? ArrowFrame::Step : ArrowFrame::Wait;
    }
    // The press is used up so the screen does not see it again once the arrow ends.
    in.leftHeld = 0;
    restoreCallback(slot);
    return ArrowFrame::Ended;
}

int arrowStepRow(int row, int max, bool up) {
    if (up) return row > 0 ? row - 1 : row;
    return max > 0 && row < max ? row + 1 : row;
}

void paneScrollButtonFrame(int slot, const PaneScroll& pane) {
    const int code = taskTable().slots[slot].words[kWordCode];
    // Any code other than the up arrow's moves the pane down.
    const bool up = code == pane.upCode;
    switch (followScrollArrow(slot, kWordRepeat, pane.hotSpot() == code)) {
        case ArrowFrame::Step: {
            const int row = *pane.scroll();
            const int next = arrowStepRow(row, pane.maxRow(), up);
            if (next != row) setRow(pane, next);
            break;
        }
        case ArrowFrame::Wait: break;
        case ArrowFrame::Ended: drawArrow(pane, up, false); break;
    }
}

void paneTrackFrame(int slot, const PaneScroll& pane) {
    InputState& in = input();
    const DisplayObject* thumb = thumbOf(pane);
    const int thumbY = thumb ? thumb->y : kThumbTop;
    const int row = *pane.scroll();
    // A negative maxRow counts as 0, so paging down never goes below row 0.
    const int max = std::max(pane.maxRow(), 0);
    int next = row;
    if (in.leftPressY < thumbY) {
        // Pages up, stopping at row 0: from row 3 with a page of 10 the pane goes to row 0.
        next = row < pane.page ? 0 : row - pane.page;
    } else {
        // From row 20 with a page of 10 and a maximum of 25, the pane goes to row 25.
        next = std::min(row + pane.page, max);
    }
    if (next != row) setRow(pane, next);
    in.leftHeld = 0;
    // One page per press: the handler ends on the frame it ran.
    restoreCallback(slot);
}

void paneThumbDragFrame(int slot, const PaneScroll& pane) {
    TaskSlot& task = taskTable().slots[slot];
    const InputState& in = input();
    if (!in.leftHeld) {
        restoreCallback(slot);
        return;
    }
    DisplayObject* thumb = thumbOf(pane);
    if (!thumb) return;
    const int remembered = task.words[kWordRow];
    // The strip counts as x from stripX − 8 to stripX + 23.
    if (in.mouseX < pane.stripX - 8 || in.mouseX >= pane.stripX + 24) {
        // Strayed from the strip: the pane springs back to where the drag began.
        thumb->y = task.words[kWordThumbY];
        // The last row is reset so that coming back to the strip writes the row again.
        task.words[kWordLastRow] = static_cast<std::int16_t>(remembered);
        if (*pane.scroll() != remembered) {
            *pane.scroll() = static_cast<std::uint16_t>(remembered);
            pane.redraw();
        }
        return;
    }
    // The thumb follows the pointer's travel since the press, clamped to 56..424.
    const int y = std::clamp(task.words[kWordThumbY] + in.mouseY - task.words[kWordPressY],
                             kThumbTop, kThumbBottom);
    thumb->y = static_cast<std::int16_t>(y);
    const int max = pane.maxRow();
    // Each row takes 368 / max pixels in whole numbers, and at least 1. With max 46 that is 8
    // pixels, so y 136 gives (136 − 56) / 8 = 10.
    const int row = max > 0 ? (y - kThumbTop) / std::max(kThumbTravel / max, 1) : 0;
    // Whole-pixel steps can overshoot: with max 100 a step is 3 pixels, so y 424 gives 122, which
    // is rejected.
    if (row != task.words[kWordLastRow] && row <= std::max(max, 0)) {
        task.words[kWordLastRow] = static_cast<std::int16_t>(row);
        if (*pane.scroll() != row) {
            *pane.scroll() = static_cast<std::uint16_t>(row);
            pane.redraw();
        }
    }
}

void placeThumb(const PaneScroll& pane) {
    const int max = pane.maxRow();
    DisplayObject* thumb = thumbOf(pane);
    if (!thumb || max <= 0) return;
    // Uses the exact fractional step: row 10 with max 46 places the thumb at 56 + 80 = 136.
    const double step = static_cast<double>(kThumbTravel) / max;
    thumb->y = static_cast<std::int16_t>(kThumbTop + static_cast<int>(*pane.scroll() * step));
}

void resetPaneScroll(const PaneScroll& pane) {
    *pane.scroll() = 0;
    if (DisplayObject* thumb = thumbOf(pane)) thumb->y = kThumbTop;
}

void beginThumbDrag(int slot, const PaneScroll& pane) {
    TaskSlot& task = taskTable().slots[slot];
    const DisplayObject* thumb = thumbOf(pane);
    task.words[kWordThumbY] = thumb ? thumb->y : kThumbTop;
    task.words[kWordPressY] = static_cast<std::int16_t>(input().leftPressY);
    task.words[kWordRow] = static_cast<std::int16_t>(*pane.scroll());
    // Starting equal to the row means nothing is written until the pointer reaches another row.
    task.words[kWordLastRow] = task.words[kWordRow];
}

}  // namespace bf
