// The stand-in map screen: the display objects of the cell window group at
// their places, a dispatcher that gives the window the presses that land on
// it (and nothing else), and a map brush with its picture on the brush plane.
#include "standin/map_screen_standin.h"

#include "render/controls.h"
#include "render/display_list.h"
#include "render/display_list_templates.h"
#include "render/draw.h"
#include "render/surface_set.h"
#include "screens/map/cell_window.h"
#include "screens/map/map_brush.h"
#include "screens/map/map_objects.h"
#include "screens/map/map_screen.h"
#include "screens/screen_kit/cell_drawing.h"
#include "screens/screen_kit/screen_glue.h"
#include "shell/mode_flags.h"
#include "shell/shell_state.h"
#include "shell/tasks.h"

namespace bf {

namespace {

MapBrush gBrush{};

void addNamed(int slot, const DisplayObject& templ, int x, int y) {
    displayList().namedObjects[slot] =
        addObject(templ, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), false);
}

void standInDispatcher(int slot) {
    if (!input().leftHeld) return;
    const std::uint16_t hit = hitTest();
    if (hit != kNoObject && hit == displayList().namedObjects[kMapObjCellWindow]) cellWindowClick(slot);
}

void standInFrame() {
    runTasks();
    composeScreen();
}

void standInRedraw() {
    clearAllLayers();
    drawWindowToggleButton(cellWindowShown());
    drawCellWindow();
}

void enterStandIn() {
    resetAllTasks();
    resetDisplayList();
    resetModeFlags();
    setCurrentScreenNumber(kMapScreen);
    resetCellWindowState();
    clearAllLayers();
    addNamed(kMapObjVerticalThumb, templates::kScrollThumb, 600, 56);
    addNamed(kMapObjHorizontalThumb, templates::kScrollThumb, 64, 464);
    addNamed(kMapObjCellWindow, templates::kCellWindow, 432, 40);
    addNamed(kMapObjCellWindowThumb, templates::kScrollThumb, 568, 76);
    addNamed(kMapObjCellFrameTop, templates::kEdgeHorizontal, 436, 60);
    addNamed(kMapObjCellFrameBottom, templates::kEdgeHorizontal, 436, 74);
    addNamed(kMapObjCellFrameLeft, templates::kEdgeVertical, 436, 60);
    addNamed(kMapObjCellFrameRight, templates::kEdgeVertical, 450, 60);
    drawWindowToggleButton(true);
    drawCellWindow();
    resetMapBrush();
    addTask(standInDispatcher, 0);
    addTask(idleTask, 8);   // the status line's place in the run order
    installRedrawFunction(standInRedraw);
    installFrameFunction(standInFrame);
}

}  // namespace

void installStandInMapScreen() { installFrameFunction(enterStandIn); }

// --- what the cell window needs of the map screen and its brush ------------

MapBrush& mapBrush() { return gBrush; }
int mapBrushColumns() { return gBrush.width >= 16 ? gBrush.width / 16 : 1; }
int mapBrushRows() { return gBrush.height >= 16 ? gBrush.height / 16 : 1; }

void clearMapBrush() {
    gBrush = MapBrush{};
    gBrush.width = gBrush.height = 16;
    clearBrushPlane();
}

void resetMapBrush() {
    clearMapBrush();
    resetCellWindowFrame();
}

void drawBrushEntry(const MapSquare& entry, int j, int i) {
    if (entry.cell >= kCellCount) return;
    const Cell& cell = documents().cellSet.cells[entry.cell];
    for (int k = 0; k < kCellEntryCount; ++k) {
        const int q = k % 4;
        drawCharEntry(surfaceSet().brushPlane, cell.entries[k], 16 * j + 8 * (q % 2), 16 * i + 8 * (q / 2), 8,
                      false);
    }
}

void drawWindowToggleButton(bool pressed) {
    drawChromeCell(surfaceSet().layerSurfaces[LayerUi], 0, pressed ? 1 : 0, 576, 16);
}

}  // namespace bf
