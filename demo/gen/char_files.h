// Writing char files (*.sch) and palette files (*.scl). The editor only reads
// these; this writer exists for the demo project's generator and the tests.
//
// Char file, 34304 bytes: a 512-byte header (zeros), 1024 chars of 32 bytes
// (four bytes a pixel row, the left pixel in the low nibble), then the 1024
// default palette numbers. Palette file, 768 bytes: a 256-byte header (zeros),
// then 256 colours of 16 bits, red in bits 0-4, green 5-9, blue 10-14.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bf::demo {

struct CharImage {
    std::array<std::uint8_t, 64> pixels{};   // colour indices 0..15
    std::uint8_t defaultPalette = 0;
};

// `chars` may hold fewer than 1024; the rest of the file is zero.
std::vector<std::uint8_t> charFileBytes(const std::vector<CharImage>& chars);

// One colour as the file stores it: each 8-bit component keeps its top 5 bits.
std::uint16_t packColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

struct PaletteEntry {
    std::uint8_t red = 0, green = 0, blue = 0;
};
std::vector<std::uint8_t> paletteFileBytes(const std::array<PaletteEntry, 256>& colours);

// Writes the bytes to `path`; false when the file cannot be written.
bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace bf::demo
