// The drawing vocabulary: number formatting, glyph codes, text and file-name
// display, interface pieces cut from the bitmaps, the char pixel packer and
// palette colours, and the system font.
#include <gtest/gtest.h>

#include <string>

#include "document/documents.h"
#include "platform/headless.h"
#include "render/draw.h"
#include "render/surface_set.h"

namespace bf {
namespace {

// Glyph codes as text for readable expectations: digits, letters, '_' for
// glyph 62, ' ' for a blank.
std::string codesText(const std::uint8_t* codes) {
    std::string s;
    for (int i = 0; codes[i] != GlyphEnd; ++i) {
        const int c = codes[i];
        if (c == GlyphBlank) s += ' ';
        else if (c >= GlyphDigit0 && c < GlyphDigit0 + 10) s += static_cast<char>('0' + c - GlyphDigit0);
        else if (c >= GlyphSmallA && c < GlyphSmallA + 26) s += static_cast<char>('a' + c - GlyphSmallA);
        else if (c == GlyphUnderscore) s += '_';
        else s += '?';
    }
    return s;
}

TEST(NumberFormat, FillRulesDecimalAndHexadecimal) {
    struct Case {
        std::uint16_t value;
        int digits, mode;
        const char* shown;
    };
    static constexpr Case kCases[] = {
        {0, 4, 0x00, "0000"}, {0, 4, 0x01, "   0"}, {0, 4, 0x02, "0"},
        {0x3F, 3, 0x11, " 3f"}, {7, 3, 0x00, "007"}, {7, 3, 0x01, "  7"}, {7, 3, 0x12, "7"},
        {1023, 4, 0x00, "1023"}, {105, 4, 0x01, " 105"}, {0xABC, 4, 0x10, "0abc"},
        {0x1234, 2, 0x11, "34"}, {255, 2, 0x12, "ff"}, {100, 3, 0x02, "100"},
        {103, 2, 0x00, "_3"},   // one place too few: a first digit of 10 is the underscore
    };
    for (const Case& c : kCases) {
        std::uint8_t codes[kNumberBufferSize];
        const int n = formatNumber(c.value, c.digits, c.mode, codes);
        EXPECT_EQ(codesText(codes), c.shown) << c.value << " " << c.digits << " " << c.mode;
        EXPECT_EQ(n, static_cast<int>(std::string(c.shown).size()));
    }
    std::uint8_t codes[kNumberBufferSize];
    formatNumber(123, 2, 0, codes);   // a first digit of 12 is the glyph of code 52 + 12
    EXPECT_EQ(codes[0], GlyphRightBracket);
    EXPECT_EQ(codes[1], GlyphDigit0 + 3);
}

TEST(GlyphCodes, TheTableAndWhatHasNoGlyph) {
    EXPECT_EQ(glyphCode('A'), 0);
    EXPECT_EQ(glyphCode('Z'), 25);
    EXPECT_EQ(glyphCode('a'), 26);
    EXPECT_EQ(glyphCode('0'), 52);
    EXPECT_EQ(glyphCode('9'), 61);
    EXPECT_EQ(glyphCode('_'), 62);
    EXPECT_EQ(glyphCode('.'), 65);
    EXPECT_EQ(glyphCode(':'), 67);
    EXPECT_EQ(glyphCode(' '), 254);
    for (char c : {'\\', '/', '[', '+', '-', '*'}) EXPECT_EQ(glyphCode(c), 255) << c;
    EXPECT_EQ(glyphCode(static_cast<char>(0xE3)), 255);   // a byte of Japanese text
}

TEST(FileName, StartIsTheSeparatorBeforeTheFileNamesFullStop) {
    struct Case {
        const char* path;
        int start;
    };
    static constexpr Case kCases[] = {
        {"C:\\work\\map01.map", 7},
        {"/home/ann/town.map", 9},
        {"town.map", 0},
        {"C:\\work\\noext", 0},
        {"", 0},
        // Dotted folders: the file name's full stop decides, not the folder's.
        {"/home/ann.lee/.brindlefax/town.cel", 25},
        {"C:\\my.maps\\town.cel", 10},
        {"/home/ann.lee/noext", 0},
    };
    for (const Case& c : kCases) EXPECT_EQ(fileNameStart(c.path), c.start) << c.path;
}

// A font bitmap whose glyph g is filled with the colour g + 16 in every band,
// so that the pixels tell which glyph was drawn where.
class DrawTest : public testing::Test {
protected:
    void SetUp() override {
        installHeadlessPlatform();
        resetSurfaceSet();
        surfaceSet().colorMode = 32;
        Surface& font = surfaceSet().imageAssets[AssetFont];
        createPlainSurface(font, 576, 64);
        for (int g = 0; g < kGlyphCount; ++g) fillRect(font, static_cast<std::uint32_t>(g + 16), 8 * g, 0, 8, 64);
        createPlainSurface(dest_, 200, 40);
    }
    void TearDown() override { resetSurfaceSet(); }

