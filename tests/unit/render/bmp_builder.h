// Small 8-bit BMP files made in memory for the render tests.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

namespace bf::testbmp {

// Writes the low 16 bits of v in little-endian order at b[at] and b[at + 1] and drops any higher
// bits. The indexing is unchecked, so at + 1 must lie inside b.
inline void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
// Writes the low half first, so v is stored as four little-endian bytes: 0x12345678 is stored as
// 78 56 34 12.
inline void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    put16(b, at, v);
    put16(b, at + 2, v >> 16);
}

// indices: width*height colour indices, top row first. colours: 0xRRGGBB.
inline std::vector<std::uint8_t> make(int width, int height, bool topDown,
                                      const std::vector<std::uint32_t>& colours,
                                      const std::vector<std::uint8_t>& indices) {
    // Rounds each stored row up to a multiple of four bytes: a width of 13 gives 16, and a width
    // of 32 stays 32.
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
    const std::size_t tableBytes = 4 * colours.size();
    // The 54 bytes are the 14-byte file header plus the 40-byte info header, and the colour table
    // follows them. With four colours the pixels start at 54 + 16 = 70.
    const std::size_t offset = 54 + tableBytes;
    std::vector<std::uint8_t> b(offset + stride * static_cast<std::size_t>(height), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, static_cast<std::uint32_t>(offset));
    put32(b, 14, 40);
    put32(b, 18, static_cast<std::uint32_t>(width));
    // A negative height marks a top-down file. The cast stores its two's complement, so -3 is
    // written as 0xFFFFFFFD.
    put32(b, 22, static_cast<std::uint32_t>(topDown ? -height : height));
    put16(b, 26, 1);
    put16(b, 28, 8);
    put32(b, 46, static_cast<std::uint32_t>(colours.size()));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Table entries are stored blue, green, red, and the fourth byte stays zero.
        b[54 + 4 * i] = static_cast<std::uint8_t>(colours[i]);
        b[54 + 4 * i + 1] = static_cast<std::uint8_t>(colours[i] >> 8);
        b[54 + 4 * i + 2] = static_cast<std::uint8_t>(colours[i] >> 16);
    }
    for (int y = 0; y < height; ++y) {
        // The indices arrive top row first, so a bottom-up file stores them in reverse: with
        // height 3, y = 0 goes to stored row 2. The padding bytes at the end of each row stay
        // zero.
        const int stored = topDown ? y : height - 1 - y;
        std::memcpy(b.data() + offset + stride * static_cast<std::size_t>(stored),
                    indices.data() + static_cast<std::size_t>(y) * width, static_cast<std::size_t>(width));
    }
    return b;
}

}  // namespace bf::testbmp
