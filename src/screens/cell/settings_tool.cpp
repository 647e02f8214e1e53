// The cell edit screen's side of the settings window.
#include "screens/cell/settings_tool.h"

#include "screens/cell/brush.h"
#include "screens/cell/cell_pane.h"
#include "screens/cell/cell_screen.h"
#include "screens/cell/cell_tools.h"
#include "screens/cell/char_pane.h"
#include "screens/cell/pane_scrolls.h"
#include "shell/mode_flags.h"
#include "shell/settings_window.h"

namespace bf {
namespace {

void cellDocumentsReinitialised() {
    layerMode() = kLayerModeAll;
    // The banks have new sizes: both panes start again at their first row.
    resetPaneScroll(charPaneScroll());
    resetPaneScroll(cellPaneScroll());
    drawCharPane();
    drawCellPane();
    drawLayerButtons();
    resetBrush();
    drawCharFileNameField();
    drawCellFileNameField();
}

void cellSettingsClick(int slot) {
    settingsHooks().documentsReinitialised = cellDocumentsReinitialised;
    settingsOpenTask(slot);
}

}  // namespace

const ScreenTool kCellSettingsTool{
    .screen = &cellToolScreen(),
    .modeBit = mode::kSettings,
    .slot = 13,
    .icon = 15,
    .asChild = true,
    .click = cellSettingsClick,
    .redraw = redrawSettingsWindow,
};

}  // namespace bf
