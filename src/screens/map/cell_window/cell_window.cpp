// The cell window: its state and the click handling that hands each press to
// the part of the window it landed on — the title drag, the buttons of the
// title, the bottom and the lower panel, scrolling, the pick, the area fields
// and the out-range box.
#include "screens/map/cell_window/cell_window.h"

#include "document/documents.h"
#include "render/display_list.h"
#include "render/surface_set.h"
#include "screens/map/cell_window/cell_window_parts.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/map_screen.h"
#include "screens/map/view/map_view.h"
#include "shell/push_button.h"
#include "shell/tasks.h"

namespace bf {

using namespace cellwin;

namespace {

CellWindowState gState{};

// Unfolded, the window never reaches below the map view.
constexpr int kLowestUnfoldedY = kMapViewY + kMapViewHeight - kUnfoldedHeight;

// --- the push buttons: pressed while held, then the action on release ------

void switchListBank() {
    Documents& docs = documents();
    docs.cellBank = docs.cellBank == kFullBank ? kPartBank : kFullBank;
    gState.listScroll = 0;
    if (DisplayObject* thumb = groupObject(kMapObjCellWindowThumb))
        thumb->y = static_cast<std::int16_t>(windowY() + kThumbTop);
    drawCellList();
    // The frame stays where it was: the readout names what now lies under it.
    drawFramedReadout();
    // The title before the button: a name that fills the whole field would
    // reach under the button's left edge.
    drawTitle();
}

void closeCellWindow() {
    showCellWindowGroup(false);
    drawWindowToggleButton(false);
}

void setWindowHeight(int height) {
    DisplayObject* window = windowObject();
    if (!window) return;
    window->srcHeight = static_cast<std::int16_t>(height);
    window->height = static_cast<std::uint16_t>(height);
}

// Unfolded, the lower panel shows; a window too low for it moves up so that
// its bottom lies on the map view's bottom.
void toggleFold() {
    if (gState.unfolded) {
        gState.unfolded = 0;
        setWindowHeight(kFoldedHeight);
        return;
    }
    gState.unfolded = 1;
    setWindowHeight(kUnfoldedHeight);
    if (windowY() >= kLowestUnfoldedY) moveFloatingWindow(cellWindow(), windowX(), kLowestUnfoldedY);
}

void drawBankButtonAtRest() { drawBankButton(false); }
void drawCloseButtonAtRest() { drawCloseButton(false); }
void drawAreaButtonAtRest() { drawAreaButton(gState.unfolded != 0); }
void drawApplyButtonAtRest() { drawApplyButton(false); }

struct WindowButton {
    std::uint8_t code;
    void (*drawPressed)(bool pressed);
    void (*act)();
    void (*drawAtRest)();   // after the click, also a cancelled one
};
constexpr WindowButton kButtons[] = {
    {kCellWinBank, drawBankButton, switchListBank, drawBankButtonAtRest},
    {kCellWinClose, drawCloseButton, closeCellWindow, drawCloseButtonAtRest},
    {kCellWinAreaButton, drawAreaButton, toggleFold, drawAreaButtonAtRest},
    {kCellWinApply, drawApplyButton, applyAreaFields, drawApplyButtonAtRest},
};

const WindowButton* buttonFor(std::uint8_t code) {
    for (const WindowButton& button : kButtons)
        if (button.code == code) return &button;
    return nullptr;
}

void buttonTask(int slot) {
    const std::uint8_t code = static_cast<std::uint8_t>(taskTable().slots[slot].words[kWordCode]);
    const WindowButton* button = buttonFor(code);
    const PushStep step = pushButtonFrame(slot, cellWindowHotSpot() == code);
    if (step == PushStep::Held || !button) return;
    if (step == PushStep::Released) button->act();
    button->drawAtRest();
}

// A press that starts nothing still belongs to the window until it ends, so
// that dragging it out over the map does not paint.
void waitForReleaseTask(int slot) {
    if (!input().leftHeld) restoreCallback(slot);
}

// A child of `slot` running `handler`, or -1 when no slot is free (the
// press is then ignored).
int startHandler(int slot, std::uint8_t code, TaskCallback handler) {
    const std::uint8_t child = spawnChild(slot);
    if (child == kNoFreeSlot) return -1;
    taskTable().slots[child].words[kWordCode] = code;
    swapCallback(child, handler);
    return child;
}

}  // namespace

// --- the group of objects ----------------------------------------------------

namespace cellwin {

DisplayObject* groupObject(int slot) { return objectById(displayList().namedObjects[slot]); }
DisplayObject* windowObject() { return floatingWindowObject(cellWindow()); }
Surface& windowImage() { return surfaceSet().imageAssets[AssetCellWindow]; }
int windowX() { return floatingWindowX(cellWindow()); }
int windowY() { return floatingWindowY(cellWindow()); }

}  // namespace cellwin

CellWindowState& cellWindowState() { return gState; }
void resetCellWindowState() { gState = CellWindowState{}; }

// The edges never show without their window.
void showCellWindowFrame(bool shown) {
    const bool visible = shown && cellWindowShown();
    for (int slot = kMapObjCellFrameTop; slot <= kMapObjCellFrameRight; ++slot) {
        if (DisplayObject* edge = groupObject(slot)) edge->hidden = visible ? 0 : 1;
    }
}

void cellWindowClick(int slot) {
    if (pointerInObject(displayList().namedObjects[kMapObjCellWindowThumb], true)) {
        const int child = startHandler(slot, kCellWinTrack, listThumbDragTask);
        if (child >= 0) beginListThumbDrag(child);
        return;
    }
    const std::uint8_t code = cellWindowHotSpot();
    switch (code) {
        case kCellWinTitle: {
            // The drag ends in the child, which then gives the slot back.
            const int child = startHandler(slot, code, waitForReleaseTask);
            if (child >= 0) beginFloatingWindowDrag(child, cellWindow(), nullptr);
            return;
        }
        case kCellWinBank:
        case kCellWinClose:
        case kCellWinAreaButton:
        case kCellWinApply:
            if (startHandler(slot, code, buttonTask) >= 0) buttonFor(code)->drawPressed(true);
            return;
        case kCellWinScrollUp:
        case kCellWinScrollDown: {
            const int child = startHandler(slot, code, listArrowTask);
            if (child < 0) return;
            drawScrollArrow(code == kCellWinScrollUp, true);
            // The first row comes in the frame of the press, so that a quick
            // tap released before the next frame still moves the list.
            listArrowTask(child);
            return;
        }
        case kCellWinTrack:
            pageList();
            return;
        case kCellWinList:
            if (pressPicksCells()) {
                const int child = startHandler(slot, code, listPickTask);
                if (child >= 0) beginListPick(child);
                return;
            }
            startHandler(slot, code, waitForReleaseTask);
            return;
        case kCellWinOutRangeBox: {
            const int child = startHandler(slot, code, boxPaintTask);
            if (child >= 0) beginBoxPaint(child);
            return;
        }
        case kCellWinOriginX:
        case kCellWinOriginY:
        case kCellWinWidth:
        case kCellWinHeight: {
            const int child = startHandler(slot, code, areaEditTask);
            if (child >= 0) beginAreaEdit(child, code - kCellWinOriginX);
            return;
        }
        default:
            // The window's rim and labels take the press and do nothing.
            startHandler(slot, code, waitForReleaseTask);
            return;
    }
}

}  // namespace bf