    // The glyph drawn at the 8-pixel slot i of row y, or -1.
    int glyphAt(int i, int y = 0) const {
        const std::uint32_t p = readPixel(dest_, 8 * i + 3, y + 3);
        return p == 0 ? -1 : static_cast<int>(p) - 16;
    }

    Surface dest_;
};

TEST_F(DrawTest, TextSkipsCharactersWithoutAGlyphWithoutGaps) {
    EXPECT_EQ(drawText(dest_, "a:b.c", 0, 0, 10, StylePlain), 5);
    EXPECT_EQ(glyphAt(1), GlyphColon);
    EXPECT_EQ(glyphAt(3), GlyphFullStop);
    fillRect(dest_, 0, 0, 0, 200, 40);
    EXPECT_EQ(drawText(dest_, "C:\\x\\y.cel", 0, 0, 20, StylePlain), 8);
    const int expected[] = {2, GlyphColon, 26 + 23, 26 + 24, GlyphFullStop, 28, 30, 37};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(glyphAt(i), expected[i]) << i;
    EXPECT_EQ(glyphAt(8), -1);
    // n counts characters, skipped ones included.
    EXPECT_EQ(drawText(dest_, "C:\\x\\y.cel", 0, 16, 4, StylePlain), 3);
}

TEST_F(DrawTest, BlanksAdvanceAndSmallStylesAreEightHigh) {
    const std::uint8_t codes[] = {GlyphA, GlyphBlank, 1, GlyphEnd};
    drawCodeStringCell(dest_, codes, 1, 2, StyleSmall);
    EXPECT_EQ(readPixel(dest_, 8 + 3, 16 + 3), 16u);
    EXPECT_EQ(readPixel(dest_, 16 + 3, 16 + 3), 0u);   // blank
    EXPECT_EQ(readPixel(dest_, 24 + 3, 16 + 3), 17u);
    EXPECT_EQ(readPixel(dest_, 8 + 3, 16 + 8), 0u);    // eight rows only
    drawNumber(dest_, 0x3F, 3, 0, 24, StylePlain, 0x11);
    EXPECT_EQ(glyphAt(0, 24), -1);
    EXPECT_EQ(glyphAt(1, 24), GlyphDigit0 + 3);
    EXPECT_EQ(glyphAt(2, 24), GlyphSmallA + 5);
}

TEST_F(DrawTest, FileNameShowsTheNameAndExtension) {
    EXPECT_EQ(drawFileName(dest_, "/home/ann.lee/map01.map", 0, 0, 30, StylePlain), 9);
    EXPECT_EQ(glyphAt(0), 26 + 12);   // m
}

TEST_F(DrawTest, CheckBoxFillsOrAddsTheDot) {
    Surface& controls = surfaceSet().imageAssets[AssetControls];
    createPlainSurface(controls, 48, 96);
    fillRect(controls, 0xC0DCC0, 0, 0, 48, 96);
    fillRect(controls, 0x000000, 40, 16, 8, 8);
    setColorKey(controls, 0xC0DCC0);
    drawCheckBox(dest_, 10, 10, 0xFFFFFF);
    EXPECT_EQ(readPixel(dest_, 11, 11), 0xFFFFFFu);
    EXPECT_EQ(readPixel(dest_, 24, 24), 0xFFFFFFu);
    EXPECT_EQ(readPixel(dest_, 10, 10), 0u);   // the box's own edge is left alone
    drawCheckBox(dest_, 10, 10, 0);
    EXPECT_EQ(readPixel(dest_, 14, 14), 0x000000u);
    EXPECT_EQ(readPixel(dest_, 13, 13), 0xFFFFFFu);
    drawCheckBox(dest_, 10, 10, 0xFFFFFF);   // white clears the dot
    EXPECT_EQ(readPixel(dest_, 14, 14), 0xFFFFFFu);
}

TEST_F(DrawTest, IconsArrowsTracksAndFramesComeFromTheirCells) {
    SurfaceSet& s = surfaceSet();
    // Each 8x8 cell of these bitmaps is coloured by its position.
    auto cellColoured = [](Surface& surface, int w, int h) {
        createPlainSurface(surface, w, h);
        for (int y = 0; y < h; y += 8)
            for (int x = 0; x < w; x += 8)
                fillRect(surface, static_cast<std::uint32_t>(0x10000 + (y / 8) * 256 + x / 8), x, y, 8, 8);
    };
    cellColoured(s.imageAssets[AssetToolbarIcons], 128, 448);
    cellColoured(s.imageAssets[AssetArrows], 48, 80);
    cellColoured(s.imageAssets[AssetFramePieces], 48, 32);
    for (Surface& layer : s.layerSurfaces) createPlainSurface(layer, 640, 480);
    auto colourOf = [](int cellX, int cellY) { return static_cast<std::uint32_t>(0x10000 + cellY * 256 + cellX); };

    drawToolbarIcon(15, 1, LayerOverlay, 2);   // pair 1, row 1, pressed: pixel (96, 32)
    EXPECT_EQ(readPixel(s.layerSurfaces[LayerOverlay], 0, 96), colourOf(12, 4));

    drawArrowButton(dest_, 0, 0, 5);           // left, pressed: column 1, row 2
    EXPECT_EQ(readPixel(dest_, 0, 0), colourOf(2, 4));

    drawScrollTrack(dest_, 0, 2, 3, true);     // left piece, two middles, right at x + 48
    EXPECT_EQ(readPixel(dest_, 0, 16), colourOf(0, 8));
    EXPECT_EQ(readPixel(dest_, 16, 16), colourOf(2, 8));
    EXPECT_EQ(readPixel(dest_, 32, 16), colourOf(2, 8));
    EXPECT_EQ(readPixel(dest_, 48, 16), colourOf(4, 8));

    drawPanelFrame(2, 2, 3, 1);                // covers cells 1..5 x 1..3
    const Surface& ui = s.layerSurfaces[LayerUi];
    EXPECT_EQ(readPixel(ui, 8, 8), colourOf(0, 0));     // top-left corner
    EXPECT_EQ(readPixel(ui, 24, 8), colourOf(1, 0));    // top edge
    EXPECT_EQ(readPixel(ui, 40, 16), colourOf(2, 1));   // right edge
    EXPECT_EQ(readPixel(ui, 32, 16), colourOf(1, 1));   // interior
    EXPECT_EQ(readPixel(ui, 40, 24), colourOf(2, 2));   // bottom-right corner
    EXPECT_EQ(readPixel(ui, 48, 24), 0u);               // nothing beyond
}

// A block of repeated pieces that reaches past the surface's edge draws the
// copies that fit, as one blit per copy would; a frame at the plane's left
// edge loses only its left column.
TEST_F(DrawTest, RepeatedPiecesPastTheEdgeDrawTheCopiesThatFit) {
    SurfaceSet& s = surfaceSet();
    Surface& pieces = s.imageAssets[AssetFramePieces];
    createPlainSurface(pieces, 48, 32);
    for (int y = 0; y < 24; y += 8)
        for (int x = 0; x < 24; x += 8) fillRect(pieces, static_cast<std::uint32_t>(0x100 + y + x / 8), x, y, 8, 8);
    blitRepeated(pieces, 8, 8, 8, 8, dest_, 180, 4, 4, 2);
    for (int x = 176; x < 200; ++x)
        EXPECT_EQ(readPixel(dest_, x, 10), x >= 180 && x < 196 ? 0x109u : 0u) << x;
    EXPECT_EQ(readPixel(dest_, 185, 19), 0x109u);
    EXPECT_EQ(readPixel(dest_, 185, 20), 0u);

    for (Surface& layer : s.layerSurfaces) createPlainSurface(layer, 640, 480);
    drawPanelFrame(0, 2, 2, 2);   // the left edge would lie at x = -8
    const Surface& ui = s.layerSurfaces[LayerUi];
    EXPECT_EQ(readPixel(ui, 0, 8), 0x101u);    // top edge
    EXPECT_EQ(readPixel(ui, 15, 31), 0x109u);  // interior
    EXPECT_EQ(readPixel(ui, 16, 24), 0x10Au);  // right edge
    EXPECT_EQ(readPixel(ui, 16, 32), 0x112u);  // bottom-right corner
    EXPECT_EQ(readPixel(ui, 0, 32), 0x111u);   // bottom edge
}

TEST_F(DrawTest, CharPackerMakesIndexZeroTransparentAndDarkens) {
    resetDocuments();
    PaletteColor& c = documents().paletteSet.colors[16 * 2 + 5];
    c.red = 0xFF;
    c.green = 0x96;
    c.blue = 0x30;
    EXPECT_EQ(paletteColour(16 * 2 + 5, false), 0xFF9630u);
    EXPECT_EQ(paletteColour(16 * 2 + 5, true), 0x553210u);

    std::uint8_t pixels[64] = {};
    pixels[9] = 5;   // (1, 1)
    for (int mode : {32, 24}) {
        surfaceSet().colorMode = mode;
        createPlainSurface(surfaceSet().charScratch, 8, 8);
        chooseCharPixelPacker(mode);
        packChar(pixels, 2, true);
        const Surface& scratch = surfaceSet().charScratch;
        EXPECT_EQ(readPixel(scratch, 1, 1), 0x553210u);
        EXPECT_EQ(readPixel(scratch, 0, 0), transparentKey);
        EXPECT_EQ(scratch.pixels[0], 1);   // the key as 01 00 00 (or 01 00 00 00)
        EXPECT_EQ(scratch.pixels[1], 0);
    }
    // A packer chosen for another colour mode still fills the scratch surface right.
    chooseCharPixelPacker(32);
    packChar(pixels, 2, false);
    EXPECT_EQ(readPixel(surfaceSet().charScratch, 1, 1), 0xFF9630u);
    EXPECT_EQ(readPixel(surfaceSet().charScratch, 7, 7), transparentKey);
}

TEST_F(DrawTest, SystemTextIsDrawnInTheColourWithRedInTheLowestByte) {
    drawSystemText(dest_, 2, 2, "60FPS", 0x0000FF);
    int red = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            const std::uint32_t p = readPixel(dest_, x, y);
            if (p == 0) continue;
            EXPECT_EQ(p, 0xFF0000u);
            EXPECT_LT(x, 2 + 5 * 6);
            EXPECT_LT(y, 2 + 8);
            ++red;
        }
    EXPECT_GT(red, 40);
}

TEST(CaseBytes, OnlyTheFirstNBytesChange) {
    char text[] = "abC_d9";
    upperCaseBytes(text, 3);
    EXPECT_STREQ(text, "ABC_d9");
    lowerCaseBytes(text, 6);
    EXPECT_STREQ(text, "abc_d9");
}

}  // namespace
}  // namespace bf
