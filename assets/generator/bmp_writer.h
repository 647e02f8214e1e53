// Writing the finished pictures: 8-bit BMP files with a full colour table, and
// the C++ source that embeds them in the editor.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "art_source.h"
#include "canvas.h"

namespace bf::art {

// A bottom-up 8-bit BMP (BITMAPINFOHEADER, 256-entry colour table): entry 0 is
// `key`, entries 1.. the named colours, the rest black and unused.
std::vector<std::uint8_t> encodeBmp(const Canvas& c, const Palette& p, std::uint32_t key);

struct Encoded {
    int id;
    bool isCursor;
    std::vector<std::uint8_t> bytes;
};

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
void writeEmbeddedSource(const std::string& path, const std::vector<Encoded>& all);

}  // namespace bf::art
