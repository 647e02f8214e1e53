// The demo project's pixel art as text: palettes, and tiles drawn one letter per
// pixel. A tile is a whole number of 16x16 blocks; the char sheet later cuts each
// block into its four 8x8 chars.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bf::demo {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

struct DemoPalette {
    std::string name;
    int number = -1;                  // 0..15, its place in the palette file
    std::array<Rgb, 16> colours{};
    std::array<char, 16> letters{};   // letter of colour i in the art
};

struct Tile {
    std::string name;
    int blocksWide = 1, blocksHigh = 1;   // in 16x16 blocks
    int palette = 0;                      // palette number
    std::vector<std::uint8_t> pixels;     // colour indices, row by row, 16*blocksWide per row
    int width() const { return 16 * blocksWide; }
    int height() const { return 16 * blocksHigh; }
};

struct ArtBook {
    std::array<DemoPalette, 16> palettes{};   // number < 0: not defined
    std::vector<Tile> tiles;
    const DemoPalette* paletteByName(const std::string& name) const;
    const Tile* tileByName(const std::string& name) const;
};

// Reads a palette file into `book`; false with `error` set on the first fault.
bool readPalettes(const std::string& path, ArtBook& book, std::string& error);

// Reads the tiles of an art file; the palettes must already be in `book`.
bool readTiles(const std::string& path, ArtBook& book, std::string& error);

// Whole-file reading and the simple line splitting shared by the demo's text sources.
bool readTextLines(const std::string& path, std::vector<std::string>& lines, std::string& error);
std::vector<std::string> splitWords(const std::string& line);   // blanks separate; '#' starts a comment

}  // namespace bf::demo
