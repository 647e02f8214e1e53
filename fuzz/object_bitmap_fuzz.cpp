// The map image export's reader of the game project's object pictures, on
// bitmaps of any shape: a picture it accepts has exactly its pixels.
#include <cstdlib>

#include "export/object_bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    bf::IndexedBitmap bitmap;
    if (bf::decodeIndexedBitmap(data, size, bitmap)) {
        if (bitmap.width <= 0 || bitmap.height <= 0) std::abort();
        if (bitmap.indices.size() != static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height))
            std::abort();
    }
    return 0;
}
