// The map edit screen: entering it, its fixed layout, its display objects, the
// status line and the redraw after lost surfaces. The toolbar dispatcher and
// the buttons are map_toolbar.cpp; the tools are units of their own.
#include "screens/map/map_screen.h"

#include "document/commands.h"
#include "document/documents.h"
#include "document/system_file.h"
#include "render/display_list.h"
#include "render/display_list_templates.h"
#include "render/draw.h"
#include "render/surface_set.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/cell_change/map_cell_change.h"
#include "screens/map/tools/map_height_move.h"
#include "screens/map/layout/map_hot_spots.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/tools/map_tools.h"
#include "screens/map/view/map_view.h"
#include "screens/map/tools/map_walk_preview.h"
#include "screens/map/view/map_conflicts.h"
#include "screens/screen_kit/file_name_field.h"
#include "screens/screen_kit/history_keys.h"
#include "screens/screen_kit/history_window.h"
#include "screens/screen_kit/screen_glue.h"
#include "screens/screen_kit/shared_view.h"
#include "shell/mode_flags.h"
#include "shell/shell_state.h"
#include "shell/tasks.h"

namespace bf {
namespace {

// Toolbar slot -> icon of the toolbar strip.
constexpr std::uint8_t kToolbarIcons[14] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 9, 12, 16, 13, 15};

struct LayoutText {
    const char* text;
    int x, y;
};

// The screen's title; the status line's captions (the numbers that follow
// them: column at 192, row at 232, cell at 312, attribute at 392, the zoom's
// scale at 480).
constexpr LayoutText kTitle{"MAP EDITOR", 24, 0};
constexpr LayoutText kStatusLabels[] = {
    {"MAP", 48, 16}, {"VIEW", 80, 16}, {":", 112, 16}, {"SQR", 120, 16}, {"XY", 160, 16},
    {"CELL:", 272, 16}, {"ATTR:", 352, 16}, {"SCALE1", 424, 16},
};
// Slashes have no character in the text drawing: between column and row, and
// in the scale "1/8".
constexpr int kStatusSlashes[] = {224, 472};

Surface& plane(int layer) { return surfaceSet().layerSurfaces[layer]; }

// The sunken frame around the view (68 x 52 pieces from (48,40)), its top
// edge again on the overlay plane so that nothing drawn on the view's planes
// covers it.
void drawViewFrame() {
    drawPanelFrame(6, 5, 68, 52);
    drawPanelTopEdge(plane(LayerOverlay), 6, 4, 68);
}

void drawScrollBars() {
    Surface& ui = plane(LayerUi);
    drawArrowButton(ui, 600, 40, 0);
    drawArrowButton(ui, 600, 440, 2);
    drawArrowButton(ui, 48, 464, 4);
    drawArrowButton(ui, 576, 464, 6);
    drawScrollTrack(ui, 75, 7, 23, false);  // top piece at y = 56, bottom piece at y = 424
    drawScrollTrack(ui, 8, 58, 31, true);   // left piece at x = 64, right piece at x = 560
}

void drawFixedLayout() {
    Surface& ui = plane(LayerUi);
    drawText(ui, kTitle.text, kTitle.x, kTitle.y, 16, StyleOutlined);
    drawChromeCell(plane(LayerOverlay), 2, 0, 624, 0);  // the close corner
    drawViewFrame();
    for (int slot = 0; slot < 14; ++slot) drawMapToolbarSlot(slot, false);
    drawScrollBars();
    drawMapLayerButtons();
    drawMapGrid();
}

void drawStatusLabels() {
    Surface& overlay = plane(LayerOverlay);
    fillRect(overlay, 0x000000, 48, 16, 456, 16);
    for (const LayoutText& label : kStatusLabels)
        drawText(overlay, label.text, label.x, label.y, 16, StyleOutlined);
    for (int x : kStatusSlashes) drawGlyph(overlay, GlyphSlash, x, 16, StyleOutlined);
}

void createObjects() {
    DisplayList& list = displayList();
    auto add = [&](int slot, const DisplayObject& templ, int x, int y, bool hidden) {
        list.namedObjects[slot] = addObject(templ, static_cast<std::int16_t>(x),
                                            static_cast<std::int16_t>(y), hidden);
    };
    DisplayObject brushPreview = templates::kBrushPane;   // layer 1, in front of the BG1 plane
    DisplayObject boxPreview = templates::kBrushPane;
    boxPreview.layer = 0;
    boxPreview.order = 8;
    DisplayObject cursorEdgeH = templates::kEdgeHorizontal;
    DisplayObject cursorEdgeV = templates::kEdgeVertical;
    cursorEdgeH.order = cursorEdgeV.order = 12;
    add(kMapObjVerticalThumb, templates::kScrollThumb, 600, 56, false);
    add(kMapObjHorizontalThumb, templates::kScrollThumb, 64, 464, false);
    add(kMapObjCellWindow, templates::kCellWindow, 432, 40, false);
    add(kMapObjCellWindowThumb, templates::kScrollThumb, 568, 76, false);
    add(kMapObjCellFrameTop, templates::kEdgeHorizontal, 436, 60, false);
    add(kMapObjCellFrameBottom, templates::kEdgeHorizontal, 436, 74, false);
    add(kMapObjCellFrameLeft, templates::kEdgeVertical, 436, 60, false);
    add(kMapObjCellFrameRight, templates::kEdgeVertical, 450, 60, false);
    add(kMapObjCursorTop, cursorEdgeH, 0, 0, true);
    add(kMapObjCursorBottom, cursorEdgeH, 0, 0, true);
    add(kMapObjCursorLeft, cursorEdgeV, 0, 0, true);
    add(kMapObjCursorRight, cursorEdgeV, 0, 0, true);
    add(kMapObjBrushPreview, brushPreview, 0, 0, true);
    add(kMapObjBoxFrameTop, templates::kEdgeHorizontal, 0, 0, true);
    add(kMapObjBoxFrameBottom, templates::kEdgeHorizontal, 0, 0, true);
    add(kMapObjBoxFrameLeft, templates::kEdgeVertical, 0, 0, true);
    add(kMapObjBoxFrameRight, templates::kEdgeVertical, 0, 0, true);
    add(kMapObjBoxBrushPreview, boxPreview, 0, 0, true);
    add(kMapObjHeightMoveWindow, templates::kHeightMovePanel, 0, 0, true);
    // The event editor and the cell change tool make their windows when they open.
    for (int slot : {kMapObjEventWindow, kMapObjOptionList, kMapObjTextBox, kMapObjCellChangeWindow})
        list.namedObjects[slot] = kNoObject;
}

// --- the views the commands and loaders refresh -------------------------
// Wired once for the whole run; they draw only while this screen shows.

bool showing() { return currentScreenNumber() != kCellScreen; }

// The view's cell pictures check their chars, palettes and cells themselves.
void charsOrCellsChanged() {
    if (!showing()) return;
    drawCellWindow();
    refreshMapView();
}

// The history moved the map or the events: the view with its markers and
// numbers, the area fields.
void mapHistoryMoved() {
    if (!showing()) return;
    refreshMapView();
    drawCellWindow();
}

// A loaded map shows all its layers.
void mapLoaded() {
    layerMode() = kLayerModeAll;
    if (!showing()) return;
    drawMapLayerButtons();
    resetMapView();
    drawMapFileNameField();
    drawCellWindow();   // the out-range box and the area fields of the loaded map
}

void mapSaved() {
    if (showing()) drawMapFileNameField();
}

void mapCleared() {
    layerMode() = kLayerModeAll;
    if (!showing()) return;
    drawMapFileNameField();
    drawMapLayerButtons();
    drawCellWindow();
    resetMapView();
}

}  // namespace

