// The interface art compiled into the editor: the bitmaps and cursors that the
// generator made from the text sources under assets/, as BMP files in memory.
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

// Every embedded resource; empty until the art is generated.
std::span<const EmbeddedResource> embeddedResources();

// The resource with this id and kind, or nullptr.
const EmbeddedResource* findEmbeddedResource(int id, bool isCursor);

}  // namespace bf
