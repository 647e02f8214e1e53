// libpng reports errors by a long jump back to the function that set it up;
// each function that calls into libpng sets its own jump point and holds no
// object with a destructor, so the jump skips nothing.
#include "export/png_writer.h"

#include <png.h>

namespace bf {

namespace {

void writeToOutput(png_structp png, png_bytep data, png_size_t size) {
    writeOutput(*static_cast<OutputFile*>(png_get_io_ptr(png)), data, size);
}

void flushNothing(png_structp) {}

// libpng prints warnings on standard error by default; an export says nothing
// on its own.
void ignoreWarning(png_structp, png_const_charp) {}
// Its errors too ("No IDATs" after a write failed): the export names the
// file and the cause in its own words. The jump goes back to the caller.
[[noreturn]] void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

}  // namespace

PngRowWriter::~PngRowWriter() {
    if (!png_) return;
    png_structp png = static_cast<png_structp>(png_);
    png_infop info = static_cast<png_infop>(info_);
    png_destroy_write_struct(&png, info ? &info : nullptr);
}

bool PngRowWriter::begin(OutputFile& file, std::uint32_t width, std::uint32_t height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, ignoreWarning);
    if (!png) return false;
    png_ = png;
    png_infop info = png_create_info_struct(png);
    info_ = info;
    if (!info) return false;
    if (setjmp(png_jmpbuf(png))) return !(failed_ = true);
    png_set_write_fn(png, &file, writeToOutput, flushNothing);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    // 0x00RRGGBB in little-endian memory is blue, green, red and a spare byte.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    return true;
}

bool PngRowWriter::row(const std::uint32_t* pixels) {
    if (failed_ || !png_) return false;
    png_structp png = static_cast<png_structp>(png_);
    if (setjmp(png_jmpbuf(png))) return !(failed_ = true);
    png_write_row(png, reinterpret_cast<png_const_bytep>(pixels));
    return true;
}

bool PngRowWriter::end() {
    if (failed_ || !png_) return false;
    png_structp png = static_cast<png_structp>(png_);
    if (setjmp(png_jmpbuf(png))) return !(failed_ = true);
    png_write_end(png, static_cast<png_infop>(info_));
    return true;
}

}  // namespace bf