void drawMapToolbarSlot(int slot, bool pressed) {
    if (slot < 0 || slot >= 14) return;
    fillRect(plane(LayerUi), transparentKey, 0, 32 + 32 * slot, 32, 32);
    drawToolbarIcon(kToolbarIcons[slot], pressed ? 1 : 0, LayerUi, slot);
}

void drawMapLayerButtons() {
    Surface& ui = plane(LayerUi);
    for (int b = 0; b < 3; ++b) {
        const bool pressed = b == layerMode();
        fillRect(ui, transparentKey, 504 + 24 * b, 16, 24, 16);
        blit(surfaceSet().imageAssets[AssetTextButtons], pressed ? 24 : 0, 80 + 16 * b, 24, 16, ui,
             504 + 24 * b, 16, 24, 16);
    }
}

void drawWindowToggleButton(bool pressed) {
    Surface& ui = plane(LayerUi);
    fillRect(ui, transparentKey, 576, 16, 16, 16);
    drawChromeCell(ui, 0, pressed ? 1 : 0, 576, 16);
}

void drawMapFileNameField() { drawFileNameField(plane(LayerOverlay), systemConfig().mapFile, 18, 0, 30); }

void mapStatusTask(int) {
    Surface& overlay = plane(LayerOverlay);
    fillRect(overlay, 0x000000, 192, 16, 32, 16);
    fillRect(overlay, 0x000000, 232, 16, 32, 16);
    fillRect(overlay, 0x000000, 312, 16, 32, 16);
    fillRect(overlay, 0x000000, 392, 16, 24, 16);
    fillRect(overlay, 0x000000, 480, 16, 8, 16);
    const InputState& in = input();
    const MapViewState& view = mapView();
    if (mapHotSpotAt(in.mouseX, in.mouseY) == kMapHotView) {
        const int p = mapCellSize(view.zoomShift);
        const int x = view.scrollX + (in.mouseX - kMapViewX) / p;
        const int y = view.scrollY + (in.mouseY - kMapViewY) / p;
        drawNumber(overlay, static_cast<std::uint16_t>(x), 4, 192, 16, StyleOutlined, NumberBlanks);
        drawNumber(overlay, static_cast<std::uint16_t>(y), 4, 232, 16, StyleOutlined, NumberBlanks);
        drawNumber(overlay, mapCellAt(x, y), 4, 312, 16, StyleOutlined, NumberBlanks);
        drawNumber(overlay, mapAttributeAt(x, y), 3, 392, 16, StyleOutlined, NumberBlanks | NumberHex);
    } else {
        static constexpr std::uint8_t kFour[] = {GlyphMinus, GlyphMinus, GlyphMinus, GlyphMinus, GlyphEnd};
        static constexpr std::uint8_t kThree[] = {GlyphMinus, GlyphMinus, GlyphMinus, GlyphEnd};
        drawCodeString(overlay, kFour, 192, 16, StyleOutlined);
        drawCodeString(overlay, kFour, 232, 16, StyleOutlined);
        drawCodeString(overlay, kFour, 312, 16, StyleOutlined);
        drawCodeString(overlay, kThree, 392, 16, StyleOutlined);
    }
    drawNumber(overlay, static_cast<std::uint16_t>(1 << view.zoomShift), 1, 480, 16, StyleOutlined,
               NumberBlanks);
}

