// The char pane: drawing, and taking a block of chars into the brush.
#include "screens/cell/char_pane.h"

#include "document/documents.h"
#include "document/system_file.h"
#include "render/display_list.h"
#include "render/draw.h"
#include "render/surface_set.h"
#include "screens/cell/brush.h"
#include "screens/cell/cell_screen.h"
#include "shell/tasks.h"

namespace bf {
namespace {

// The pane is 256 x 416 pixels from this corner: 16 columns and 26 rows of 16-pixel squares, each
// showing one 8 x 8 char at double size.
constexpr int kPaneX = 48;
constexpr int kPaneY = 40;
constexpr int kColumns = 16;
constexpr int kRows = 26;

// The selection frame spans the whole pane with a grid step of 16, so a dragged frame always
// covers whole chars. The four named edge objects are the ones charPaneFrameRect reads back.
const FrameDescriptor kCharFrame{kPaneX, kPaneY, kPaneX + 256, kPaneY + 416, 16,
                                 kObjCharFrameTop, kObjCharFrameBottom, kObjCharFrameLeft,
                                 kObjCharFrameRight};

// A whole last row counts even when the bank ends inside it, so that every
// char of the bank can be scrolled into view.
int rowsBeyondPane(int chars) { return chars > 0 ? (chars + kColumns - 1) / kColumns : chars / kColumns; }

// Turns the frame's pixel position into the number of its top-left char, then shows it with the
// block size in chars. For example, a frame at (80, 72) with charScroll 2 in the full bank gives a
// = 2 and b = 2, so 2 + 32 + 32 = char 66.
void showPickedBlock() {
    const SelectionRect frame = charPaneFrameRect();
    const int a = (frame.x - kPaneX) / 16;
    const int b = (frame.y - kPaneY) / 16;
    showCharNumber(a + 16 * b + 16 * cellScreen().charScroll + charBankView().base);
    showBrushSize(frame.width / 16, frame.height / 16);
}

}  // namespace

// The full bank shows chars 0 .. fullCharSize - 1. The other bank starts right after it and runs
// to kCharCount.
CharBankView charBankView() {
    const int full = systemConfig().fullCharSize;
    if (documents().charBank == kFullBank) return {0, full};
    return {full, kCharCount};
}

// Counts the chars left over after the 416 the pane shows, then turns them into rows. For example,
// fullCharSize 1000 leaves 584 chars beyond the pane, which is 37 rows counting the partial last
// row.
int charScrollMax() {
    const int full = systemConfig().fullCharSize;
    const int beyond = documents().charBank == kFullBank ? full - kColumns * kRows
                                                          : (kCharCount - full) - kColumns * kRows;
    return rowsBeyondPane(beyond);
}

// Clears the pane on BG0 to the transparent key, then draws chars row by row. The char number
// grows with every square, so the first number past the view or past CharSet ends the whole
// drawing.
void drawCharPane() {
    SurfaceSet& set = surfaceSet();
    Surface& plane = set.layerSurfaces[LayerBg0];
    fillRect(plane, transparentKey, kPaneX, kPaneY, 256, 416);
    const CharBankView view = charBankView();
    const CharSet& chars = documents().charSet;
    for (int i = 0; i < kRows; ++i) {
        for (int j = 0; j < kColumns; ++j) {
            const int c = (i + cellScreen().charScroll) * kColumns + view.base + j;
            if (c >= view.limit || c >= kCharCount) return;
            // Only the low nibble of the default palette is used. The blit then scales the 8 x 8
            // scratch up to a 16 x 16 square.
            packChar(chars.chars[c].pixels, chars.chars[c].defaultPalette & 0x0F, false);
            blit(set.charScratch, 0, 0, 8, 8, plane, kPaneX + 16 * j, kPaneY + 16 * i, 16, 16);
        }
    }
}

const FrameDescriptor& charPaneFrame() { return kCharFrame; }

// The top edge gives x, y and width, and the left edge gives height. If either edge object is
// missing, the result is one square at the pane's corner.
SelectionRect charPaneFrameRect() {
    const DisplayList& list = displayList();
    const DisplayObject* top = objectById(list.namedObjects[kObjCharFrameTop]);
    const DisplayObject* left = objectById(list.namedObjects[kObjCharFrameLeft]);
    if (!top || !left) return {kPaneX, kPaneY, 16, 16};
    return {static_cast<std::uint16_t>(top->x), static_cast<std::uint16_t>(top->y), top->width,
            left->height};
}

void placeCharPaneFrame(int x, int y, int width, int height) {
    // Placing the edges is what startSelection does; the selection state it
    // leaves behind is replaced by the next selection anyway.
    startSelection(kCharFrame, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                   static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
}

// Snaps the press to its square: x = 85 gives a = 2 and a frame at x = 80. The slot's callback is
// then swapped for charPickTask, which runs until release.
void startCharPick(int slot) {
    const InputState& in = input();
    const int a = (in.leftPressX - kPaneX) / 16;
    const int b = (in.leftPressY - kPaneY) / 16;
    placeCharPaneFrame(kPaneX + 16 * a, kPaneY + 16 * b, 16, 16);
    clearMirroring();
    showCharNumber(a + 16 * b + 16 * cellScreen().charScroll + charBankView().base);
    showBrushSize(1, 1);
    swapCallback(slot, charPickTask);
}

// While the button is held, the frame follows the pointer and the number and size readouts update.
// On release, the block is taken into the brush and the slot's earlier callback comes back.
void charPickTask(int slot) {
    if (input().leftHeld) {
        followSelection();
        showPickedBlock();
        return;
    }
    takeCharBlock();
    restoreCallback(slot);
}

}  // namespace bf
