// The cell copy tool. A right drag outlines units of the pane and takes them,
// both layers at once, into the brush; a left drag stamps that brush back
// through the same stamp as the char brush. Only a brush taken in ALL mode
// carries the source cells' attribute values, tagged with the cell they came
// from, so that a stamp can tell a whole copied cell from a patchwork.
#include "screens/cell/tool_copy.h"

#include <algorithm>

#include "document/documents.h"
#include "document/edit_history.h"
#include "render/display_list.h"
#include "screens/cell/brush.h"
#include "screens/cell/cell_hot_spots.h"
#include "screens/cell/cell_pane.h"
#include "screens/cell/cell_screen.h"
#include "screens/cell/char_pane.h"
#include "screens/cell/pane_scrolls.h"
#include "screens/screen_kit/shared_view.h"
#include "shell/mode_flags.h"
#include "shell/tasks.h"

namespace bf {

namespace {

// Task words of the tool's slot.
constexpr int kWordDragKind = 0;    // 0 a copy drag (right), 1 a stamp drag (left)
constexpr int kWordCellsTaken = 1;  // 0 until the first copy from cells
constexpr std::int16_t kDragCopy = 0;
constexpr std::int16_t kDragStamp = 1;


void switchOn(int slot) {
    clearMirroring();
    resetBrush();
    taskTable().slots[slot].words[kWordCellsTaken] = 0;
}

// Off, the brush is left empty: one record of char 0 until a new block is taken.
void cleanUp() {
    clearBrushRecords();
    clearBrushPicture();
}

void fillRecord(BrushRecord& record, const CharEntry& entry) {
    record.charNo = entry.charNo;
    record.flips = static_cast<std::uint8_t>((entry.hFlip & 0x0F) + 16 * (entry.vFlip & 0x0F));
    record.palette = entry.palette;
}

void startDrag(int slot, std::int16_t kind, std::uint16_t width, std::uint16_t height) {
    const DisplayObject* preview = objectById(displayList().namedObjects[kObjBrushPreview]);
    const std::uint16_t x = preview ? static_cast<std::uint16_t>(preview->x) : kCellPaneLeft;
    const std::uint16_t y = preview ? static_cast<std::uint16_t>(preview->y) : kCellPaneTop;
    startSelection(cellPaneFrame(), x, y, width, height);
    TaskSlot& task = taskTable().slots[slot];
    task.words[kWordDragKind] = kind;
    task.callback = cellCopyDrag;
}

}  // namespace

// --- shared by the tools of the pane ----------------------------------------

FrameDescriptor cellPaneFrameStep(std::uint8_t step) {
    FrameDescriptor frame = cellPaneFrame();
    frame.step = step;
    return frame;
}

SelectionRect cellFrameRect() {
    const DisplayList& list = displayList();
    const DisplayObject* top = objectById(list.namedObjects[kObjCellFrameTop]);
    const DisplayObject* left = objectById(list.namedObjects[kObjCellFrameLeft]);
    if (!top || !left) return SelectionRect{kCellPaneLeft, kCellPaneTop, 16, 16};
    return SelectionRect{static_cast<std::uint16_t>(top->x), static_cast<std::uint16_t>(top->y),
                         top->width, left->height};
}

UnitBlock cellFrameUnits() {
    const SelectionRect r = cellFrameRect();
    return UnitBlock{(r.x - kCellPaneLeft) / 16, (r.y - kCellPaneTop) / 16, r.width / 16,
                     r.height / 16};
}

int shownBankLimit() { return std::min(cellBankView().limit, kCellCount); }

void showCellPaneFrame(bool shown) {
    for (std::uint8_t slot : {kObjCellFrameTop, kObjCellFrameBottom, kObjCellFrameLeft,
                              kObjCellFrameRight}) {
        if (DisplayObject* edge = objectById(displayList().namedObjects[slot]))
            edge->hidden = shown ? 0 : 1;
    }
}

// --- the cell copy tool -------------------------------------------------------

namespace {
// The copy tool keeps more controls working than the other pane tools: the
// brush it took can be saved with, mirrored and stamped after a file opened.
const ScreenTool kCellCopyTool{
    .screen = &cellToolScreen(),
    .modeBit = mode::kCopy,
    .slot = 5,
    .icon = 5,
    .click = cellCopyClick,
    .task = cellCopyTask,
    .prepare = switchOn,
    .cleanUp = cleanUp,
    .keepsOn = kPaneToolControls | hotSpotSet({kHotSave, kHotOpen, kHotMirrorH, kHotMirrorV}),
    .ownArea = hotSpotSet({kHotCellPane}),
};
}  // namespace

const ScreenTool& cellCopyTool() { return kCellCopyTool; }

void cellCopyClick(int slot) { runToolClick(slot, kCellCopyTool); }

void cellCopyTask(int slot) {
    const InputState& in = input();
    const std::uint8_t code = cellHotSpot();
    hoverCellPane(code);
    switch (routeToolPress(slot, kCellCopyTool, code)) {
        case ToolPress::Own: {
            const SelectionRect frame = cellFrameRect();
            startDrag(slot, kDragStamp, frame.width, frame.height);
            return;
        }
        case ToolPress::Taken: return;
        case ToolPress::None: break;
    }
    if (in.rightHeld && code == kHotCellPane) {
        cleanUp();
        clearMirroring();
        startDrag(slot, kDragCopy, 16, 16);
    }
}

void cellCopyDrag(int slot) {
    const InputState& in = input();
    TaskSlot& task = taskTable().slots[slot];
    followSelection();
    drawStatusLine();
    if (task.words[kWordDragKind] == kDragCopy) {
        if (in.rightHeld) return;
        takeCells();
        clearMirroring();
        task.words[kWordCellsTaken] = 1;
        task.callback = cellCopyTask;
        return;
    }
    if (in.leftHeld) return;
    // Stamping before anything was taken would write the char brush that
    // switching on left behind; the tool writes only what it copied.
    if (task.words[kWordCellsTaken] == 1) {
        snapshotCells(EditKind::Paste);
        stampBrush();
        drawCellPane();
        unmirrorAfterStamp();
        drawBrush();
        clearMirroring();
    }
    task.callback = cellCopyTask;
}

void takeCells() {
    if (DisplayObject* preview = objectById(displayList().namedObjects[kObjBrushPreview]))
        preview->hidden = 1;
    const UnitBlock block = cellFrameUnits();
    const int w = std::clamp(block.width, 1, 16);
    const int h = std::clamp(block.height, 1, 26);
    const int first = firstVisibleCell();
    const int limit = shownBankLimit();
    const std::uint8_t layers = layerMode();
    clearBrushRecords();
    Brush& b = brush();
    const CellSet& cells = documents().cellSet;
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            const int u = block.left + j;
            const int v = block.top + i;
            const int position = (v / 2) * 8 + u / 2;
            const int c = first + position;
            const int e = unitEntry(u, v);
            BrushRecord& r0 = b.bg0[j + i * w];
            BrushRecord& r1 = b.bg1[j + i * w];
            r0.sourceTag = r1.sourceTag = kNoSourceCell;
            if (c < 0 || c >= limit) continue;  // past the bank: an empty record
            const Cell& cell = cells.cells[c];
            if (layers != kLayerModeBg1) fillRecord(r0, cell.entries[e]);
            if (layers != kLayerModeBg0) fillRecord(r1, cell.entries[kBg1First + e]);
            if (layers == kLayerModeAll) {
                for (BrushRecord* r : {&r0, &r1}) {
                    r->attr = cell.attr;
                    r->ext = cell.ext;
                    r->move = cell.move;
                    r->sourceTag = static_cast<std::uint8_t>(1 + position);
                }
            }
        }
    }
    b.width = static_cast<std::uint16_t>(16 * w);
    b.height = static_cast<std::uint16_t>(16 * h);
    drawBrush();
}

}  // namespace bf
