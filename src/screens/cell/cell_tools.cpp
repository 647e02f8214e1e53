// The tool table of the cell edit screen and the pieces that its tools share.
#include "screens/cell/cell_tools.h"

#include "document/documents.h"
#include "document/edit_history.h"
#include "document/system_file.h"
#include "render/controls.h"
#include "render/display_list.h"
#include "screens/screen_kit/screen_glue.h"
#include "screens/cell/cell_hot_spots.h"
#include "screens/cell/cell_screen.h"
#include "screens/cell/cell_toolbar.h"
#include "screens/cell/pane_scrolls.h"
#include "shell/mode_flags.h"
#include "screens/cell/settings_tool.h"
#include "screens/cell/tool_copy.h"
#include "screens/cell/tool_eraser.h"
#include "screens/cell/tool_values.h"

namespace bf {
namespace {

const ToolScreen kCellToolScreen{cellHotSpot, kHotToolbarFirst, drawToolbarSlot, showCharPaneFrame,
                                 startCellThumbDrag, startCellToolChild};

// Slot by slot; a slot without a tool is a plain button with its icon.
constexpr ToolbarTable kCellToolbar{{
    {.buttonIcon = 0},                               // 0 the map edit screen
    {.buttonIcon = 1},                               // 1 save
    {.buttonIcon = 2},                               // 2 open
    {.buttonIcon = 3},                               // 3 clear
    {.buttonIcon = 4},                               // 4 undo
    {.tool = &kCellCopyTool},                        // 5
    {.tool = &kCellEraserTool},                      // 6
    {.buttonIcon = 7},                               // 7 mirror left-right
    {.buttonIcon = 8},                               // 8 mirror top-bottom
    {.tool = &kValueTools[kAttributeTool]},          // 9
    {.tool = &kValueTools[kPaletteTool]},            // 10
    {.tool = &kValueTools[kExtAttributeTool]},       // 11
    {.buttonIcon = 13},                              // 12 the grid
    {.tool = &kCellSettingsTool},                    // 13
}};

}  // namespace

const ToolScreen& cellToolScreen() { return kCellToolScreen; }
const ToolbarTable& cellToolbar() { return kCellToolbar; }

const ScreenTool* cellToolForSlot(int slot) {
    if (slot < 0 || slot >= kToolbarSlots) return nullptr;
    return kCellToolbar[static_cast<std::size_t>(slot)].tool;
}

bool startCellThumbDrag(int slot) {
    const std::uint16_t hit = hitTest();
    if (hit == kNoObject || hit != displayList().namedObjects[kObjCellThumb]) return false;
    const std::uint8_t child = spawnChild(slot);
    if (child == kNoFreeSlot) return true;  // no room for the drag: the press is ignored
    beginThumbDrag(child, cellPaneScroll());
    swapCallback(child, cellThumbDragTask);
    return true;
}

bool startCellToolChild(int slot, std::uint8_t code) { return startCellButton(slot, code, true); }

void undoCells() {
    // The exchange changes the cells as much as the edit it takes back: after a
    // save, an undo (or its redo) is unsaved work, so each bank whose cells
    // differ from the undo copy is marked for the exit's question.
    // The swap is a step of the edit history of its own.
    Documents& docs = documents();
    const int full = systemConfig().fullCellSize;
    for (int c = 0; c < kCellCount; ++c) {
        if (sameCellContent(docs.cellSet.cells[c], docs.cellUndo.cells[c])) continue;
        (c < full ? docs.fullCellsModified : docs.partCellsModified) = true;
    }
    historyBeforeSwap(HistoryDoc::Cells);
    cellUndoSwap();
    historyAfterSwap(HistoryDoc::Cells);
    drawCellToolOverlays();
}

bool runCellClassicUndo() {
    InputState& in = input();
    if (!classicModeOn() || !in.rightHeld) return false;
    in.rightHeld = 0;
    undoCells();
    return true;
}

void drawCellToolOverlays() {
    for (const ToolbarSlot& entry : kCellToolbar)
        if (entry.tool && entry.tool->drawOverlay) entry.tool->drawOverlay();
}

void resetCellTools() { resetValueTools(); }

bool cellToolsDim(int cellNo, int entry) {
    for (const ToolbarSlot& slot : kCellToolbar)
        if (slot.tool && slot.tool->dims && slot.tool->dims(cellNo, entry)) return true;
    return false;
}

}  // namespace bf
