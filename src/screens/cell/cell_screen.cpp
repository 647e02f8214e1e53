// The cell edit screen: entering it, its fixed layout, its display objects,
// the redraw after lost surfaces, the cell undo and the views the commands
// and loaders refresh.
#include "screens/cell/cell_screen.h"
#include "screens/screen_kit/history_keys.h"
#include "screens/screen_kit/history_window.h"

#include "document/commands.h"
#include "document/documents.h"
#include "document/system_file.h"
#include "render/display_list.h"
#include "render/display_list_templates.h"
#include "render/draw.h"
#include "render/grid.h"
#include "render/surface_set.h"
#include "screens/cell/brush.h"
#include "screens/screen_kit/screen_glue.h"
#include "screens/cell/cell_pane.h"
#include "screens/cell/cell_tools.h"
#include "screens/cell/cell_toolbar.h"
#include "screens/cell/char_pane.h"
#include "screens/screen_kit/file_name_field.h"
#include "screens/cell/pane_scrolls.h"
#include "shell/mode_flags.h"
#include "shell/shell_state.h"
#include "shell/tasks.h"

namespace bf {
namespace {

// Holds the first visible row of each pane; enterCellScreen zeroes both rows, resetCellScreenState
// replaces the whole value, and drawPickedCharFromFrame reads charScroll.
CellScreenState gCellScreen{};

// Toolbar slot -> icon of the toolbar strip.
constexpr std::uint8_t kToolbarIcons[14] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 17, 13, 15};

// The fixed texts of the layout, in the bitmap font.
struct LayoutText {
    const char* text;
    int x, y;
};
// drawCellScreenLayout draws these in order, each at size 16 in the outlined style; the three
// status labels at y = 16 land on the black strips drawn just before them.
constexpr LayoutText kLayoutTexts[] = {
    {"CELL EDITOR", 24, 0},  // the screen's title
    {"CHAR", 48, 16},        // picked char number
    {"CELL", 352, 16},       // hovered cell and quarter
    {"CHAR", 448, 16},       // char in the hovered quarter
    {"CELL", 528, 16},       // the cell bank button
    {"BNK", 560, 16},
};

// Source rows of the layer buttons in the text-button bitmap: ALL, BG0, BG1.
constexpr int kLayerButtonRows[3] = {16, 160, 176};

// Shortcut to one of the shared layer surfaces, indexed by a layer such as LayerUi or
// LayerOverlay.
Surface& plane(int layer) { return surfaceSet().layerSurfaces[layer]; }

// A scroll strip at pixel column x: the up arrow at y = 40, the track counted in 8-pixel units
// (312 gives column 39), and the down arrow at y = 440; styles 0 and 2 are the unpressed arrows.
void drawScrollStrip(int x) {
    Surface& ui = plane(LayerUi);
    drawArrowButton(ui, x, 40, 0);
    drawScrollTrack(ui, x / 8, 7, 23, false);  // 24 pieces from y = 56 to 439
    drawArrowButton(ui, x, 440, 2);
}

// The 16x16 square is cleared to the transparent key before the chrome cell is drawn: cell 7 for
// the full bank, 6 otherwise, in row 1 when pressed.
void drawBankButton(int x, std::uint8_t bank, bool pressed) {
    Surface& ui = plane(LayerUi);
    fillRect(ui, transparentKey, x, 16, 16, 16);
    drawChromeCell(ui, bank == kFullBank ? 7 : 6, pressed ? 1 : 0, x, 16);  // F or P
}

// Each object's id is kept in namedObjects under its CellObjectSlot, so hit tests and frame code
// find it by slot; this must run after resetDisplayList. The char frame starts visible around the
// first char at (48,40), edges at 40/54 and 48/62; the brush preview, cell frame and palette chart
// start hidden at the origin.
void createObjects() {
    DisplayList& list = displayList();
    auto add = [&](int slot, const DisplayObject& templ, int x, int y, bool hidden) {
        list.namedObjects[slot] = addObject(templ, static_cast<std::int16_t>(x),
                                            static_cast<std::int16_t>(y), hidden);
    };
    add(kObjCharThumb, templates::kScrollThumb, 312, 56, false);
    add(kObjCellThumb, templates::kScrollThumb, 616, 56, false);
    add(kObjCharFrameTop, templates::kEdgeHorizontal, 48, 40, false);
    add(kObjCharFrameBottom, templates::kEdgeHorizontal, 48, 54, false);
    add(kObjCharFrameLeft, templates::kEdgeVertical, 48, 40, false);
    add(kObjCharFrameRight, templates::kEdgeVertical, 62, 40, false);
    add(kObjBrushPreview, templates::kBrushPane, 0, 0, true);
    add(kObjCellFrameTop, templates::kEdgeHorizontal, 0, 0, true);
    add(kObjCellFrameBottom, templates::kEdgeHorizontal, 0, 0, true);
    add(kObjCellFrameLeft, templates::kEdgeVertical, 0, 0, true);
    add(kObjCellFrameRight, templates::kEdgeVertical, 0, 0, true);
    add(kObjPaletteChart, templates::kHexGrid, 48, 200, true);
}

// --- the views the commands and loaders refresh -------------------------

// The hooks are wired once for the whole run; they draw only while this
// screen is the one showing.
bool showing() { return currentScreenNumber() == kCellScreen; }

// Called after cells are loaded; it redraws nothing while another screen shows.
void refreshCellViews() {
    if (!showing()) return;
    drawCellPane();
    drawCellToolOverlays();
    drawCellFileNameField();
}

// The brush keeps its char numbers; its picture shows the new chars too.
void charsLoaded() {
    if (!showing()) return;
    drawCharPane();
    drawBrush();
    drawCellPane();
    drawCellToolOverlays();
    drawCharFileNameField();
}

// The layer mode returns to ALL even while another screen shows; the redraw happens only on this
// screen, and the char pane and brush are redrawn only when the chars were cleared too.
void cellScreenCleared(bool charsCleared) {
    layerMode() = kLayerModeAll;
    if (!showing()) return;
    if (charsCleared) {
        drawCharFileNameField();
        drawCharPane();
        drawBrush();
    }
    drawCellFileNameField();
    drawLayerButtons();
    drawCellPane();
    drawCellToolOverlays();
}

void cellsSaved() {
    if (showing()) drawCellFileNameField();
}

void drawPickedCharFromFrame() {
    const SelectionRect frame = charPaneFrameRect();
    // Char number from the frame's top-left: column and row in 16-pixel chars, 16 chars a row,
    // plus scrolled rows and the bank base. For example, a frame at (80,72) with charScroll 2 and
    // base 0 gives 2 + 16*2 + 32 = 66.
    showCharNumber((frame.x - 48) / 16 + 16 * ((frame.y - 40) / 16) + 16 * gCellScreen.charScroll +
                   charBankView().base);
    // Brush size in chars from the frame's pixel size: 48x32 gives 3 x 2.
    showBrushSize(frame.width / 16, frame.height / 16);
}

}  // namespace

