// The cell pane: drawing cells, the dimming rule, the hover preview and
// stamping the brush.
#include "screens/cell/cell_pane.h"

#include <algorithm>

#include "document/documents.h"
#include "document/edit_history.h"
#include "document/system_file.h"
#include "render/display_list.h"
#include "render/draw.h"
#include "render/surface_set.h"
#include "screens/cell/brush.h"
#include "screens/screen_kit/screen_glue.h"
#include "screens/cell/cell_hot_spots.h"
#include "screens/cell/cell_screen.h"
#include "screens/cell/cell_tools.h"
#include "screens/screen_kit/cell_drawing.h"
#include "screens/screen_kit/shared_view.h"
#include "shell/mode_flags.h"
#include "shell/tasks.h"

namespace bf {
namespace {

// The pane is 256 x 416 pixels: 16 x 26 squares of 16 pixels, with each cell taking 2 x 2 squares.
constexpr int kPaneX = 352;
constexpr int kPaneY = 40;
constexpr int kPaneRight = kPaneX + 256;   // 608, exclusive
constexpr int kPaneBottom = kPaneY + 416;  // 456, exclusive
constexpr int kCellsShown = kCellListColumns * kCellListRows;
// stampBrush puts this mark on every shown entry before writing. An entry that still holds it was
// not written, so takeOverAttributes refuses any cell only partly covered.
constexpr std::uint8_t kUnmarked = 255;

const FrameDescriptor kCellFrame{kPaneX, kPaneY, kPaneRight, kPaneBottom, 16,
                                 kObjCellFrameTop, kObjCellFrameBottom, kObjCellFrameLeft,
                                 kObjCellFrameRight};

// May return null when the slot has no object, and every caller checks for that.
DisplayObject* named(int slot) { return objectById(displayList().namedObjects[slot]); }

void setCellFrameHidden(bool hidden) {
    // Relies on the four edge slots running consecutively from kObjCellFrameTop to
    // kObjCellFrameRight.
    for (int slot = kObjCellFrameTop; slot <= kObjCellFrameRight; ++slot) {
        if (DisplayObject* edge = named(slot)) edge->hidden = hidden ? 1 : 0;
    }
}

// Position and width come from the top edge and height from the left edge. If either edge is
// missing, the result is one square at the pane's origin.
SelectionRect cellFrameRect() {
    const DisplayObject* top = named(kObjCellFrameTop);
    const DisplayObject* left = named(kObjCellFrameLeft);
    if (!top || !left) return {kPaneX, kPaneY, 16, 16};
    return {static_cast<std::uint16_t>(top->x), static_cast<std::uint16_t>(top->y), top->width,
            left->height};
}

// One past the last cell that the pane shows and a stamp may touch: the end of
// the shown bank, of the pane's window and of CellSet, whichever comes first.
int visibleEnd(int first) {
    return std::min({first + kCellsShown, cellBankView().limit, kCellCount});
}

void writeRecord(CharEntry& entry, const BrushRecord& record) {
    entry.charNo = record.charNo;
    // Splits flips by nibble as BrushRecord stores it, and the record's source tag becomes the
    // entry's mark.
    entry.hFlip = record.flips & 0x0F;
    entry.vFlip = record.flips >> 4;
    entry.palette = record.palette;
    entry.mark = record.sourceTag;
}

// A cell whose eight entries all came from one source cell of a brush copied
// in ALL mode takes over that cell's attribute values.
void takeOverAttributes(Cell& cell, const BrushRecord& record) {
    // Compares every entry against the first one's mark. Since this runs after each write, the
    // check passes only once the last of the cell's entries has been written from the same source.
    const std::uint8_t mark = cell.entries[0].mark;
    if (mark == kUnmarked || mark == 0) return;  // 0: chars from the char pane, never a whole cell
    for (const CharEntry& entry : cell.entries) {
        if (entry.mark != mark) return;
    }
    cell.attr = record.attr;
    cell.ext = record.ext;
    cell.move = record.move;
}

void setMarks(int first, int end, std::uint8_t mark) {
    CellSet& cells = documents().cellSet;
    for (int c = first; c < end; ++c) {
        for (CharEntry& entry : cells.cells[c].entries) entry.mark = mark;
    }
}

// The remainder is never negative: floorMod(-1, 3) gives (-1 + 3) % 3 = 2.
int floorMod(int a, int b) { return ((a % b) + b) % b; }

}  // namespace

// The bank base plus eight cells for each scrolled row.
int firstVisibleCell() { return cellBankView().base + cellScreen().cellScroll * 8; }

const FrameDescriptor& cellPaneFrame() { return kCellFrame; }

bool isDimmed(int cell, int entry) {
    // In BG1 mode the bg0 entries (below kBg1First) are always dimmed; otherwise only the tools'
    // rule dims, and only on screen 0.
    if (entry < kBg1First && layerMode() == kLayerModeBg1) return true;
    return currentScreenNumber() == 0 && cellToolsDim(cell, entry);
}

void drawCell(int c, int x, int y, int s) {
    if (c < 0 || c >= kCellCount) return;
    CellLook look = layerModeLook(false);
    for (int e = 0; e < kCellEntryCount; ++e)
        if (isDimmed(c, e)) look.dimmed = static_cast<std::uint8_t>(look.dimmed | 1 << e);
    SurfaceSet& set = surfaceSet();
    drawCellChars(set.layerSurfaces[LayerBg0], set.layerSurfaces[LayerBg1], c, x, y, s, look);
}

void drawCellPane() {
    SurfaceSet& set = surfaceSet();
    // Both layers are blanked over the whole pane, so squares past the last shown cell stay
    // transparent.
    fillRect(set.layerSurfaces[LayerBg0], transparentKey, kPaneX, kPaneY, 256, 416);
    fillRect(set.layerSurfaces[LayerBg1], transparentKey, kPaneX, kPaneY, 256, 416);
    const int first = firstVisibleCell();
    const int end = visibleEnd(first);
    for (int c = first; c < end; ++c) {
        const int k = c - first;
        // Eight cells to a row, 32 pixels apart.
        drawCell(c, kPaneX + 32 * (k % 8), kPaneY + 32 * (k / 8), 16);
    }
}

void hoverCellPane(std::uint8_t code) {
    DisplayObject* preview = named(kObjBrushPreview);
    if (code == kHotCellPane) {
        const InputState& in = input();
        // Snaps the pointer to its 16-pixel square, for example mouseX 370 gives 352 + 16 * 1 =
        // 368.
        const int px = kPaneX + 16 * ((in.mouseX - kPaneX) / 16);
        const int py = kPaneY + 16 * ((in.mouseY - kPaneY) / 16);
        Brush& b = brush();
        // The brush is at least one char in each direction, so the frame is never empty.
        b.width = std::max<std::uint16_t>(b.width, 16);
        b.height = std::max<std::uint16_t>(b.height, 16);
        if (preview) {
            // The preview ends at the pane's right and bottom edges.
            preview->x = static_cast<std::int16_t>(px);
            preview->y = static_cast<std::int16_t>(py);
            // Example: px = 560 gives a preview 48 pixels wide.
            preview->srcWidth = static_cast<std::int16_t>(kPaneRight - px);
            preview->srcHeight = static_cast<std::int16_t>(kPaneBottom - py);
            preview->width = static_cast<std::uint16_t>(kPaneRight - px);
            preview->height = static_cast<std::uint16_t>(kPaneBottom - py);
            preview->hidden = 0;
        }
        // The frame takes the brush's size, cut off at the pane's right and bottom edges.
        startSelection(kCellFrame, static_cast<std::uint16_t>(px), static_cast<std::uint16_t>(py),
                       static_cast<std::uint16_t>(std::min(b.width, static_cast<std::uint16_t>(kPaneRight - px))),
                       static_cast<std::uint16_t>(std::min(b.height, static_cast<std::uint16_t>(kPaneBottom - py))));
        setCellFrameHidden(false);
    } else {
        if (preview) preview->hidden = 1;
        setCellFrameHidden(true);
    }
    drawStatusLine();
}

void startStamp(int slot) {
    // Starts from the frame left by the hover, then swaps in stampTask so the following calls
    // follow the drag.
    const SelectionRect at = cellFrameRect();
    startSelection(kCellFrame, at.x, at.y, at.width, at.height);
    swapCallback(slot, stampTask);
}

void stampTask(int slot) {
    // While the button is held the selection keeps following; the stamp happens only on release.
    if (input().leftHeld) {
        followSelection();
        return;
    }
    // Snapshot before writing so undo restores the cells as they were.
    snapshotCells(EditKind::Stamp);
    stampBrush();
    drawCellPane();
    // Unmirrors only after the stamp, which has used the mirrored brush; the brush is then redrawn
    // and the toggles cleared.
    unmirrorAfterStamp();
    drawBrush();
    clearMirroring();
    restoreCallback(slot);
}

void stampBrush() {
    const SelectionRect rect = selectionOutline();
    const SelectionRect anchor = selection().anchor;
    // Outline in pane squares, with right and bottom kept within 16 columns and 26 rows.
    const int left = (rect.x - kPaneX) / 16;
    const int top = (rect.y - kPaneY) / 16;
    const int right = std::min(left + rect.width / 16, 16);
    const int bottom = std::min(top + rect.height / 16, 26);
    // The anchor square, where the drag began, is the point the pattern repeats from.
    const int ax = (anchor.x - kPaneX) / 16;
    const int ay = (anchor.y - kPaneY) / 16;
    const int bw = brushColumns();
    const int bh = brushRows();
    if (bw * bh > kBrushRecords) return;
    const bool copyOn = testModeFlags(mode::kCopy);
    const std::uint8_t layer = layerMode();
    const int first = firstVisibleCell();
    const int end = visibleEnd(first);
    // Nothing is shown, so there is nothing to stamp.
    if (first >= end) return;
    const Brush& b = brush();
    CellSet& cells = documents().cellSet;

    setMarks(first, end, kUnmarked);
    for (int v = std::max(top, 0); v < bottom; ++v) {
        for (int u = std::max(left, 0); u < right; ++u) {
            // Square (u, v) lies in cell column u / 2 and row v / 2, entry 2 * (v % 2) + u % 2.
            // Example: u = 5, v = 2 is cell first + 8 + 2, entry 0.
            const int target = first + (v / 2) * 8 + u / 2;
            if (target >= end) continue;
            // The pattern repeats from the anchor in every direction, so it
            // stays aligned when the drag runs left or up.
            const int record = floorMod(u - ax, bw) + floorMod(v - ay, bh) * bw;
            const int e = 2 * (v % 2) + (u % 2);
            Cell& cell = cells.cells[target];
            // With copy on, each layer's records go to that layer's entries as the layer mode
            // allows. With copy off only bg0 records are stamped, into bg1 entries in BG1 mode and
            // bg0 entries otherwise.
            if (copyOn) {
                if (layer != kLayerModeBg1) writeRecord(cell.entries[e], b.bg0[record]);
                if (layer != kLayerModeBg0) writeRecord(cell.entries[kBg1First + e], b.bg1[record]);
                // Attributes are taken over only in ALL mode, from the bg0 record just written.
                if (layer == kLayerModeAll) takeOverAttributes(cell, b.bg0[record]);
            } else {
                const int entry = layer == kLayerModeBg1 ? kBg1First + e : e;
                writeRecord(cell.entries[entry], b.bg0[record]);
            }
        }
    }
    // Marks go back to 0, so they carry no stamp's source tag into later stamps.
    setMarks(first, end, 0);
}

void drawStatusLine() {
    Surface& overlay = surfaceSet().layerSurfaces[LayerOverlay];
    fillRect(overlay, transparentKey, 392, 16, 48, 16);
    fillRect(overlay, transparentKey, 488, 16, 32, 16);
    static constexpr std::uint8_t kCellPlaceholder[] = {GlyphMinus, GlyphMinus, GlyphMinus,
                                                        GlyphMinus, GlyphMinus, GlyphMinus, GlyphEnd};
    static constexpr std::uint8_t kCharPlaceholder[] = {GlyphMinus, GlyphMinus, GlyphMinus,
                                                        GlyphMinus, GlyphEnd};
    const InputState& in = input();
    // Off the cell pane both fields show dashes.
    if (cellHotSpotAt(in.mouseX, in.mouseY) != kHotCellPane) {
        drawCodeString(overlay, kCellPlaceholder, 392, 16, StyleOutlined);
        drawCodeString(overlay, kCharPlaceholder, 488, 16, StyleOutlined);
        return;
    }
    // The cell under the pointer counts 32-pixel cells, scrolled rows of eight and the bank base.
    // q is the square within the cell, numbered like the entries.
    const int n = (in.mouseX - kPaneX) / 32 + ((in.mouseY - kPaneY) / 32 + cellScreen().cellScroll) * 8 +
                  cellBankView().base;
    const int q = 2 * (((in.mouseY - kPaneY) / 16) % 2) + ((in.mouseX - kPaneX) / 16) % 2;
    drawNumber(overlay, static_cast<std::uint16_t>(n), 4, 392, 16, StyleOutlined, NumberBlanks);
    drawGlyph(overlay, kStatusSeparator1, 424, 16, StyleOutlined);
    drawNumber(overlay, static_cast<std::uint16_t>(q), 1, 432, 16, StyleOutlined, NumberBlanks);
    // Past the bank or past CellSet there is no cell, so the char field shows dashes.
    if (n >= cellBankView().limit || n >= kCellCount) {
        drawCodeString(overlay, kCharPlaceholder, 488, 16, StyleOutlined);  // no such cell
        return;
    }
    // In BG1 mode the char of the bg1 entry is shown, otherwise that of the bg0 entry.
    const int entry = layerMode() == kLayerModeBg1 ? kBg1First + q : q;
    drawNumber(overlay, documents().cellSet.cells[n].entries[entry].charNo, 4, 488, 16, StyleOutlined,
               NumberBlanks);
}

}  // namespace bf
