// The height and move tool: switching it on and off, its task (keys, presses
// on the view, the window), outlining and writing, the digits over the view
// and the dimming rule. The window's own parts are map_height_move_window.cpp.
#include "screens/map/tools/map_height_move.h"

#include <algorithm>

#include "document/documents.h"
#include "document/edit_history.h"
#include "render/controls.h"
#include "render/display_list.h"
#include "render/draw.h"
#include "render/surface_set.h"
#include "screens/map/cell_window/cell_window.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/layout/map_hot_spots.h"
#include "screens/map/layout/map_objects.h"
#include "screens/map/map_screen.h"
#include "screens/map/tools/map_tools.h"
#include "screens/map/view/map_view.h"
#include "screens/screen_kit/screen_glue.h"
#include "shell/mode_flags.h"
#include "shell/shell_state.h"
#include "shell/tasks.h"

namespace bf {
namespace {

HeightMoveState gState{};

// The tool works on whole squares at zoom 0.
constexpr int kSquare = 16;
constexpr int kDigitOffset = 8;   // a digit sits in the square's lower-right quarter

void switchOn(int slot);
void cleanUp();
void redraw();

const ScreenTool kMapHeightMoveTool{
    .screen = &mapToolScreen(),
    .modeBit = mode::kMapHeightMove,
    .slot = 9,
    .icon = 9,
    .click = mapHeightMoveClick,
    .task = mapHeightMoveTask,
    .prepare = switchOn,
    .cleanUp = cleanUp,
    .redraw = redraw,
    .drawOverlay = drawHeightMoveNumbers,
    .keepsOn = kMapSharedControls | hotSpotSet({kMapHotUndo, kMapHotWindowToggle}),
    .ownArea = hotSpotSet({kMapHotView}),
    .windowShown = heightMoveWindowShown,
    .showWindow = showHeightMoveWindow,
};

bool toolOn() { return testModeFlags(mode::kMapHeightMove); }

DisplayObject* named(int slot) { return objectById(displayList().namedObjects[slot]); }

// The map cursor frame shows the selection while the tool is on; the brush's
// picture does not show.
void showSelectionFrame() {
    for (int slot = kMapObjCursorTop; slot <= kMapObjCursorRight; ++slot)
        if (DisplayObject* edge = named(slot)) edge->hidden = 0;
    if (DisplayObject* preview = named(kMapObjBrushPreview)) preview->hidden = 1;
}

void switchOn(int) {
    placeHeightMoveWindow(kHeightMoveWindowX, kHeightMoveWindowY);
    showHeightMoveWindow(cellWindowShown());
    showCellWindowGroup(false);
    // The brush keeps its squares; only its size becomes one square.
    mapBrush().width = mapBrush().height = kSquare;
    mapView().zoomShift = 0;   // the scroll position and the thumbs stay
    startSelection(mapCursorFrame(), kMapViewX, kMapViewY, kSquare, kSquare);
    showSelectionFrame();
    gState = HeightMoveState{};
    drawHeightMoveControls();
    refreshMapView();
}

void cleanUp() {
    resetMapBrush();
    gState = HeightMoveState{};
    drawMapGrid();   // the digits go
    showCellWindowGroup(heightMoveWindowShown());
    showHeightMoveWindow(false);
    refreshMapView();
}

void redraw() {
    drawHeightMoveControls();
    drawHeightMoveNumbers();
    drawWindowToggleButton(heightMoveWindowShown());
}

bool insideGrid(int column, int row) { return column >= 0 && column < kMapSize && row >= 0 && row < kMapSize; }

// Writes the value into every square the frame outlines, then redraws them.
void writeOutline(const SelectionRect& r) {
    const MapViewState& view = mapView();
    const int fx = (r.x - kMapViewX) / kSquare, fy = (r.y - kMapViewY) / kSquare;
    const int fw = r.width / kSquare, fh = r.height / kSquare;
    MapData& map = documents().mapData;
    for (int i = 0; i < fh; ++i)
        for (int j = 0; j < fw; ++j) {
            const int column = view.scrollX + fx + j, row = view.scrollY + fy + i;
            if (insideGrid(column, row)) writeHeightMove(map.squares[row][column], gState);
        }
    redrawMapRegion(fx, fy, fw, fh);
}

void selectDragTask(int slot) {
    followSelection();
    if (!input().leftHeld) taskTable().slots[slot].callback = mapHeightMoveTask;
}

// A press on the view: inside the outlined squares (up to the right and bottom
// edge lines) it writes the value at once; elsewhere it outlines anew from
// the square under the press.
void pressOnView(int slot) {
    InputState& in = input();
    const int px = in.leftPressX, py = in.leftPressY;
    const SelectionRect r = selectionOutline();
    if (px >= r.x && px < r.x + r.width - 2 && py >= r.y && py < r.y + r.height - 2) {
        in.leftHeld = 0;
        snapshotMap(EditKind::HeightMove);
        writeOutline(r);
        drawHeightMoveNumbers();
        return;
    }
    const int x = kMapViewX + kSquare * ((px - kMapViewX) / kSquare);
    const int y = kMapViewY + kSquare * ((py - kMapViewY) / kSquare);
    startSelection(mapCursorFrame(), static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), kSquare,
                   kSquare);
    taskTable().slots[slot].callback = selectDragTask;
}

// The glyph of one hexadecimal digit, as the numbers of the font read: 10..15
// are the small letters a..f.
std::uint8_t hexGlyph(int digit) {
    return static_cast<std::uint8_t>(digit < 10 ? GlyphDigit0 + digit : GlyphSmallA + digit - 10);
}

}  // namespace

