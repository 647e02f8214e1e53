// The 8-bit bitmap reader behind loadImageAsset: a BMP file (file header,
// information header of 40 bytes or more, a colour table of up to 256
// entries B,G,R,0, and rows of one index per pixel padded to 4 bytes,
// bottom-up for a positive height and top-down for a negative one).
// Every offset and count is checked against the buffer before a byte is
// read; a bitmap that does not add up is refused and its slot stays empty.
#include <cstring>

#include "render/surface_set.h"

namespace bf {
namespace {

constexpr int kMaxImageSide = 8192;

std::uint32_t u32At(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t u16At(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

bool loadImageFromMemory(const std::uint8_t* data, std::size_t size, int colorMode,
                         int bytesPerPixel, Surface& slot) {
    releaseSurface(slot);
    if (colorMode != 8 && colorMode != 24 && colorMode != 32) return false;
    if (data == nullptr || size < 54 || data[0] != 'B' || data[1] != 'M') return false;

    const std::uint64_t pixelOffset = u32At(data + 10);
    const std::uint64_t infoSize = u32At(data + 14);
    if (infoSize < 40 || 14 + infoSize > size) return false;
    const std::int32_t width = static_cast<std::int32_t>(u32At(data + 18));
    const std::int32_t storedHeight = static_cast<std::int32_t>(u32At(data + 22));
    const std::uint16_t bitCount = u16At(data + 28);
    const std::uint32_t compression = u32At(data + 30);
    std::uint32_t colours = u32At(data + 46);
    if (bitCount != 8 || compression != 0) return false;
    if (width <= 0 || width > kMaxImageSide || storedHeight == 0 ||
        storedHeight < -kMaxImageSide || storedHeight > kMaxImageSide)
        return false;
    const bool topDown = storedHeight < 0;
    const int height = topDown ? -storedHeight : storedHeight;

    if (colours == 0) colours = 256;
    if (colours > 256) return false;
    const std::uint64_t tableOffset = 14 + infoSize;
    if (tableOffset + 4ull * colours > size) return false;
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) + 3) & ~3ull;
    if (pixelOffset > size || stride * static_cast<std::uint64_t>(height) > size - pixelOffset)
        return false;

    std::uint32_t table[256];
    for (std::uint32_t i = 0; i < colours; ++i) {
        const std::uint8_t* e = data + tableOffset + 4 * i;
        table[i] = static_cast<std::uint32_t>(e[2]) << 16 | static_cast<std::uint32_t>(e[1]) << 8 | e[0];
    }

    Surface image;
    if (!createSurface(image, width, height, bytesPerPixel)) return false;
    for (int y = 0; y < height; ++y) {
        // Rows are taken top row first: a bottom-up bitmap from its last stored row.
        const int storedRow = topDown ? y : height - 1 - y;
        const std::uint8_t* src = data + pixelOffset + stride * static_cast<std::uint64_t>(storedRow);
        std::uint8_t* dst = image.pixels.data() + static_cast<std::size_t>(y) * image.pitch;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t index = src[x];
            if (index >= colours) return false;   // a colour the table does not have
            // Colour mode 8 keeps the indices as they are.
            const std::uint32_t colour = colorMode == 8 ? index : table[index];
            if (bytesPerPixel == 4) {
                std::memcpy(dst + 4 * x, &colour, 4);
            } else {
                dst[3 * x] = static_cast<std::uint8_t>(colour);
                dst[3 * x + 1] = static_cast<std::uint8_t>(colour >> 8);
                dst[3 * x + 2] = static_cast<std::uint8_t>(colour >> 16);
            }
        }
    }
    slot = std::move(image);
    return true;
}

}  // namespace bf
