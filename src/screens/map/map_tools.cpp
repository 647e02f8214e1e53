// The tool table of the map edit screen and the pieces its tools share.
#include "screens/map/map_tools.h"

#include "render/display_list.h"
#include "screens/map/cell_window.h"
#include "screens/map/map_brush.h"
#include "screens/map/map_copy_tool.h"
#include "screens/map/map_eraser_tool.h"
#include "screens/map/map_height_move.h"
#include "screens/map/map_screen.h"
#include "screens/map/map_view.h"
#include "screens/map/map_walk_preview.h"
#include "screens/map/map_zoom_tool.h"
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

const ScreenTool kMapSettingsTool{&kMapToolScreen, mode::kSettings, 13, 15, true, mapSettingsClick,
                                  nullptr, nullptr, nullptr, redrawSettingsWindow, nullptr, nullptr, 0, 0};

}  // namespace

const ToolScreen& mapToolScreen() { return kMapToolScreen; }
const ScreenTool& mapSettingsTool() { return kMapSettingsTool; }

const ScreenTool* mapToolForSlot(int slot) {
    switch (slot) {
        case 5: return &mapCopyTool();
        case 6: return &mapEraserTool();
        case 7: return &mapZoomTool();
        case 8: return &mapWalkTool();
        case 9: return &mapHeightMoveTool();
        case 13: return &mapSettingsTool();
        default: return nullptr;
    }
}

void showCellFrameWithWindow(bool shown) { showCellWindowFrame(shown && cellWindowShown()); }

}  // namespace bf
