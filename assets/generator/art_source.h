// Reading the text sources of the interface art: the named colour table and the
// pictures, one character per pixel with a legend that maps characters to colours.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bf::art {

// Colour-table entry 0 of every bitmap is its colour key ("key" in a legend);
// the named colours follow from entry 1 in the order of the colour file.
inline constexpr std::uint8_t kKey = 0;

struct Palette {
    std::vector<std::string> names;      // names[i] is entry i + 1
    std::vector<std::uint32_t> colours;  // 0xRRGGBB, same order
    std::uint8_t index(const std::string& name) const;  // exits on an unknown name
    std::uint32_t rgb(std::uint8_t entry) const { return colours.at(entry - 1u); }
};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // colour-table entries, row by row
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

struct Sources {
    Palette palette;
    std::map<std::string, Picture> pictures;
    const Picture& picture(const std::string& name) const;  // exits when missing
};

// Reads palette.txt and every other *.txt of the folder. Any error in a source
// (unknown colour, character without legend, wrong row count or width) is reported
// with file and line, and the generator stops.
Sources readSources(const std::string& folder);

[[noreturn]] void fail(const std::string& message);

}  // namespace bf::art
