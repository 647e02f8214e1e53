// PNG screenshots of the back buffer, for a person to look at after a test.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/surface.h"
#include "support/scenario.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace bf {

bool writeSurfacePng(const Surface& surface, const std::string& file) {
    // An empty surface gives false and writes nothing. Each 0xRRGGBB pixel splits into three bytes
    // in R, G, B order, so 0xE8202C becomes E8 20 2C. Rows run top to bottom with a stride of
    // width*3 and no padding, the layout stbi_write_png takes.
    if (surface.empty()) return false;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(surface.width) * surface.height * 3);
    std::size_t i = 0;
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            std::uint32_t c = readPixel(surface, x, y);
            rgb[i++] = static_cast<std::uint8_t>(c >> 16);
            rgb[i++] = static_cast<std::uint8_t>(c >> 8);
            rgb[i++] = static_cast<std::uint8_t>(c);
        }
    }
    std::error_code ec;
    // Missing folders on the way are made; an error here is ignored and shows as stbi_write_png
    // returning 0.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    return stbi_write_png(file.c_str(), surface.width, surface.height, 3, rgb.data(),
                          surface.width * 3) != 0;
}

}  // namespace bf
