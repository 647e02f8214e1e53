// The map picture as a PNG, through libpng: rows of 0x00RRGGBB pixels go in
// top row first and come out as 8-bit RGB, compressed for speed rather than
// size (a map picture is large and mostly repeated cells, which even the
// fastest setting packs well). The bytes go into an OutputFile, so the
// picture lands as atomically as the BMP does.
#pragma once
#include <cstdint>

#include "export/output_file.h"

namespace bf {

class PngRowWriter {
public:
    PngRowWriter() = default;
    ~PngRowWriter();
    PngRowWriter(const PngRowWriter&) = delete;
    PngRowWriter& operator=(const PngRowWriter&) = delete;

    // The header; false when libpng refuses (a size of 0, say).
    bool begin(OutputFile& file, std::uint32_t width, std::uint32_t height);
    // One row of `width` pixels, top row first.
    bool row(const std::uint32_t* pixels);
    // The end of the picture; the file still needs committing.
    bool end();

private:
    void* png_ = nullptr;   // png_structp
    void* info_ = nullptr;  // png_infop
    bool failed_ = false;
};

}  // namespace bf
