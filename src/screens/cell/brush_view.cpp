// The brush on the screen: its picture on the brush plane, taking a block of
// chars into it, the mirroring toggles and the left half of the status line.
#include <algorithm>

#include "document/documents.h"
#include "document/system_file.h"
#include "render/display_list.h"
#include "render/draw.h"
#include "render/surface_set.h"
#include "screens/cell/brush.h"
#include "screens/cell/cell_screen.h"
#include "screens/cell/cell_tools.h"
#include "screens/cell/char_pane.h"
#include "shell/mode_flags.h"

namespace bf {
namespace {

// One brush record, 16x16 at (16j, 16i), mirrored as its flips say.
void drawBrushRecord(const BrushRecord& record, int j, int i) {
    SurfaceSet& set = surfaceSet();
    // A char number at or past kCharCount is drawn as char 0 so the char set is never read out of
    // range.
    const int charNo = record.charNo < kCharCount ? record.charNo : 0;
    packChar(documents().charSet.chars[charNo].pixels, record.palette & 0x0F, false);
    // Only bit 0 of each nibble counts. Bit 0 of the mirror code is the horizontal flip and bit 1
    // the vertical flip, so flips 0x11 gives 3.
    const int mirror = (record.flips & 0x01) + 2 * ((record.flips >> 4) & 0x01);
    blit(set.charScratch, 0, 0, 8, 8, set.brushPlane, 16 * j, 16 * i, 16, 16, mirror);
}

}  // namespace

void clearBrushPicture() { fillSurface(surfaceSet().brushPlane, transparentKey); }

void drawBrush() {
    clearBrushPicture();
    const Brush& b = brush();
    const int w = brushColumns();
    const int h = brushRows();
    // Sizes larger than the record arrays draw nothing, and the plane stays cleared.
    if (w * h > kBrushRecords) return;
    const bool copyOn = testModeFlags(mode::kCopy);
    const std::uint8_t layer = layerMode();
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            // With copy off only bg0 is drawn. With copy on, ALL draws bg0 and then bg1 over it,
            // BG0 mode draws bg0 alone and BG1 mode draws bg1 alone.
            if (!copyOn || layer != kLayerModeBg1) drawBrushRecord(b.bg0[j + i * w], j, i);
            if (copyOn && layer != kLayerModeBg0) drawBrushRecord(b.bg1[j + i * w], j, i);
        }
    }
}

void takeCharBlock() {
    // Records are zeroed first, so squares past the bank's end stay as empty records.
    clearBrushRecords();
    clearBrushPicture();
    const SelectionRect frame = charPaneFrameRect();
    // Clamped to 16 x 26 chars, which is exactly kBrushRecords.
    const int w = std::clamp(frame.width / 16, 1, 16);
    const int h = std::clamp(frame.height / 16, 1, 26);
    const CharBankView view = charBankView();
    // Frame position relative to the char pane's origin (48, 40) in 16-pixel squares, plus the
    // scrolled rows of 16 chars and the bank base. Example: frame at (80, 72), scroll 2, base 0
    // gives (2 + 2) * 16 + 2 = 66.
    const int first = ((frame.y - 40) / 16 + cellScreen().charScroll) * 16 + (frame.x - 48) / 16 +
                      view.base;
    Brush& b = brush();
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            BrushRecord& record = b.bg0[j + i * w];
            const int c = first + 16 * i + j;
            // Squares past the bank's last char hold no char: they give an empty record.
            if (c >= view.base && c < view.limit) {
                record.charNo = static_cast<std::uint16_t>(c);
                record.palette = documents().charSet.chars[c].defaultPalette & 0x0F;
            }
            // Every record is drawn as it now reads, so an empty record shows char 0 in palette 0.
            drawBrushRecord(record, j, i);
        }
    }
    b.width = static_cast<std::uint16_t>(16 * w);
    b.height = static_cast<std::uint16_t>(16 * h);
}

void resetBrush() {
    clearBrushRecords();
    clearBrushPicture();
    // A one-char frame on the pane's top-left square, so takeCharBlock picks up exactly that char.
    placeCharPaneFrame(48, 40, 16, 16);
    takeCharBlock();
    showCharNumber(0);
    showBrushSize(1, 1);
}

void clearMirroring() {
    clearModeFlags(mode::kCellMirrorH | mode::kCellMirrorV);
    // Toolbar slots 7 and 8 are the mirror toggles (hot codes 13 and 14).
    drawToolbarSlot(7, false);
    drawToolbarSlot(8, false);
}

void unmirrorAfterStamp() {
    // Mirroring is its own inverse, so mirroring again with the same size restores the brush as it
    // was taken.
    if (testModeFlags(mode::kCellMirrorH)) mirrorBrushH(brushColumns(), brushRows());
    if (testModeFlags(mode::kCellMirrorV)) mirrorBrushV(brushColumns(), brushRows());
}

void showCharNumber(int n) {
    Surface& overlay = surfaceSet().layerSurfaces[LayerOverlay];
    // The field is blanked first, so a shorter number leaves no old digits behind.
    fillRect(overlay, transparentKey, 88, 16, 32, 16);
    drawNumber(overlay, static_cast<std::uint16_t>(n), 4, 88, 16, StyleOutlined, NumberBlanks);
}

void showBrushSize(int w, int h) {
    Surface& overlay = surfaceSet().layerSurfaces[LayerOverlay];
    fillRect(overlay, transparentKey, 128, 16, 40, 16);
    drawGlyph(overlay, kStatusSeparator1, 120, 16, StyleOutlined);
    drawNumber(overlay, static_cast<std::uint16_t>(w), 2, 128, 16, StyleOutlined, NumberBlanks);
    drawGlyph(overlay, kStatusSeparator2, 144, 16, StyleOutlined);
    drawNumber(overlay, static_cast<std::uint16_t>(h), 2, 152, 16, StyleOutlined, NumberBlanks);
}

}  // namespace bf
