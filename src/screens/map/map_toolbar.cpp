// The toolbar dispatcher of the map edit screen: every frame it maps the
// pointer to a hot spot and moves the map cursor, and on a left press draws
// the control pressed and hands its own slot to the control's handler (the
// cell window's handler runs in a child). Buttons follow the push-button
// protocol: the action happens only when the button is released over it.
#include "document/commands.h"
#include "render/display_list.h"
#include "render/draw.h"
#include "render/grid.h"
#include "render/surface_set.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/tools/map_height_move.h"
#include "screens/map/layout/map_hot_spots.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/map_screen.h"
#include "screens/map/view/map_scroll.h"
#include "screens/map/tools/map_tools.h"
#include "screens/map/view/map_view.h"
#include "screens/screen_kit/screen_glue.h"
#include "screens/screen_kit/shared_view.h"
#include "shell/exit_check.h"
#include "shell/mode_flags.h"
#include "shell/push_button.h"
#include "shell/shell_state.h"
#include "shell/tasks.h"

namespace bf {
namespace {

enum : int { kWordCode = 0, kWordHit = 1 };

bool isToolbarCode(std::uint8_t code) {
    return code >= kMapHotToolbarFirst && code < kMapHotToolbarFirst + 14;
}
bool isLayerCode(std::uint8_t code) { return code >= kMapHotLayerAll && code <= kMapHotLayerBg1; }

// The window the toggle button belongs to: the window of the mode that is on
// (the height and move window, the event window), otherwise the cell window.
bool toggledWindowShown() {
    const ScreenTool* mode = activeMapMode();
    return mode && mode->windowShown ? mode->windowShown() : cellWindowShown();
}
void toggleWindow() {
    const ScreenTool* mode = activeMapMode();
    if (mode && mode->showWindow) mode->showWindow(!mode->windowShown());
    else showCellWindowGroup(!cellWindowShown());
}

void setLayerMode(std::uint8_t mode) {
    layerMode() = mode;
    refreshMapView();
}

// The buttons whose meaning a mode may give its own.
void undo() {
    const ScreenTool* mode = activeMapMode();
    if (mode && mode->undo) mode->undo();
    else undoMap();
}
void clear() {
    const ScreenTool* mode = activeMapMode();
    if (mode && mode->clear) mode->clear();
    else clearMapData();
}

void act(std::uint8_t code) {
    switch (code) {
        case kMapHotCellScreen: switchToScreen(kCellScreen); break;
        case kMapHotSave: saveCommand(); break;
        case kMapHotOpen: openCommand(); break;
        case kMapHotClear: clear(); break;
        case kMapHotUndo: undo(); break;
        case kMapHotGrid: gridHidden() ^= 1; break;
        case kMapHotLayerAll: setLayerMode(kLayerModeAll); break;
        case kMapHotLayerBg0: setLayerMode(kLayerModeBg0); break;
        case kMapHotLayerBg1: setLayerMode(kLayerModeBg1); break;
        case kMapHotWindowToggle: toggleWindow(); break;
        default: break;  // a tool still to come: its button does nothing
    }
}

void drawButton(std::uint8_t code, bool pressed) {
    if (isToolbarCode(code)) {
        if (pressed) drawMapToolbarSlot(code - kMapHotToolbarFirst, true);
        else drawMapToolbarSlotAsMode(code - kMapHotToolbarFirst);
    } else if (isLayerCode(code)) {
        drawMapLayerButtons();
        if (pressed) {
            const int b = code - kMapHotLayerAll;
            blit(surfaceSet().imageAssets[AssetTextButtons], 24, 80 + 16 * b, 24, 16,
                 surfaceSet().layerSurfaces[LayerUi], 504 + 24 * b, 16, 24, 16);
        }
    } else if (code == kMapHotWindowToggle) {
        drawWindowToggleButton(pressed || toggledWindowShown());
    }
}

// A click on a button: wait for the release; act only over the same button.
void clickTask(int slot) {
    const std::uint8_t code = static_cast<std::uint8_t>(taskTable().slots[slot].words[kWordCode]);
    const PushStep step = pushButtonFrame(slot, mapHotSpot() == code);
    if (step == PushStep::Held) return;
    if (step == PushStep::Released) act(code);
    if (code == kMapHotGrid) {
        // Drawn again also when the click was cancelled.
        drawMapGrid();
        drawCellList();
        refreshMapView();
    }
    drawButton(code, false);
}


bool startMapButton(int slot, std::uint8_t code, bool asChild) {
    if (code >= kMapHotScrollUp && code <= kMapHotHorizontalTrack) {
        int target = slot;
        if (asChild) {
            const std::uint8_t child = spawnChild(slot);
            if (child == kNoFreeSlot) return true;
            target = child;
        }
        startMapScrollPress(target, code);
        // An arrow steps in the frame of the press, so a quick tap released
        // before the next frame still moves the view.
        if (code != kMapHotVerticalTrack && code != kMapHotHorizontalTrack) mapScrollButtonTask(target);
        return true;
    }
    if (isToolbarCode(code)) {
        const ScreenTool* tool = mapToolForSlot(code - kMapHotToolbarFirst);
        drawButton(code, true);
        if (tool && tool->click) runControlHandler(slot, code, tool->click, asChild || tool->asChild);
        else runControlHandler(slot, code, clickTask, asChild);
        return true;
    }
    if (isLayerCode(code) || code == kMapHotWindowToggle) {
        drawButton(code, true);
        runControlHandler(slot, code, clickTask, asChild);
        return true;
    }
    return false;
}

bool inCellWindowGroup(std::uint16_t hit) {
    const DisplayList& list = displayList();
    for (int s = kMapCellWindowGroupFirst; s <= kMapCellWindowGroupLast; ++s)
        if (hit == list.namedObjects[s]) return true;
    return false;
}

}  // namespace

void drawMapToolbarSlotAsMode(int slot) {
    bool pressed = false;
    if (slot == kMapHotGrid - kMapHotToolbarFirst) pressed = gridHidden() == 0;
    else if (const ScreenTool* tool = mapToolForSlot(slot)) pressed = testModeFlags(tool->modeBit);
    drawMapToolbarSlot(slot, pressed);
}

bool startMapToolChild(int slot, std::uint8_t code) { return startMapButton(slot, code, true); }

bool startMapThumbPress(int slot) {
    const std::uint16_t hit = hitTest();
    const DisplayList& list = displayList();
    if (hit == kNoObject) return false;
    const bool vertical = hit == list.namedObjects[kMapObjVerticalThumb];
    if (!vertical && hit != list.namedObjects[kMapObjHorizontalThumb]) return false;
    const std::uint8_t child = spawnChild(slot);
    if (child != kNoFreeSlot) startMapThumbDrag(child, vertical);
    return true;
}

bool routeCellWindowPress(int slot, const ScreenTool& tool) {
    if (!input().leftHeld || !inCellWindowGroup(hitTest())) return false;
    switch (cellWindowHotSpot()) {
        case kCellWinList: case kCellWinOriginX: case kCellWinOriginY: case kCellWinWidth:
        case kCellWinHeight: case kCellWinApply:
            switchToolOff(slot, tool);
            break;
        default:
            cellWindowClick(slot);
            break;
    }
    return true;
}

void mapToolbarTask(int slot) {
    TaskSlot& task = taskTable().slots[slot];
    const std::uint8_t code = mapHotSpot();
    task.words[kWordCode] = code;
    updateMapCursor(code);
    if (classicUndo()) return;  // the same frame does not look at the left button
    if (!input().leftHeld) return;
    if (pointerOnCloseCorner()) {
        swapCallback(slot, closeCornerHandler);
        return;
    }
    // Objects before hot spots: the thumbs lie inside the tracks' rectangles
    // and the cell window over the view.
    const std::uint16_t hit = hitTest();
    task.words[kWordHit] = static_cast<std::int16_t>(hit);
    const DisplayList& list = displayList();
    if (hit != kNoObject && (hit == list.namedObjects[kMapObjVerticalThumb] ||
                             hit == list.namedObjects[kMapObjHorizontalThumb])) {
        startMapThumbDrag(slot, hit == list.namedObjects[kMapObjVerticalThumb]);
        return;
    }
    if (hit != kNoObject && inCellWindowGroup(hit)) {
        cellWindowClick(slot);
        return;
    }
    // A press starts only what it began on: one dragged in from beside the
    // view or between the buttons is no click on the map or on a button.
    if (mapHotSpotAt(input().leftPressX, input().leftPressY) != code) return;
    if (code == kMapHotView) {
        startPainting(slot);
        return;
    }
    startMapButton(slot, code, false);
}

}  // namespace bf