CellScreenState& cellScreen() { return gCellScreen; }

// Besides the scroll rows, the brush records and the tools' own state also go back to start-up.
void resetCellScreenState() {
    gCellScreen = CellScreenState{};
    clearBrushRecords();
    resetCellTools();
}

void drawToolbarSlot(int slot, bool pressed) {
    // Slots outside 0..13 are ignored; slot k's 32x32 square at y = 32 + 32k is cleared, then
    // filled with its icon from kToolbarIcons (slot 10 draws icon 14 at y = 352).
    if (slot < 0 || slot >= 14) return;
    fillRect(plane(LayerUi), transparentKey, 0, 32 + 32 * slot, 32, 32);
    drawToolbarIcon(kToolbarIcons[slot], pressed ? 1 : 0, LayerUi, slot);
}

void drawCharBankButton(bool pressed) { drawBankButton(288, documents().charBank, pressed); }
void drawCellBankButton(bool pressed) { drawBankButton(592, documents().cellBank, pressed); }

void drawLayerButtonPressed(int which) {
    // Only 0..2 are drawn; the pressed picture is the button's row taken from column 32 of the
    // text-button bitmap, placed at x = 512 + 32*which, y = 464.
    if (which < 0 || which > 2) return;
    blit(surfaceSet().imageAssets[AssetTextButtons], 32, kLayerButtonRows[which], 32, 16, plane(LayerUi),
         512 + 32 * which, 464, 32, 16);
}

void drawLayerButtons() {
    for (int which = 0; which < 3; ++which) {
        // The button matching layerMode comes from the pressed column 32, the others from column
        // 0.
        const bool pressed = which == layerMode();
        blit(surfaceSet().imageAssets[AssetTextButtons], pressed ? 32 : 0, kLayerButtonRows[which], 32, 16,
             plane(LayerUi), 512 + 32 * which, 464, 32, 16);
    }
}

void drawCharFileNameField() {
    // The name shown follows the current char bank: the full or the part char file from the system
    // configuration.
    const SystemConfig& config = systemConfig();
    drawFileNameField(plane(LayerOverlay),
                      documents().charBank == kFullBank ? config.fullCharFile : config.partCharFile, 22, 2, 14);
}

