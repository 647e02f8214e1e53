// The CharPixelPacker: one 8x8 char of the document turned into the pixels of
// the char scratch surface, which callers then blit (usually enlarged) with
// the transparent key showing what lies beneath index 0.
#include <cstring>

#include "render/draw.h"
#include "render/surface_set.h"

namespace bf {
namespace {

CharPixelPacker gPacker = nullptr;

// The 8x8 colours of the char, index 0 as the transparent key: the palette's
// sixteen colours are looked up once per char, not once per pixel.
void charColours(const std::uint8_t* indices, int palette, bool darken, std::uint32_t out[64]) {
    std::uint32_t colours[16];
    charPaletteColours(palette, darken, colours);
    for (int i = 0; i < 64; ++i) out[i] = colours[indices[i] & 15];
}

}  // namespace

void packCharPixels32(const std::uint8_t* indices, int palette, bool darken) {
    Surface& scratch = surfaceSet().charScratch;
    if (scratch.bytesPerPixel != 4 || scratch.width < 8 || scratch.height < 8) return;
    std::uint32_t colours[64];
    charColours(indices, palette, darken, colours);
    const SurfaceLock lock = lockSurface(scratch);
    for (int y = 0; y < 8; ++y) {
        auto* row = lock.pixels + static_cast<std::size_t>(y) * lock.pitch;
        std::memcpy(row, colours + 8 * y, 32);
    }
    unlockSurface(scratch);
}

void packCharPixels24(const std::uint8_t* indices, int palette, bool darken) {
    Surface& scratch = surfaceSet().charScratch;
    if (scratch.bytesPerPixel != 3 || scratch.width < 8 || scratch.height < 8) return;
    std::uint32_t colours[64];
    charColours(indices, palette, darken, colours);
    const SurfaceLock lock = lockSurface(scratch);
    for (int y = 0; y < 8; ++y) {
        std::uint8_t* row = lock.pixels + static_cast<std::size_t>(y) * lock.pitch;
        for (int x = 0; x < 8; ++x) {
            const std::uint32_t c = colours[8 * y + x];
            row[3 * x] = static_cast<std::uint8_t>(c);
            row[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(c >> 16);
        }
    }
    unlockSurface(scratch);
}

void chooseCharPixelPacker(int colorMode) {
    gPacker = colorMode == 32 ? packCharPixels32 : packCharPixels24;
}

void resetCharPixelPacker() { gPacker = nullptr; }

CharPixelPacker charPixelPacker() { return gPacker; }

void packChar(const std::uint8_t* indices, int palette, bool darken) {
    // A packer that does not fit the scratch surface (the colour mode changed
    // since the surfaces were made) would write rows of the wrong width.
    const int size = surfaceSet().charScratch.bytesPerPixel;
    CharPixelPacker packer = gPacker;
    if (packer == nullptr || (packer == packCharPixels32) != (size == 4))
        packer = size == 4 ? packCharPixels32 : packCharPixels24;
    packer(indices, palette, darken);
}

}  // namespace bf
