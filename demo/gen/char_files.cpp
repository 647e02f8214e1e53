// The char and palette file writer of the demo generator.
#include "char_files.h"

#include <cstdio>

namespace bf::demo {

namespace {
constexpr std::size_t kCharFileSize = 34304;
constexpr std::size_t kPixelsAt = 512;
constexpr std::size_t kPalettesAt = 33280;
constexpr std::size_t kPaletteFileSize = 768;
constexpr std::size_t kColoursAt = 256;
}  // namespace

std::vector<std::uint8_t> charFileBytes(const std::vector<CharImage>& chars) {
    // The buffer starts zero-filled, so the header and every char past chars.size() stay zero.
    // Chars beyond 1024 are dropped.
    std::vector<std::uint8_t> out(kCharFileSize, 0);
    for (std::size_t i = 0; i < chars.size() && i < 1024; ++i) {
        // Two pixels go into each byte, the even one in the low nibble: pixels 3 and 12 give 0xC3.
        for (std::size_t j = 0; j < 32; ++j)
            out[kPixelsAt + 32 * i + j] = static_cast<std::uint8_t>(
                (chars[i].pixels[2 * j] & 0x0F) | ((chars[i].pixels[2 * j + 1] & 0x0F) << 4));
        out[kPalettesAt + i] = chars[i].defaultPalette;
    }
    return out;
}

std::uint16_t packColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    // (255, 128, 0) packs to 31 | 16 << 5 = 0x021F.
    return static_cast<std::uint16_t>((red >> 3) | ((green >> 3) << 5) | ((blue >> 3) << 10));
}

std::vector<std::uint8_t> paletteFileBytes(const std::array<PaletteEntry, 256>& colours) {
    std::vector<std::uint8_t> out(kPaletteFileSize, 0);
    for (std::size_t e = 0; e < 256; ++e) {
        std::uint16_t word = packColour(colours[e].red, colours[e].green, colours[e].blue);
        // Each colour word is stored low byte first.
        out[kColoursAt + 2 * e] = static_cast<std::uint8_t>(word);
        out[kColoursAt + 2 * e + 1] = static_cast<std::uint8_t>(word >> 8);
    }
    return out;
}

bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose is checked as well, because buffered bytes can fail to reach the file only when it is
    // closed.
    return std::fclose(f) == 0 && ok;
}

}  // namespace bf::demo
