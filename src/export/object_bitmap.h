// The field-object pictures of the game project (obj_char/*.bmp) as the map
// image export needs them: 8-bit colour indices, index 0 being transparent, and
// the picture's own colour table. The export cannot use the display's surfaces
// (it also runs in the command-line exporter, without them), and a converted
// surface would lose the indices.
#pragma once

#include <cstddef>
#include <cstdint>

#include <vector>

namespace bf {

struct IndexedBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;  // width x height, top row first
    std::uint32_t colours[256] = {};    // 0xRRGGBB; entries past the table are black
};

// An uncompressed 8-bit Windows bitmap, bottom-up or top-down; false for any
// other kind of file and for one shorter than its headers say.
bool decodeIndexedBitmap(const std::uint8_t* data, std::size_t size, IndexedBitmap& out);
// Object pictures are read up to this much: a field object's frames are small.
constexpr std::size_t kMaxObjectBitmapBytes = 64u * 1024u * 1024u;
bool loadIndexedBitmap(const char* path, IndexedBitmap& out);

}  // namespace bf
