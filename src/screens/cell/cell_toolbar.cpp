// The toolbar dispatcher of the cell edit screen: every frame it maps the
// pointer to a hot spot, runs the hover, and on a left press draws the control
// pressed and hands its own slot to the control's handler. Button handlers
// follow the push-button protocol: the action happens only when the button is
// released with the pointer still on it.
#include "screens/cell/cell_toolbar.h"

#include "document/commands.h"
#include "document/documents.h"
#include "render/controls.h"
#include "render/display_list.h"
#include "render/draw.h"
#include "render/grid.h"
#include "render/surface_set.h"
#include "screens/cell/brush.h"
#include "screens/screen_kit/screen_glue.h"
#include "screens/cell/cell_hot_spots.h"
#include "screens/cell/cell_pane.h"
#include "screens/cell/cell_screen.h"
#include "screens/cell/cell_tools.h"
#include "screens/cell/char_pane.h"
#include "screens/cell/pane_scrolls.h"
#include "shell/exit_check.h"
#include "shell/mode_flags.h"
#include "shell/push_button.h"
#include "shell/shell_state.h"
#include "shell/tasks.h"

namespace bf {
namespace {

enum : int { kWordCode = 0, kWordHit = 1 };

// --- the actions of the buttons ------------------------------------------

void toggleMirror(std::uint8_t bit, void (*mirror)(int, int)) {
    toggleModeFlags(bit);
    mirror(brushColumns(), brushRows());
    drawBrush();
}

void switchCharBank() {
    Documents& docs = documents();
    docs.charBank = docs.charBank == kFullBank ? kPartBank : kFullBank;
    resetPaneScroll(charPaneScroll());
    drawCharPane();
    drawCharFileNameField();
}

void switchCellBank() {
    Documents& docs = documents();
    docs.cellBank = docs.cellBank == kFullBank ? kPartBank : kFullBank;
    resetPaneScroll(cellPaneScroll());
    drawCellPane();
    drawCellToolOverlays();
    drawCellFileNameField();
}

void setLayerMode(std::uint8_t mode) {
    layerMode() = mode;
    drawCellPane();
    drawCellToolOverlays();
    if (testModeFlags(mode::kCopy)) drawBrush();
}

void toggleGrid() {
    gridHidden() ^= 1;
    drawCellScreenGrid();
    drawCellToolOverlays();
}

void act(std::uint8_t code) {
    switch (code) {
        case kHotMapScreen: switchToScreen(kMapScreen); break;
        case kHotSave: saveCommand(); break;
        case kHotOpen: openCommand(); break;
        case kHotClear: clearCellScreenData(); break;
        case kHotUndo: undoCells(); break;
        case kHotMirrorH: toggleMirror(mode::kCellMirrorH, mirrorBrushH); break;
        case kHotMirrorV: toggleMirror(mode::kCellMirrorV, mirrorBrushV); break;
        case kHotGrid: toggleGrid(); break;
        case kHotCharBank: switchCharBank(); break;
        case kHotCellBank: switchCellBank(); break;
        case kHotLayerAll: setLayerMode(kLayerModeAll); break;
        case kHotLayerBg0: setLayerMode(kLayerModeBg0); break;
        case kHotLayerBg1: setLayerMode(kLayerModeBg1); break;
        default: break;  // a tool not built yet: its button does nothing
    }
}

void drawButton(std::uint8_t code, bool pressed) {
    if (code >= kHotToolbarFirst && code <= kHotSettings) {
        if (pressed) drawToolbarSlot(code - kHotToolbarFirst, true);
        else drawToolbarSlotAsMode(code - kHotToolbarFirst);
    } else if (code == kHotCharBank) {
        drawCharBankButton(pressed);
    } else if (code == kHotCellBank) {
        drawCellBankButton(pressed);
    } else if (code >= kHotLayerAll && code <= kHotLayerBg1) {
        drawLayerButtons();
        if (pressed) drawLayerButtonPressed(code - kHotLayerAll);
    }
}

// A click on a button: wait for the release; act only over the same button.
void clickTask(int slot) {
    const std::uint8_t code = static_cast<std::uint8_t>(taskTable().slots[slot].words[kWordCode]);
    const PushStep step = pushButtonFrame(slot, cellHotSpot() == code);
    if (step == PushStep::Held) return;
    if (step == PushStep::Released) act(code);
    drawButton(code, false);
}

TaskCallback scrollHandler(std::uint8_t code) {
    switch (code) {
        case kHotCharScrollUp: case kHotCharScrollDown: return charScrollButtonTask;
        case kHotCharTrack: return charTrackTask;
        case kHotCellScrollUp: case kHotCellScrollDown: return cellScrollButtonTask;
        case kHotCellTrack: return cellTrackTask;
        default: return nullptr;
    }
}

void drawArrowPressed(std::uint8_t code) {
    Surface& ui = surfaceSet().layerSurfaces[LayerUi];
    const int x = code <= kHotCharTrack ? 312 : 616;
    const bool up = code == kHotCharScrollUp || code == kHotCellScrollUp;
    drawArrowButton(ui, x, up ? 40 : 440, up ? 1 : 3);
}


}  // namespace

void drawToolbarSlotAsMode(int slot) {
    bool pressed = false;
    switch (slot) {
        case 7: pressed = testModeFlags(mode::kCellMirrorH); break;
        case 8: pressed = testModeFlags(mode::kCellMirrorV); break;
        case 12: pressed = gridHidden() == 0; break;
        default:
            if (const ScreenTool* tool = cellToolForSlot(slot)) pressed = testModeFlags(tool->modeBit);
            break;
    }
    drawToolbarSlot(slot, pressed);
}

bool startCellButton(int slot, std::uint8_t code, bool asChild) {
    if (TaskCallback scroll = scrollHandler(code)) {
        const bool arrow = code != kHotCharTrack && code != kHotCellTrack;
        if (arrow) drawArrowPressed(code);
        const int target = runControlHandler(slot, code, scroll, asChild);
        // An arrow moves its pane in the frame of the press: the first row comes
        // at once, and a tap released before the next frame still moves it.
        if (arrow && target >= 0) scroll(target);
        return true;
    }
    if (code >= kHotToolbarFirst && code <= kHotSettings) {
        const ScreenTool* tool = cellToolForSlot(code - kHotToolbarFirst);
        drawButton(code, true);
        if (tool && tool->click) {
            runControlHandler(slot, code, tool->click, asChild || tool->asChild);
        } else {
            runControlHandler(slot, code, clickTask, asChild);
        }
        return true;
    }
    if (code == kHotCharBank || code == kHotCellBank ||
        (code >= kHotLayerAll && code <= kHotLayerBg1)) {
        drawButton(code, true);
        runControlHandler(slot, code, clickTask, asChild);
        return true;
    }
    return false;
}

void cellToolbarTask(int slot) {
    TaskSlot& task = taskTable().slots[slot];
    const std::uint8_t code = cellHotSpot();
    task.words[kWordCode] = code;
    hoverCellPane(code);
    if (runCellClassicUndo()) return;  // the same frame does not look at the left button
    if (!input().leftHeld) return;
    if (pointerOnCloseCorner()) {
        swapCallback(slot, closeCornerHandler);
        return;
    }
    // Thumbs before hot spots: the cell pane thumb lies inside the track's rectangle.
    const std::uint16_t hit = hitTest();
    task.words[kWordHit] = static_cast<std::int16_t>(hit);
    const DisplayList& list = displayList();
    if (hit != kNoObject && hit == list.namedObjects[kObjCharThumb]) {
        beginThumbDrag(slot, charPaneScroll());
        swapCallback(slot, charThumbDragTask);
        return;
    }
    if (hit != kNoObject && hit == list.namedObjects[kObjCellThumb]) {
        beginThumbDrag(slot, cellPaneScroll());
        swapCallback(slot, cellThumbDragTask);
        return;
    }
    if (code == kHotCharPane) {
        startCharPick(slot);
        return;
    }
    if (code == kHotCellPane) {
        startStamp(slot);
        return;
    }
    startCellButton(slot, code, false);
}

}  // namespace bf
