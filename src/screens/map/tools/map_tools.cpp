// The tool table of the map edit screen and the pieces its tools share.
#include "screens/map/tools/map_tools.h"

#include "document/hook_list.h"
#include "render/display_list.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/tools/map_copy_tool.h"
#include "screens/map/tools/map_eraser_tool.h"
#include "screens/map/tools/map_height_move.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/layout/map_screen_parts.h"
#include "screens/map/view/map_view.h"
#include "screens/map/tools/map_walk_preview.h"
#include "screens/map/tools/map_zoom_tool.h"
#include "screens/screen_kit/shared_view.h"
#include "shell/mode_flags.h"
#include "shell/settings_window.h"

namespace bf {
namespace {

const ToolScreen kMapToolScreen{mapHotSpot, kMapHotToolbarFirst, drawMapToolbarSlot, showCellFrameWithWindow,
                                startMapThumbPress, startMapToolChild};

// After a bank size change emptied the documents: the view back at the
// origin, the cell list from its first row, a reset brush.
void mapDocumentsReinitialised() {
    layerMode() = kLayerModeAll;
    cellWindowState().listScroll = 0;
    drawMapLayerButtons();
    drawMapFileNameField();
    drawCellWindow();
    resetMapView();
    resetMapBrush();
}

void mapSettingsClick(int slot) {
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

// Slot by slot; a slot without a tool is a plain button with its icon.
constexpr ToolbarTable kMapToolbar{{
    {.buttonIcon = 0},              // 0 the cell edit screen
    {.buttonIcon = 1},              // 1 save
    {.buttonIcon = 2},              // 2 open
    {.buttonIcon = 3},              // 3 clear
    {.buttonIcon = 4},              // 4 undo
    {.tool = &kMapCopyTool},        // 5
    {.tool = &kMapEraserTool},      // 6
    {.tool = &kMapZoomTool},        // 7
    {.tool = &kMapWalkTool},        // 8
    {.tool = &kMapHeightMoveTool},  // 9
    {},                             // 10 a mode's, from setMapModes
    {},                             // 11 a mode's, from setMapModes
    {.buttonIcon = 13},             // 12 the grid
    {.tool = &kMapSettingsTool},    // 13
}};

// The table with the modes' rows in their slots (setMapModes).
ToolbarTable gToolbar = kMapToolbar;

}  // namespace

const ToolScreen& mapToolScreen() { return kMapToolScreen; }
const ToolbarTable& mapToolbar() { return gToolbar; }

void setMapModes(const MapModeRows& modes) {
    gToolbar = kMapToolbar;
    for (const ScreenTool& row : modes) {
        if (row.slot >= kToolbarSlots || gToolbar[row.slot].tool || gToolbar[row.slot].buttonIcon != 0)
            failWiring("a map mode's slot is not a free mode slot");
        gToolbar[row.slot].tool = &row;
    }
}

const ScreenTool* activeMapMode() { return activeScreenMode(gToolbar); }

const ScreenTool* mapToolForSlot(int slot) {
    if (slot < 0 || slot >= kToolbarSlots) return nullptr;
    const ScreenTool* mode = activeMapMode();
    if (mode && mode->slotTool) {
        if (const ScreenTool* tool = mode->slotTool(slot)) return tool;
    }
    return gToolbar[static_cast<std::size_t>(slot)].tool;
}

void hideMapWindows() {
    drawWindowToggleButton(false);
    showCellWindowGroup(false);
    constexpr std::uint8_t kHeightMove[] = {kMapObjHeightMoveWindow};
    showNamedObjects(kHeightMove, false);
    // A mode that is on hides its own windows.
    const ScreenTool* mode = activeMapMode();
    if (mode && mode->showWindow) mode->showWindow(false);
}

void showCellFrameWithWindow(bool shown) { showCellWindowFrame(shown && cellWindowShown()); }

}  // namespace bf
