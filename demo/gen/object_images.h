// The field objects' images: read from the text art (objects.txt) and written
// as the 8-bit bitmaps with colour tables that obj_char/char_file.c names.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "art.h"

namespace bf::demo {

struct ObjectImage {
    std::string file;                  // e.g. girl.bmp
    int width = 0, height = 0;         // two frames side by side: width = 2 x frame
    std::vector<Rgb> colours;          // colour table; index 0 is the key colour
    std::vector<std::uint8_t> pixels;  // indices, row by row from the top
};

bool readObjectImages(const std::string& path, std::vector<ObjectImage>& out, std::string& error);

// An 8-bit BMP: 14-byte file header, 40-byte information header, the colour
// table (blue, green, red, 0 per entry), rows from the bottom, each padded to
// a multiple of 4 bytes.
std::vector<std::uint8_t> bmp8Bytes(const ObjectImage& image);

}  // namespace bf::demo