void drawCellFileNameField() {
    const SystemConfig& config = systemConfig();
    drawFileNameField(plane(LayerOverlay),
                      documents().cellBank == kFullBank ? config.fullCellFile : config.partCellFile, 19, 0, 30);
}

void showCharPaneFrame(bool shown) {
    // Relies on the four char-frame slots being consecutive, 2 through 5; an id that finds no
    // object is skipped.
    for (int slot = kObjCharFrameTop; slot <= kObjCharFrameRight; ++slot) {
        if (DisplayObject* edge = objectById(displayList().namedObjects[slot])) edge->hidden = shown ? 0 : 1;
    }
}

void drawCellScreenLayout() {
    Surface& ui = plane(LayerUi);
    fillRect(ui, 0x000000, 48, 16, 240, 16);   // black strips behind the status line
    fillRect(ui, 0x000000, 352, 16, 240, 16);
    for (const LayoutText& text : kLayoutTexts) drawText(ui, text.text, text.x, text.y, 16, StyleOutlined);
    drawChromeCell(plane(LayerOverlay), 2, 0, 624, 0);  // the close corner
    drawCharBankButton(false);
    drawCellBankButton(false);
    drawPanelFrame(6, 5, 32, 52);   // char pane, 256x416 at (48,40)
    drawPanelFrame(44, 5, 32, 52);  // cell pane, 256x416 at (352,40)
    drawScrollStrip(312);
    drawScrollStrip(616);
    drawLayerButtons();
    for (int slot = 0; slot < 14; ++slot) drawToolbarSlotAsMode(slot);
    drawCellScreenGrid();
}

// Order matters: the tasks, display list and mode flags are reset before the layers are cleared
// and the objects created, the brush is reset before the panes are drawn, and the toolbar task,
// redraw and frame functions come last.
void enterCellScreen() {
    resetAllTasks();
    resetDisplayList();
    resetModeFlags();
    setCurrentScreenNumber(kCellScreen);
    gCellScreen.charScroll = 0;
    gCellScreen.cellScroll = 0;
    clearAllLayers();
    drawCellScreenLayout();
    createObjects();
    resetBrush();
    drawCharPane();
    drawCellPane();
    drawCharFileNameField();
    drawCellFileNameField();
    addTask(cellToolbarTask, 0);
    installRedrawFunction(redrawCellScreen);
    installFrameFunction(cellScreenFrame);
}

namespace {
// The history moved the cells: what their undo redraws.
void cellHistoryMoved() {
    // Nothing is redrawn while another screen shows.
    if (shell().currentScreen != kCellScreen) return;
    drawCellPane();
    drawCellToolOverlays();
}
}  // namespace

void cellScreenFrame() {
    // The history window runs only in a frame where the history keys did nothing; tasks then run,
    // and the screen is composed last.
    if (!runHistoryKeys(HistoryDoc::Cells)) runHistoryWindow(HistoryDoc::Cells);
    runTasks();
    composeScreen();
}

// Rebuilds every layer without touching the display list; the status values come from the char
// frame as it stands, and a tool redraws only while its mode bit is on.
void redrawCellScreen() {
    clearAllLayers();
    drawCellScreenLayout();
    drawCharPane();
    drawCellPane();
    drawPickedCharFromFrame();
    drawBrush();
    for (int slot = 0; slot < 14; ++slot) {
        const ScreenTool* tool = cellToolForSlot(slot);
        if (tool && testModeFlags(tool->modeBit) && tool->redraw) tool->redraw();
    }
    drawCharFileNameField();
    drawCellFileNameField();
}

void cellUndoSwap() {
    Documents& docs = documents();
    // Swaps every cell with its undo copy, so a second call restores the first state; the modified
    // flags and history steps are left to undoCells.
    for (int c = 0; c < kCellCount; ++c) {
        const Cell kept = docs.cellSet.cells[c];
        docs.cellSet.cells[c] = docs.cellUndo.cells[c];
        docs.cellUndo.cells[c] = kept;
    }
    drawCellPane();
}

// Adds each entry to its hook list once per call; the reset hooks also clear the history window.
void wireCellScreen() {
    editorWiring().resetScreens.add(resetCellScreenState);
    editorWiring().resetScreens.add(resetHistoryWindow);
    historyMovedHooks().add(cellHistoryMoved);
    CommandHooks& commands = commandHooks();
    commands.charsLoaded.add(charsLoaded);
    commands.cellScreenCleared.add(cellScreenCleared);
    DocumentHooks& docs = documentHooks();
    docs.cellsLoaded.add(refreshCellViews);
    docs.cellsSaved.add(cellsSaved);
}

}  // namespace bf
