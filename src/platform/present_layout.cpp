// The picture's place in the window, the pointer's way back, and the
// nearest-neighbour enlargement of one frame.
#include "platform/present_layout.h"

#include <algorithm>
#include <cstring>

#include "platform/surface.h"

namespace bf {

namespace {
// Room the window manager's frame takes around the client area: the title
// bar above and a border on each side. A scale is only chosen when the window
// with its frame still fits the usable area.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;

int mapBack(int windowPosition, int offset, int scale, int limit) {
    const int position = windowPosition - offset;
    if (position < 0) return 0;
    return std::min(position / scale, limit - 1);
}
}  // namespace

PresentLayout presentLayout(int outputWidth, int outputHeight) {
    PresentLayout layout;
    layout.scale = std::max(1, std::min(outputWidth / kPictureWidth, outputHeight / kPictureHeight));
    layout.offsetX = std::max(0, (outputWidth - kPictureWidth * layout.scale) / 2);
    layout.offsetY = std::max(0, (outputHeight - kPictureHeight * layout.scale) / 2);
    return layout;
}

int pictureX(const PresentLayout& layout, int windowX) {
    return mapBack(windowX, layout.offsetX, layout.scale, kPictureWidth);
}

int pictureY(const PresentLayout& layout, int windowY) {
    return mapBack(windowY, layout.offsetY, layout.scale, kPictureHeight);
}

int fittingWindowScale(int usableWidth, int usableHeight) {
    if (usableWidth <= 0 || usableHeight <= 0) return 1;
    const int byWidth = (usableWidth - kFrameWidth) / kPictureWidth;
    const int byHeight = (usableHeight - kFrameHeight) / kPictureHeight;
    return std::clamp(std::min(byWidth, byHeight), 1, kMaxWindowScale);
}

void scalePicture(const Surface& picture, std::uint8_t* output, int outputPitch, int outputWidth,
                  int outputHeight, const PresentLayout& layout) {
    if (picture.bytesPerPixel != 4 || output == nullptr || layout.scale < 1) return;
    const int scale = layout.scale;
    // The picture columns and rows that land inside the output.
    const int columns = std::min(picture.width, (outputWidth - layout.offsetX) / scale);
    const int rows = std::min(picture.height, (outputHeight - layout.offsetY) / scale);
    if (columns <= 0 || rows <= 0) return;
    const std::size_t rowBytes = static_cast<std::size_t>(columns) * scale * 4;
    for (int y = 0; y < rows; ++y) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(
            picture.pixels.data() + static_cast<std::size_t>(y) * picture.pitch);
        std::uint8_t* first = output + static_cast<std::size_t>(layout.offsetY + y * scale) * outputPitch +
                              static_cast<std::size_t>(layout.offsetX) * 4;
        auto* out = reinterpret_cast<std::uint32_t*>(first);
        if (scale == 1) {
            std::memcpy(out, source, rowBytes);
        } else {
            for (int x = 0; x < columns; ++x)
                for (int k = 0; k < scale; ++k) *out++ = source[x];
        }
        // The other rows of the square repeat the first.
        for (int k = 1; k < scale; ++k) std::memcpy(first + static_cast<std::size_t>(k) * outputPitch, first, rowBytes);
    }
}

}  // namespace bf
