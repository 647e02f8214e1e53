// Char entries and empty-char marks through the char scratch surface.
#include "screens/screen_kit/cell_drawing.h"

#include "render/draw.h"
#include "render/surface_set.h"

namespace bf {

void drawCharEntry(Surface& dest, const CharEntry& entry, int x, int y, int size, bool dim) {
    SurfaceSet& set = surfaceSet();
    const int charNo = entry.charNo < kCharCount ? entry.charNo : 0;
    packChar(documents().charSet.chars[charNo].pixels, entry.palette & 0x0F, dim);
    blit(set.charScratch, 0, 0, 8, 8, dest, x, y, size, size, (entry.hFlip & 1) + 2 * (entry.vFlip & 1));
}

void drawEmptyCharMark(Surface& dest, int quarter, int x, int y, int size, bool dim) {
    blit(surfaceSet().imageAssets[AssetControls], (dim ? 32 : 16) + 8 * (quarter % 2), 80 + 8 * (quarter / 2),
         8, 8, dest, x, y, size, size);
}

}  // namespace bf
