// The tool registry of the cell edit screen and the pieces of the tool-mode
// pattern that every tool shares. A tool unit is picked up when its header
// exists; see cell_tools.h for the names.
#include "screens/cell/cell_tools.h"

#include "document/documents.h"
#include "document/system_file.h"
#include "render/controls.h"
#include "render/display_list.h"
#include "screens/cell/cell_glue.h"
#include "screens/cell/cell_hot_spots.h"
#include "screens/cell/cell_screen.h"
#include "screens/cell/cell_toolbar.h"
#include "screens/cell/pane_scroll.h"
#include "shell/mode_flags.h"

#if __has_include("screens/cell/tool_copy.h")
#include "screens/cell/tool_copy.h"
#define BF_HAVE_CELL_COPY_TOOL 1
#endif
#if __has_include("screens/cell/tool_eraser.h")
#include "screens/cell/tool_eraser.h"
#define BF_HAVE_ERASER_TOOL 1
#endif
#if __has_include("screens/cell/tool_values.h")
#include "screens/cell/tool_values.h"
#define BF_HAVE_VALUE_TOOLS 1
#endif
#if __has_include("shell/settings_window.h")
#include "shell/settings_window.h"
#define BF_HAVE_SETTINGS_WINDOW 1
#endif

namespace bf {
namespace {

constexpr int kToolSlots[] = {5, 6, 9, 10, 11, 13};

}  // namespace

const CellTool* cellToolForSlot(int slot) {
    switch (slot) {
#ifdef BF_HAVE_CELL_COPY_TOOL
        case 5: return &cellCopyTool();
#endif
#ifdef BF_HAVE_ERASER_TOOL
        case 6: return &eraserTool();
#endif
#ifdef BF_HAVE_VALUE_TOOLS
        case 9: return &attributeTool();
        case 10: return &paletteTool();
        case 11: return &extAttributeTool();
#endif
#ifdef BF_HAVE_SETTINGS_WINDOW
        case 13: return &cellSettingsTool();
#endif
        default: return nullptr;
    }
}

void switchCellToolOn(int slot, const CellTool& tool, TaskCallback toolTask) {
    setModeFlags(tool.modeBit);
    drawToolbarSlot(tool.slot, true);
    showCharPaneFrame(false);
    // Written straight in: savedCallback still names the dispatcher.
    taskTable().slots[slot].callback = toolTask;
}

void switchCellToolOff(int slot, const CellTool& tool) {
    clearModeFlags(tool.modeBit);
    drawToolbarSlot(tool.slot, false);
    showCharPaneFrame(true);
    restoreCallback(slot);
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

bool startCellToolChild(int slot, std::uint8_t code) {
    switch (code) {
        case kHotCellScrollUp: case kHotCellScrollDown: case kHotCellTrack:
        case kHotSave: case kHotOpen: case kHotUndo: case kHotMirrorH: case kHotMirrorV:
        case kHotGrid: case kHotCellBank: case kHotLayerAll: case kHotLayerBg0: case kHotLayerBg1:
            return startCellButton(slot, code, true);
        default:
            return false;
    }
}

namespace {

bool sameCell(const Cell& a, const Cell& b) {
    for (int e = 0; e < kCellEntryCount; ++e) {
        const CharEntry& x = a.entries[e];
        const CharEntry& y = b.entries[e];
        if (x.charNo != y.charNo || x.hFlip != y.hFlip || x.vFlip != y.vFlip || x.palette != y.palette)
            return false;
    }
    return a.attr == b.attr && a.move == b.move && a.ext == b.ext;
}

}  // namespace

void undoCells() {
    // The exchange changes the cells as much as the edit it takes back: after a
    // save, an undo (or its redo) is unsaved work, so each bank whose cells
    // differ from the undo copy is marked for the exit's question.
    Documents& docs = documents();
    const int full = systemConfig().fullCellSize;
    for (int c = 0; c < kCellCount; ++c) {
        if (sameCell(docs.cellSet.cells[c], docs.cellUndo.cells[c])) continue;
        (c < full ? docs.fullCellsModified : docs.partCellsModified) = true;
    }
    cellUndoSwap();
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
        const CellTool* tool = cellToolForSlot(slot);
        if (tool && tool->drawOverlay) tool->drawOverlay();
    }
}

void resetCellTools() {
#ifdef BF_HAVE_VALUE_TOOLS
    resetValueTools();
#endif
}

bool cellToolsDim(int cellNo, int entry) {
    for (int slot : kToolSlots) {
        const CellTool* tool = cellToolForSlot(slot);
        if (tool && tool->dims && tool->dims(cellNo, entry)) return true;
    }
    return false;
}

}  // namespace bf
