// The bitmap font: 72 glyphs in five styles, the outlined styles made from the
// plain shapes, the small styles carrying the hexadecimal digits.
#include <gtest/gtest.h>

#include "asset_support.h"

namespace bf {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF, kRed = 0xE8202C, kBlack = 0x000000;

TEST(AssetFont, OutlinedStylesWrapThePlainGlyphs) {
    Surface font = test::loadArt(102, false);
    ASSERT_EQ(font.width, 576);
    const std::uint32_t key = font.colorKey;
    for (int code = 0; code < 72; ++code) {
        int gx = code * 8;
        bool any = false;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) {
                std::uint32_t plain = readPixel(font, gx + x, y);
                std::uint32_t white = readPixel(font, gx + x, 16 + y);
                std::uint32_t red = readPixel(font, gx + x, 32 + y);
                ASSERT_TRUE(plain == key || plain == kWhite) << "code " << code;
                if (plain == kWhite) {
                    any = true;
                    EXPECT_EQ(white, kWhite) << "code " << code << " at " << x << "," << y;
                    EXPECT_EQ(red, kRed) << "code " << code << " at " << x << "," << y;
                    continue;
                }
                // off the glyph: black exactly where a glyph pixel touches, else clear
                bool touches = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int u = x + dx, v = y + dy;
                        if (u >= 0 && u < 8 && v >= 0 && v < 16 && readPixel(font, gx + u, v) == kWhite) touches = true;
                    }
                EXPECT_EQ(white, touches ? kBlack : key) << "code " << code << " at " << x << "," << y;
                EXPECT_EQ(red, white) << "code " << code << " at " << x << "," << y;
            }
        EXPECT_TRUE(any) << "glyph " << code << " is empty";
        // the outline needs room: nothing in the last column, so glyphs 8 apart do not touch
        EXPECT_FALSE(test::drawnIn(font, gx + 7, 16, 1, 32)) << "code " << code;
    }
}

TEST(AssetFont, SmallStylesCarryHexDigitsAndCapitals) {
    Surface font = test::loadArt(102, false);
    auto glyphDrawn = [&](int code, int band) { return test::drawnIn(font, code * 8, 48 + 8 * band, 8, 8); };
    for (int code = 0; code < 26; ++code) EXPECT_TRUE(glyphDrawn(code, 1)) << "red capital " << code;
    for (int code = 0; code < 6; ++code) EXPECT_TRUE(glyphDrawn(code, 0)) << "white capital " << code;
    for (int code = 26; code < 32; ++code)
        for (int band = 0; band < 2; ++band) EXPECT_TRUE(glyphDrawn(code, band)) << "hex letter " << code;
    for (int code = 52; code < 62; ++code)
        for (int band = 0; band < 2; ++band) EXPECT_TRUE(glyphDrawn(code, band)) << "digit " << code;
    // white and red small styles are the same shapes in their colours
    for (int code = 0; code < 72; ++code)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                std::uint32_t w = readPixel(font, code * 8 + x, 48 + y), r = readPixel(font, code * 8 + x, 56 + y);
                EXPECT_EQ(w == kWhite, r == kRed);
                EXPECT_EQ(w == kBlack, r == kBlack);
            }
}

}  // namespace
}  // namespace bf
