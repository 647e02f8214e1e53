// The 8-bit BMP reader that loads the interface art and the game project's
// object images, on bitmaps of any shape in each pixel format.
#include "platform/surface.h"
#include "render/surface_set.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const int formats[][2] = {{32, 4}, {24, 3}, {8, 4}};
    for (const auto& format : formats) {
        bf::Surface slot{};
        bf::loadImageFromMemory(data, size, format[0], format[1], slot);
    }
    return 0;
}
