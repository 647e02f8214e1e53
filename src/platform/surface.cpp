// Software surfaces: creation, pixels, fills, and the reference blit that the
// fast blitter (surface_blit.cpp) is measured and tested against.
#include "platform/surface.h"

#include <algorithm>
#include <cstring>

namespace bf {
namespace {

constexpr int kMaxSide = 16384;

std::uint32_t loadPixel(const std::uint8_t* p, int bytesPerPixel) {
    if (bytesPerPixel == 4) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16;
}

void storePixel(std::uint8_t* p, int bytesPerPixel, std::uint32_t colour) {
    if (bytesPerPixel == 4) {
        std::memcpy(p, &colour, 4);
        return;
    }
    p[0] = static_cast<std::uint8_t>(colour);
    p[1] = static_cast<std::uint8_t>(colour >> 8);
    p[2] = static_cast<std::uint8_t>(colour >> 16);
}

int tileRows(const Surface& s) { return (s.height + kSurfaceTileHeight - 1) / kSurfaceTileHeight; }

// Sets the flags of the blocks from columns c0..c1 and rows r0..r1 (inclusive).
void setTiles(Surface& s, int c0, int r0, int c1, int r1, std::uint8_t value) {
    if (c0 > c1 || r0 > r1) return;
    for (int r = r0; r <= r1; ++r)
        std::memset(s.tiles.data() + static_cast<std::size_t>(r) * s.tileColumns + c0, value,
                    static_cast<std::size_t>(c1 - c0 + 1));
}

// A fill of the blank colour leaves the blocks it wholly covers blank; a
// fill of the whole surface makes its colour the blank colour; any other
// fill marks the blocks it touches.
void noteFill(Surface& s, std::uint32_t colour, int x, int y, int width, int height) {
    if (x == 0 && y == 0 && width == s.width && height == s.height) {
        s.blankColour = colour;
        std::fill(s.tiles.begin(), s.tiles.end(), std::uint8_t{0});
        return;
    }
    if (colour != s.blankColour) {
        markSurfaceDrawn(s, x, y, width, height);
        return;
    }
    // Blocks wholly inside; the last block of a row or column ends at the edge.
    const int c0 = (x + kSurfaceTileWidth - 1) / kSurfaceTileWidth;
    const int r0 = (y + kSurfaceTileHeight - 1) / kSurfaceTileHeight;
    const int c1 = (x + width == s.width ? s.tileColumns : (x + width) / kSurfaceTileWidth) - 1;
    const int r1 = (y + height == s.height ? tileRows(s) : (y + height) / kSurfaceTileHeight) - 1;
    setTiles(s, c0, r0, c1, r1, 0);
}

}  // namespace

void markSurfaceDrawn(Surface& s, int x, int y, int width, int height) {
    if (s.empty()) return;
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + width, s.width);
    const int y1 = std::min(y + height, s.height);
    if (x0 >= x1 || y0 >= y1) return;
    setTiles(s, x0 / kSurfaceTileWidth, y0 / kSurfaceTileHeight, (x1 - 1) / kSurfaceTileWidth,
             (y1 - 1) / kSurfaceTileHeight, 1);
}

bool rectInsideSurface(const Surface& s, int x, int y, int width, int height) {
    return width > 0 && height > 0 && x >= 0 && y >= 0 && x <= s.width - width &&
           y <= s.height - height;
}

int bytesPerPixelForColorMode(int colorMode) { return colorMode == 32 ? 4 : 3; }

bool createSurface(Surface& surface, int width, int height, int bytesPerPixel) {
    releaseSurface(surface);
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    if (bytesPerPixel != 3 && bytesPerPixel != 4) return false;
    surface.width = width;
    surface.height = height;
    surface.bytesPerPixel = bytesPerPixel;
    surface.pitch = (width * bytesPerPixel + 3) & ~3;
    // A little slack after the last row lets the row loops read a whole word
    // at the last pixel of a 24-bit row.
    surface.pixels.assign(static_cast<std::size_t>(surface.pitch) * static_cast<std::size_t>(height) + 4,
                          0);
    // Loaders write a new surface's pixels directly: every block counts as drawn.
    surface.tileColumns = (width + kSurfaceTileWidth - 1) / kSurfaceTileWidth;
    surface.tiles.assign(static_cast<std::size_t>(surface.tileColumns) * tileRows(surface), 1);
    surface.blankColour = 0;
    return true;
}

void releaseSurface(Surface& surface) {
    surface.width = 0;
    surface.height = 0;
    surface.bytesPerPixel = 0;
    surface.pitch = 0;
    surface.hasKey = false;
    surface.colorKey = 0;
    std::vector<std::uint8_t>().swap(surface.pixels);
    std::vector<std::uint8_t>().swap(surface.tiles);
    surface.tileColumns = 0;
    surface.blankColour = 0;
}

