// A plain PNG encoder for the icon files: 8-bit RGBA, the image data in
// stored (uncompressed) deflate blocks. Icons are small, so size does not
// matter, and the generator needs no library for it.
#pragma once
#include <cstdint>
#include <vector>

namespace bf::art {

// `rgba` holds width * height pixels, four bytes each, row by row.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace bf::art