HeightMoveState& heightMoveState() { return gState; }
void resetHeightMoveState() { gState = HeightMoveState{}; }

const ScreenTool& mapHeightMoveTool() { return kMapHeightMoveTool; }

void mapHeightMoveClick(int slot) { runToolClick(slot, kMapHeightMoveTool); }

void mapHeightMoveTask(int slot) {
    const std::uint8_t code = mapHotSpot();
    if (classicUndo()) return;
    InputState& in = input();
    if (in.keyDown) {
        enterHeightMoveKey(gState, in.keyCode);
        in.keyDown = 0;
        drawHeightMoveValue();
        refreshMapView();   // the filter compares with the value
    }
    if (!in.leftHeld) return;
    if (routeHeightMoveWindowPress(slot)) return;
    // A press that began on the window and left it is the window's until it
    // ends: it neither writes on the map nor reaches another control.
    if (pressBeganOnHeightMoveWindow()) return;
    if (routeToolPress(slot, kMapHeightMoveTool, code) == ToolPress::Own) pressOnView(slot);
}

void wireHeightMoveTool() {
    addMapOverlay(drawHeightMoveNumbers);
    setMapDimFilter(heightMoveFilter);
    editorWiring().resetScreens.add(resetHeightMoveState);
}

// --- the rules -------------------------------------------------------------------

void enterHeightMoveKey(HeightMoveState& state, std::uint32_t keyCode) {
    if (state.kind == kEditHeight) {
        enterHexKey(state.value, keyCode, 1);
        return;
    }
    const std::uint16_t before = state.value;
    enterDecimalKey(state.value, keyCode, 1);
    if (state.value > 1) state.value = before;
}

void writeHeightMove(MapSquare& square, const HeightMoveState& state) {
    if (state.kind == kEditHeight) square.height = square.move ? 0 : static_cast<std::uint8_t>(state.value);
    else square.move = static_cast<std::uint8_t>(state.value);
}

bool heightMoveDims(const MapSquare& square, const HeightMoveState& state) {
    if (!state.filter) return state.kind == kEditHeight && square.move != 0;
    const int shown = state.kind == kEditHeight ? square.height : square.move;
    return shown != state.value;
}

// --- the view's side ---------------------------------------------------------------

bool heightMoveFilter(int column, int row) {
    if (!toolOn() || !insideGrid(column, row)) return false;
    return heightMoveDims(documents().mapData.squares[row][column], gState);
}

void drawHeightMoveNumbers() {
    if (!toolOn()) return;
    drawMapGrid();
    const MapViewState& view = mapView();
    const MapData& map = documents().mapData;
    // The squares in view that lie in the map area (and in the grid).
    const int left = std::max<int>(view.scrollX, map.areaX);
    const int top = std::max<int>(view.scrollY, map.areaY);
    const int right = std::min({view.scrollX + mapVisibleColumns(0), map.areaX + map.areaWidth, kMapSize});
    const int bottom = std::min({view.scrollY + mapVisibleRows(0), map.areaY + map.areaHeight, kMapSize});
    Surface& overlay = surfaceSet().layerSurfaces[LayerOverlay];
    const bool heights = gState.kind == kEditHeight;
    for (int row = top; row < bottom; ++row) {
        const int y = kMapViewY + kSquare * (row - view.scrollY) + kDigitOffset;
        for (int column = left; column < right; ++column) {
            const MapSquare& square = map.squares[row][column];
            const int digit = (heights ? square.height : square.move) & 0x0F;
            drawGlyph(overlay, hexGlyph(digit), kMapViewX + kSquare * (column - view.scrollX) + kDigitOffset, y,
                      StyleSmall);
        }
    }
}

}  // namespace bf
