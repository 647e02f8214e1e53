/*
 * Serves the generated BMP list and finds entries in it by linear scan; cursor hot spots are
 * copied at compile time from the asset table's cursor rows, so they follow that table.
 */
#include "embedded_assets.h"

#include "asset_table.h"
#include "embedded_assets_data.h"

namespace bf {

std::span<const EmbeddedResource> embeddedResources() { return generatedResources(); }

// Both id and kind must match, so a cursor request never yields a bitmap of the same number.
const EmbeddedResource* findEmbeddedResource(int id, bool isCursor) {
    for (const EmbeddedResource& r : embeddedResources())
        if (r.id == id && r.isCursor == isCursor) return &r;
    return nullptr;
}

namespace {
constexpr CursorHotSpot kHotSpots[4] = {
    {kCursorTable[0].id, kCursorTable[0].hotX, kCursorTable[0].hotY},
    {kCursorTable[1].id, kCursorTable[1].hotX, kCursorTable[1].hotY},
    {kCursorTable[2].id, kCursorTable[2].hotX, kCursorTable[2].hotY},
    {kCursorTable[3].id, kCursorTable[3].hotX, kCursorTable[3].hotY},
};
}  // namespace

const CursorHotSpot* findCursorHotSpot(int id) {
    for (const CursorHotSpot& h : kHotSpots)
        if (h.id == id) return &h;
    return nullptr;
}

std::uint32_t cursorKeyColour() { return kCursorKey; }

}  // namespace bf
