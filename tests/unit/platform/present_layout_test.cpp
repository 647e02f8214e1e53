// The enlarged picture: its place in the window, the pointer's way back to
// 640x480, the scale chosen for a desktop, and the nearest-neighbour copy.
#include <gtest/gtest.h>

#include <vector>

#include "platform/present_layout.h"
#include "platform/surface.h"

namespace bf {
namespace {

TEST(PresentLayout, APointerInAScaledWindowLandsOnThePicturePixelItCovers) {
    for (int scale = 1; scale <= kMaxWindowScale; ++scale) {
        SCOPED_TRACE(scale);
        const PresentLayout layout = presentLayout(kPictureWidth * scale, kPictureHeight * scale);
        EXPECT_EQ(layout.scale, scale);
        EXPECT_EQ(layout.offsetX, 0);
        EXPECT_EQ(layout.offsetY, 0);
        // Every window pixel of a picture pixel's square maps to that pixel.
        for (int picture : {0, 1, 16, 319, 638, 639}) {
            EXPECT_EQ(pictureX(layout, picture * scale), picture);
            EXPECT_EQ(pictureX(layout, picture * scale + scale - 1), picture);
        }
        for (int picture : {0, 1, 40, 240, 479}) {
            EXPECT_EQ(pictureY(layout, picture * scale), picture);
            EXPECT_EQ(pictureY(layout, picture * scale + scale - 1), picture);
        }
        // Outside the window (a drag that left it): clamped to the edges.
        EXPECT_EQ(pictureX(layout, -3), 0);
        EXPECT_EQ(pictureY(layout, -1), 0);
        EXPECT_EQ(pictureX(layout, kPictureWidth * scale + 7), kPictureWidth - 1);
        EXPECT_EQ(pictureY(layout, kPictureHeight * scale), kPictureHeight - 1);
    }
}

TEST(PresentLayout, FullScreenCentresTheLargestWholeScaleAndClampsTheBorder) {
    struct Case {
        int width, height, scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {1920, 1080, 2, 320, 60},
        {3840, 2160, 4, 640, 120},
        {1280, 1024, 2, 0, 32},
        {800, 600, 1, 80, 60},
        {600, 400, 1, 0, 0},   // smaller than the picture: scale 1, cut at the edges
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const PresentLayout layout = presentLayout(c.width, c.height);
        EXPECT_EQ(layout.scale, c.scale);
        EXPECT_EQ(layout.offsetX, c.offsetX);
        EXPECT_EQ(layout.offsetY, c.offsetY);
    }
    const PresentLayout wide = presentLayout(1920, 1080);
    EXPECT_EQ(pictureX(wide, 100), 0);              // in the left border
    EXPECT_EQ(pictureX(wide, 320 + 2 * 100 + 1), 100);
    EXPECT_EQ(pictureX(wide, 1919), 639);           // in the right border
    EXPECT_EQ(pictureY(wide, 60 + 2 * 479), 479);
}

TEST(PresentLayout, TheChosenScaleIsTheLargestWhoseFramedWindowFitsTheUsableArea) {
    struct Case {
        int width, height, scale;
    };
    const Case cases[] = {
        {1920, 1040, 2},   // 1920x1080 less a panel
        {1920, 1200, 2},
        {2560, 1400, 2},   // 1440 high less a panel: three times 480 leaves no room for the title bar
        {3840, 2120, 4},
        {7680, 4300, 8},
        {15360, 8640, 8},  // never beyond 8
        {1366, 728, 1},
        {1024, 768, 1},
        {640, 480, 1},     // nothing fits with a frame: still 1
        {0, 0, 1},         // unknown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(fittingWindowScale(c.width, c.height), c.scale);
    }
}

TEST(PresentLayout, EachPicturePixelBecomesASquareOfItsColour) {
    Surface picture;
    ASSERT_TRUE(createSurface(picture, kPictureWidth, kPictureHeight, 4));
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            writePixel(picture, x, y, static_cast<std::uint32_t>((x * 2654435761u) ^ (y * 40503u)) & 0xFFFFFFu);
    struct Case {
        int width, height;
    };
    // Two windows, and a full screen whose picture is centred in a border.
    for (const Case c : {Case{640, 480}, Case{1280, 960}, Case{2000, 1500}}) {
        SCOPED_TRACE(c.width);
        const PresentLayout layout = presentLayout(c.width, c.height);
        const std::uint32_t border = 0xABCDEF;
        std::vector<std::uint32_t> out(static_cast<std::size_t>(c.width * c.height), border);
        scalePicture(picture, reinterpret_cast<std::uint8_t*>(out.data()), c.width * 4, c.width, c.height, layout);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const int px = x - layout.offsetX, py = y - layout.offsetY;
                const bool inside = px >= 0 && py >= 0 && px < kPictureWidth * layout.scale &&
                                    py < kPictureHeight * layout.scale;
                const std::uint32_t want =
                    inside ? readPixel(picture, px / layout.scale, py / layout.scale) : border;
                wrong += out[static_cast<std::size_t>(y * c.width + x)] != want;
            }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace bf