void enterMapScreen() {
    resetAllTasks();
    resetDisplayList();
    resetModeFlags();
    setCurrentScreenNumber(kMapScreen);
    mapView().scrollX = 0;
    mapView().scrollY = 0;
    resetCellWindowState();  // the list at row 0, the window folded
    clearAllLayers();
    drawFixedLayout();
    drawWindowToggleButton(true);
    createObjects();
    drawCellWindow();
    refreshMapView();
    resetMapBrush();
    drawStatusLabels();
    drawMapFileNameField();
    drawMapConflictStatus();
    addTask(mapToolbarTask, 0);
    addTask(mapStatusTask, 8);
    addTask(mapConflictTask, 1);
    installRedrawFunction(redrawMapScreen);
    installFrameFunction(mapScreenFrame);
}

void mapScreenFrame() {
    if (!runHistoryKeys(mapScreenDocument())) runHistoryWindow(mapScreenDocument());
    runTasks();
    composeScreen();
}

void redrawMapScreen() {
    clearAllLayers();
    drawFixedLayout();
    drawWindowToggleButton(cellWindowShown());
    drawCellWindow();
    refreshMapView();
    drawStatusLabels();
    for (int slot = 0; slot < 14; ++slot) {
        const ScreenTool* tool = mapToolForSlot(slot);
        if (!tool || !testModeFlags(tool->modeBit)) continue;
        drawMapToolbarSlot(slot, true);
        if (tool->redraw) tool->redraw();
    }
    drawMapFileNameField();
    drawMapConflictStatus();
}

void wireMapScreen() {
    resetMapOverlays();
    editorWiring().resetScreens.add(resetMapScreenState);
    CommandHooks& commands = commandHooks();
    commands.charsLoaded.add(charsOrCellsChanged);
    commands.mapCleared.add(mapCleared);
    DocumentHooks& docs = documentHooks();
    docs.cellsLoaded.add(charsOrCellsChanged);
    docs.mapLoaded.add(mapLoaded);
    docs.mapSaved.add(mapSaved);
    historyMovedHooks().add(mapHistoryMoved);
    wireHeightMoveTool();
    wireWalkPreview();
    wireCellChangeTool();
    wireMapConflicts();   // after the screen's own load hook: the view is reset first
}

void resetMapScreenState() {
    resetMapViewState();
    resetCellWindowState();
    clearMapBrushRecords();
    resetCellChangeState();
}

}  // namespace bf
