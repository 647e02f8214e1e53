// Char entries and empty-char marks through the char scratch surface, and
// whole cells put together from them.
#include "screens/screen_kit/cell_drawing.h"

#include "render/draw.h"
#include "render/surface_set.h"
#include "screens/screen_kit/shared_view.h"

namespace bf {

// A char number past the char set falls back to char 0. Only the palette's low four bits are used.
// The flip mode is hFlip + 2*vFlip, so 0 is none and 3 is both. The 8x8 char is packed into the
// scratch surface and then scaled onto dest.
void drawCharEntry(Surface& dest, const CharEntry& entry, int x, int y, int size, bool dim) {
    SurfaceSet& set = surfaceSet();
    const int charNo = entry.charNo < kCharCount ? entry.charNo : 0;
    packChar(documents().charSet.chars[charNo].pixels, entry.palette & 0x0F, dim);
    blit(set.charScratch, 0, 0, 8, 8, dest, x, y, size, size, (entry.hFlip & 1) + 2 * (entry.vFlip & 1));
}

void drawEmptyCharMark(Surface& dest, int quarter, int x, int y, int size, bool dim) {
    // Taken from the controls image at x 16, or 32 when dimmed, plus 8 for a right quarter, and at
    // y 80, plus 8 for a bottom quarter. For example, quarter 3 dimmed comes from (40, 88).
    blit(surfaceSet().imageAssets[AssetControls], (dim ? 32 : 16) + 8 * (quarter % 2), 80 + 8 * (quarter / 2),
         8, 8, dest, x, y, size, size);
}

// dim sets all eight bits. Mode BG1 also sets bits 0..3, which dims the lower layer whatever dim
// is.
CellLook layerModeLook(bool dim) {
    const std::uint8_t mode = layerMode();
    const std::uint8_t all = dim ? 0xFF : 0x00;
    return CellLook{static_cast<std::uint8_t>(mode == kLayerModeBg1 ? all | 0x0F : all), true,
                    mode != kLayerModeBg0, false};
}

// The lower entries are drawn in quarter order 0..3: top-left, top-right, bottom-left,
// bottom-right. The upper entries start at kBg1First and use the same layout and matching dim
// bits.
void drawCellChars(Surface& lower, Surface& upper, int cellNo, int x, int y, int charSize, const CellLook& look) {
    if (cellNo < 0 || cellNo >= kCellCount) return;
    const Cell& cell = documents().cellSet.cells[cellNo];
    for (int q = 0; q < 4; ++q) {
        const CharEntry& entry = cell.entries[q];
        const int cx = x + charSize * (q % 2), cy = y + charSize * (q / 2);
        const bool dim = (look.dimmed >> q) & 1;
        if (look.emptyMarks && entry.charNo == 0) drawEmptyCharMark(lower, q, cx, cy, charSize, dim);
        else drawCharEntry(lower, entry, cx, cy, charSize, dim);
    }
    if (!look.upperShown) return;
    // The upper layer moves to the lower surface only when the look asks for plane bits and the
    // cell's attribute has bit 12 or 13 set.
    Surface& plane = look.planeBits && (cell.attr & kCellPlaneBits) != 0 ? lower : upper;
    for (int q = 0; q < 4; ++q)
        drawCharEntry(plane, cell.entries[kBg1First + q], x + charSize * (q % 2), y + charSize * (q / 2), charSize,
                      (look.dimmed >> (kBg1First + q)) & 1);
}

}  // namespace bf
