// The interface art compiled into the editor: the bitmaps and cursors that the
// generator made from the text sources under assets/art, as BMP files in memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace bf {

struct EmbeddedResource {
    int id;                      // resource number (bitmaps 102..131, cursors 123..126)
    bool isCursor;               // cursor numbers 123..126 overlap bitmap numbers; this tells them apart
    const std::uint8_t* data;    // a complete BMP file
    std::size_t size;
};

// Every embedded resource: the twenty bitmaps, then the four cursors.
std::span<const EmbeddedResource> embeddedResources();

// The resource with this id and kind, or nullptr.
const EmbeddedResource* findEmbeddedResource(int id, bool isCursor);

// Where a cursor points, in pixels of its 32x32 picture. Cursor pictures are
// 8-bit BMPs whose colour-table entry 0 (cursorKeyColour) is see-through.
struct CursorHotSpot {
    int id;
    int x, y;
};

// The hot spot of cursor resource 123..126, or nullptr.
const CursorHotSpot* findCursorHotSpot(int id);

// 0xRRGGBB of the see-through colour of the cursor pictures.
std::uint32_t cursorKeyColour();

}  // namespace bf