void setSurfaceKey(Surface& surface, std::uint32_t colour) {
    surface.hasKey = colour != 0;
    surface.colorKey = colour & 0xFFFFFF;
}

SurfaceLock lockSurface(Surface& surface) {
    if (surface.empty()) return {};
    std::fill(surface.tiles.begin(), surface.tiles.end(), std::uint8_t{1});
    return {surface.pixels.data(), surface.pitch};
}

void unlockSurface(Surface&) {}

std::uint32_t readPixel(const Surface& surface, int x, int y) {
    if (surface.empty() || x < 0 || y < 0 || x >= surface.width || y >= surface.height) return 0;
    return loadPixel(surface.pixels.data() + static_cast<std::size_t>(y) * surface.pitch +
                         x * surface.bytesPerPixel,
                     surface.bytesPerPixel);
}

void writePixel(Surface& surface, int x, int y, std::uint32_t colour) {
    if (surface.empty() || x < 0 || y < 0 || x >= surface.width || y >= surface.height) return;
    if ((colour & 0xFFFFFF) != surface.blankColour)
        surface.tiles[static_cast<std::size_t>(y / kSurfaceTileHeight) * surface.tileColumns +
                      x / kSurfaceTileWidth] = 1;
    storePixel(surface.pixels.data() + static_cast<std::size_t>(y) * surface.pitch +
                   x * surface.bytesPerPixel,
               surface.bytesPerPixel, colour);
}

void fillSurfaceRect(Surface& surface, std::uint32_t colour, int x, int y, int width, int height) {
    if (surface.empty() || !rectInsideSurface(surface, x, y, width, height)) return;
    colour &= 0xFFFFFF;
    const int bpp = surface.bytesPerPixel;
    // One row of the colour, copied into every row of the rectangle.
    static std::uint8_t row[kMaxSide * 4];
    for (int i = 0; i < width; ++i) storePixel(row + i * bpp, bpp, colour);
    std::uint8_t* first = surface.pixels.data() + static_cast<std::size_t>(y) * surface.pitch + x * bpp;
    if (colour != surface.blankColour) {
        for (int r = 0; r < height; ++r)
            std::memcpy(first + static_cast<std::size_t>(r) * surface.pitch, row,
                        static_cast<std::size_t>(width) * bpp);
    } else {
        // Blocks that are blank already hold the colour: only the drawn ones
        // are written. Clearing a plane costs what was drawn into it.
        const int lastColumn = (x + width - 1) / kSurfaceTileWidth;
        for (int r = 0; r < height;) {
            const int tileRow = (y + r) / kSurfaceTileHeight;
            const int bandEnd = std::min(height, (tileRow + 1) * kSurfaceTileHeight - y);
            const std::uint8_t* flags = surface.tiles.data() + static_cast<std::size_t>(tileRow) * surface.tileColumns;
            for (int c = x / kSurfaceTileWidth; c <= lastColumn;) {
                if (!flags[c]) {
                    ++c;
                    continue;
                }
                const int start = c;
                while (c <= lastColumn && flags[c]) ++c;
                const int from = std::max(x, start * kSurfaceTileWidth);
                const int to = std::min(x + width, c * kSurfaceTileWidth);
                for (int rr = r; rr < bandEnd; ++rr)
                    std::memcpy(first + static_cast<std::size_t>(rr) * surface.pitch + (from - x) * bpp, row,
                                static_cast<std::size_t>(to - from) * bpp);
            }
            r = bandEnd;
        }
    }
    noteFill(surface, colour, x, y, width, height);
}

void fillSurface(Surface& surface, std::uint32_t colour) {
    fillSurfaceRect(surface, colour, 0, 0, surface.width, surface.height);
}

bool blitSurfaceReference(const Surface& source, BlitRect from, Surface& dest, BlitRect to,
                          int mirror) {
    if (source.empty() || dest.empty() || source.bytesPerPixel != dest.bytesPerPixel) return false;
    if (!rectInsideSurface(source, from.x, from.y, from.width, from.height)) return false;
    if (!rectInsideSurface(dest, to.x, to.y, to.width, to.height)) return false;
    // Read from a copy so that a blit within one surface sees the source as it was.
    const Surface copy = source;
    for (int dy = 0; dy < to.height; ++dy) {
        int v = static_cast<int>(static_cast<long long>(dy) * from.height / to.height);
        if (mirror & MirrorUpDown) v = from.height - 1 - v;
        for (int dx = 0; dx < to.width; ++dx) {
            int u = static_cast<int>(static_cast<long long>(dx) * from.width / to.width);
            if (mirror & MirrorLeftRight) u = from.width - 1 - u;
            const std::uint32_t p = readPixel(copy, from.x + u, from.y + v);
            if (copy.hasKey && p == copy.colorKey) continue;
            writePixel(dest, to.x + dx, to.y + dy, p);
        }
    }
    return true;
}

}  // namespace bf
