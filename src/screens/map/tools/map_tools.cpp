// The tool table of the map edit screen and the pieces its tools share.
#include "screens/map/tools/map_tools.h"

#include "render/display_list.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/cell_change/map_cell_change.h"
#include "screens/map/tools/map_copy_tool.h"
#include "screens/map/tools/map_eraser_tool.h"
#include "screens/map/tools/map_height_move.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/map_screen.h"
#include "screens/map/view/map_view.h"
#include "screens/map/tools/map_walk_preview.h"
#include "screens/map/tools/map_zoom_tool.h"
#include "screens/screen_kit/shared_view.h"
#include "shell/mode_flags.h"
#include "shell/settings_window.h"

namespace bf {
namespace {

// The map screen's answers to the shared tool engine: its hot-spot lookup, the code of its first
// toolbar slot, how a slot is drawn, how the cell frame is shown again, and how thumb presses and
// child buttons start.
const ToolScreen kMapToolScreen{mapHotSpot, kMapHotToolbarFirst, drawMapToolbarSlot, showCellFrameWithWindow,
                                startMapThumbPress, startMapToolChild};

// After a bank size change emptied the documents: the view back at the
// origin, the cell list from its first row, a reset brush.
void mapDocumentsReinitialised() {
    // The layer mode and the list scroll are reset before the redraws below, so the layer buttons
    // and the cell window draw from the reset values.
    layerMode() = kLayerModeAll;
    cellWindowState().listScroll = 0;
    drawMapLayerButtons();
    drawMapFileNameField();
    drawCellWindow();
    resetMapView();
    resetMapBrush();
}

void mapSettingsClick(int slot) {
    // The hook is set on each click, so the settings window calls back into the map screen when a
    // bank size change empties the documents.
    settingsHooks().documentsReinitialised = mapDocumentsReinitialised;
    settingsOpenTask(slot);
}

const ScreenTool kMapSettingsTool{
    .screen = &kMapToolScreen,
    .modeBit = mode::kSettings,
    .slot = 13,
    .icon = 15,
    .asChild = true,
    .click = mapSettingsClick,
    .redraw = redrawSettingsWindow,
};

}  // namespace

const ToolScreen& mapToolScreen() { return kMapToolScreen; }
const ScreenTool& mapSettingsTool() { return kMapSettingsTool; }

namespace {

// The tool of a slot when no mode names another.
const ScreenTool* baseToolForSlot(int slot) {
    // Slots 0 to 4, 12 and any slot past 13 have no tool and give nullptr.
    switch (slot) {
        case 5: return &mapCopyTool();
        case 6: return &mapEraserTool();
        case 7: return &mapZoomTool();
        case 8: return &mapWalkTool();
        case 9: return &mapHeightMoveTool();
        case 10: return &mapEventsTool();
        case 11: return &mapCellChangeTool();
        case 13: return &mapSettingsTool();
        default: return nullptr;
    }
}

}  // namespace

const ScreenTool* activeMapMode() {
    const ScreenTool* modes[14];
    // The 14-slot table is built again on each call; a slot without a tool stays null in it.
    for (int slot = 0; slot < 14; ++slot) modes[slot] = baseToolForSlot(slot);
    return activeScreenMode(modes, 14);
}

const ScreenTool* mapToolForSlot(int slot) {
    const ScreenTool* mode = activeMapMode();
    // A mode's slotTool wins when it names a tool; a null answer falls back to the slot's base
    // tool.
    if (mode && mode->slotTool) {
        if (const ScreenTool* tool = mode->slotTool(slot)) return tool;
    }
    return baseToolForSlot(slot);
}

void hideMapWindows() {
    drawWindowToggleButton(false);
    showCellWindowGroup(false);
    constexpr std::uint8_t kOthers[] = {kMapObjHeightMoveWindow, kMapObjEventWindow, kMapObjOptionList,
                                        kMapObjTextBox};
    // A named slot whose id finds no object is skipped.
    for (std::uint8_t slot : kOthers)
        if (DisplayObject* o = objectById(displayList().namedObjects[slot])) o->hidden = 1;
}

// The edges are shown only when asked for and the cell window is shown; shown == false always
// hides them.
void showCellFrameWithWindow(bool shown) { showCellWindowFrame(shown && cellWindowShown()); }

}  // namespace bf
