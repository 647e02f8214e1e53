// Palette colours as drawing takes them, with the darkened form used for
// chars outside the current bank.
#include "document/documents.h"
#include "render/draw.h"
#include "render/surface_set.h"

namespace bf {

std::uint32_t paletteColour(int entry, bool darken) {
    const PaletteColor& c = documents().paletteSet.colors[entry & (kPaletteColorCount - 1)];
    std::uint32_t red = c.red;
    std::uint32_t green = c.green;
    std::uint32_t blue = c.blue;
    if (darken) {
        red /= 3;
        green /= 3;
        blue /= 3;
    }
    return red << 16 | green << 8 | blue;
}

void charPaletteColours(int palette, bool darken, std::uint32_t out[16]) {
    const int base = 16 * (palette & 15);
    out[0] = transparentKey;
    for (int i = 1; i < 16; ++i) out[i] = paletteColour(base + i, darken);
}

}  // namespace bf
