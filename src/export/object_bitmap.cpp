// Reading 8-bit bitmaps with their colour tables.
//
//   0   2  "BM"               14  4  information header size (40 or more)
//   10  4  offset of pixels   18  4  width     22  4  height (negative: top-down)
//   28  2  bits per pixel     30  4  compression (0)     46  4  colours used
//   14 + header size: colour table of B, G, R, 0 entries; pixel rows padded to 4 bytes.
#include "export/object_bitmap.h"

#include "document/definitions.h"

#include <algorithm>

#include "document/file_io.h"

namespace bf {

namespace {

constexpr std::int64_t kLargestSide = kMaxObjectPictureSide;

// Width and height are signed in the header, so the cast makes a stored height of 0xFFFFFF00 read
// as -256, which means a top-down picture.
std::int32_t readI32(const std::uint8_t* p) { return static_cast<std::int32_t>(readU32(p)); }

}  // namespace

bool decodeIndexedBitmap(const std::uint8_t* data, std::size_t size, IndexedBitmap& out) {
    if (size < 54 || data[0] != 'B' || data[1] != 'M') return false;
    std::uint32_t pixelOffset = readU32(data + 10);
    std::uint32_t headerSize = readU32(data + 14);
    std::int64_t width = readI32(data + 18);
    std::int64_t height = readI32(data + 22);
    bool topDown = height < 0;
    if (topDown) height = -height;
    std::uint32_t colourCount = readU32(data + 46);
    // A colour count of 0 means the full 256-entry table.
    if (colourCount == 0) colourCount = 256;
    if (headerSize < 40 || readU16(data + 28) != 8 || readU32(data + 30) != 0) return false;
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide || colourCount > 256)
        return false;
    // The colour table starts right after the information header. For example, a 40-byte header
    // with 256 colours gives 14 + 40 + 1024 = 1078.
    std::uint64_t tableEnd = 14ull + headerSize + 4ull * colourCount;
    // Rows are padded to a multiple of 4 bytes, so a width of 5 gives a stride of 8.
    std::uint64_t stride = (static_cast<std::uint64_t>(width) + 3) & ~3ull;
    // Both the table and every pixel row must lie inside the buffer; the sums are done in 64 bits.
    if (tableEnd > size || pixelOffset + stride * static_cast<std::uint64_t>(height) > size) return false;

    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    // Clearing first leaves every entry past the table black.
    for (std::uint32_t i = 0; i < 256; ++i) out.colours[i] = 0;
    for (std::uint32_t i = 0; i < colourCount; ++i) {
        const std::uint8_t* entry = data + 14 + headerSize + 4 * i;
        // Entries are stored as blue, green, red and are packed here into 0xRRGGBB.
        out.colours[i] = std::uint32_t{entry[2]} << 16 | std::uint32_t{entry[1]} << 8 | entry[0];
    }
    out.indices.resize(static_cast<std::size_t>(width * height));
    for (int y = 0; y < out.height; ++y) {
        // A bottom-up file stores its last row first, so y = 0 reads stored row height - 1.
        int stored = topDown ? y : out.height - 1 - y;
        const std::uint8_t* row = data + pixelOffset + stride * static_cast<std::uint64_t>(stored);
        // Only `width` bytes are copied from each row, so the padding is skipped.
        std::copy(row, row + out.width, out.indices.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return true;
}

bool loadIndexedBitmap(const char* path, IndexedBitmap& out) {
    std::vector<std::uint8_t> bytes;
    // The file size is capped by kMaxObjectBitmapBytes, and decoding runs only when the read
    // succeeds.
    return readWholeFile(path, bytes, kMaxObjectBitmapBytes) && decodeIndexedBitmap(bytes.data(), bytes.size(), out);
}

}  // namespace bf
