// Loading the embedded interface art for the asset tests, through the same
// BMP reader the editor uses.
#pragma once
#include <cstdint>

#include "asset_table.h"
#include "embedded_assets.h"
#include "platform/surface.h"
#include "render/surface_set.h"

namespace bf::test {

// The bitmap or cursor as a 32-bit surface with its colour key set; empty when
// it is missing or does not load.
inline Surface loadArt(int id, bool isCursor) {
    Surface s;
    const EmbeddedResource* r = findEmbeddedResource(id, isCursor);
    if (r == nullptr || !loadImageFromMemory(r->data, r->size, 32, 4, s)) return s;
    std::uint32_t key = isCursor ? cursorKeyColour() : 0;
    for (const AssetRow& row : kImageAssetTable)
        if (!isCursor && row.id == id) key = row.key;
    setSurfaceKey(s, key);
    return s;
}

// Colour-table entry 0 of an embedded BMP, as 0xRRGGBB (the table follows the
// 14-byte file header and the 40-byte info header).
inline std::uint32_t colourEntryZero(const EmbeddedResource& r) {
    const std::uint8_t* e = r.data + 54;
    return (std::uint32_t{e[2]} << 16) | (std::uint32_t{e[1]} << 8) | e[0];
}

// True when some pixel of the rectangle differs from the surface's key.
inline bool drawnIn(const Surface& s, int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (readPixel(s, i, j) != s.colorKey) return true;
    return false;
}

}  // namespace bf::test
