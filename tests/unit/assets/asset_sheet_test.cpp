// One sheet of all the interface art for a person to look at:
// build/screenshots/asset_sheet.png (view it at 3x with `convert -scale 300%`).
#include <gtest/gtest.h>

#include <string>

#include "asset_support.h"
#include "support/scenario.h"

namespace bf {
namespace {

constexpr std::uint32_t kSheetBackground = 0x2E4A5C;

void place(Surface& sheet, const Surface& art, int x, int y, int scale = 1) {
    blitSurface(art, {0, 0, art.width, art.height}, sheet, {x, y, art.width * scale, art.height * scale}, 0);
}

// A line of text in one font style, glyph by glyph as the editor draws it.
void sample(Surface& sheet, const Surface& font, const char* text, int x, int y, int style) {
    static constexpr int kTop[5] = {0, 16, 32, 48, 56};
    int h = style < 3 ? 16 : 8;
    for (const char* c = text; *c; ++c, x += 8) {
        int code = 255;
        if (*c >= 'A' && *c <= 'Z') code = *c - 'A';
        if (*c >= 'a' && *c <= 'z') code = 26 + *c - 'a';
        if (*c >= '0' && *c <= '9') code = 52 + *c - '0';
        if (*c == ':') code = 67;
        if (*c == '.') code = 65;
        if (code != 255) blitSurface(font, {code * 8, kTop[style], 8, h}, sheet, {x, y, 8, h}, 0);
    }
}

TEST(AssetSheet, ComposesEveryPictureOntoOneSheet) {
    Surface sheet;
    ASSERT_TRUE(createSurface(sheet, 1200, 800, 4));
    fillSurface(sheet, kSheetBackground);
    Surface art[20];
    for (int i = 0; i < 20; ++i) {
        art[i] = test::loadArt(kImageAssetTable[i].id, false);
        ASSERT_FALSE(art[i].empty()) << kImageAssetTable[i].id;
    }
    // column 1: font and its styles, controls; further columns: windows and sprites
    place(sheet, art[0], 8, 8);
    const char* kSamples[5] = {"Brindlefax 0123 abc", "Map: town01.map", "No: 1008 Attr: 3f", "FULL 0123 abcdef",
                               "RED 4567 SMALL"};
    for (int style = 0; style < 5; ++style) sample(sheet, art[0], kSamples[style], 600, 8 + 18 * style, style);
    place(sheet, art[2], 8, 80);                               // toolbar icons
    int x = 144;
    for (int i : {7, 6, 3, 1, 5, 4}) {                         // chrome, arrows, pieces, frame, faces, buttons
        place(sheet, art[i], x, 80);
        x += art[i].width + 8;
    }
    place(sheet, art[8], 144, 340);                            // palette chart
    place(sheet, art[9], 480, 80);                             // cell window
    place(sheet, art[11], 648, 80);                            // event window
    place(sheet, art[13], 904, 80);                            // option list
    place(sheet, art[10], 648, 400);                           // Height/Move
    place(sheet, art[12], 728, 400);                           // cell change
    place(sheet, art[17], 480, 548, 2);                        // settings, at twice its size as shown
    place(sheet, art[18], 904, 400);                           // walking figure
    place(sheet, art[14], 980, 400);                           // markers
    place(sheet, art[15], 1000, 400);
    place(sheet, art[16], 1020, 400);
    place(sheet, art[19], 904, 560);                        // walk preview frame
    for (int c = 0; c < 4; ++c) place(sheet, test::loadArt(kCursorTable[c].id, true), 1060 + 40 * (c % 2), 400 + 40 * (c / 2));

    const std::string file = std::string(BF_SCREENSHOT_DIR) + "/asset_sheet.png";
    ASSERT_TRUE(writeSurfacePng(sheet, file));
    // the sheet shows the art: the toolbar's first icon and the settings window at 2x
    EXPECT_NE(readPixel(sheet, 8 + 16, 80 + 16), kSheetBackground);
    EXPECT_EQ(readPixel(sheet, 480 + 2 * 9, 548 + 2 * 9), 0xFFFFFFu);   // FullScreenMode box, enlarged
}

}  // namespace
}  // namespace bf
