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

constexpr int kToolSlots[] = {5, 6, 9, 10, 11, 13};

const ToolScreen kCellToolScreen{cellHotSpot, kHotToolbarFirst, drawToolbarSlot, showCharPaneFrame,
                                 startCellThumbDrag, startCellToolChild};

}  // namespace

const ToolScreen& cellToolScreen() { return kCellToolScreen; }

// Slots without a tool hold buttons: the screen switch, save, open, clear,
// undo, the two mirroring toggles and the grid.
const ScreenTool* cellToolForSlot(int slot) {
    switch (slot) {
        case 5: return &cellCopyTool();
        case 6: return &eraserTool();
        case 9: return &attributeTool();
        case 10: return &paletteTool();
        case 11: return &extAttributeTool();
        case 13: return &cellSettingsTool();
        default: return nullptr;
    }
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
    for (int slot : kToolSlots) {
        const ScreenTool* tool = cellToolForSlot(slot);
        if (tool && tool->drawOverlay) tool->drawOverlay();
    }
}

void resetCellTools() { resetValueTools(); }

bool cellToolsDim(int cellNo, int entry) {
    for (int slot : kToolSlots) {
        const ScreenTool* tool = cellToolForSlot(slot);
        if (tool && tool->dims && tool->dims(cellNo, entry)) return true;
    }
    return false;
}

}  // namespace bf
