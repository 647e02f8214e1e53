// The interface bitmaps as the editor loads them: sizes, keys, and the pictures
// standing in the cells and at the positions where the screens take them.
#include <gtest/gtest.h>

#include <string>

#include "asset_support.h"

namespace bf {
namespace {

using test::drawnIn;
using test::loadArt;

constexpr std::uint32_t kRed = 0xE8202C;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

TEST(AssetPictures, EveryBitmapLoadsAtItsTableSizeWithItsKeyAsColourEntryZero) {
    // Each table row must find its resource, match the resource's colour entry zero to the row's
    // key, and load at the row's width and height; SCOPED_TRACE puts the bitmap id on every
    // failure of that row.
    ASSERT_EQ(embeddedResources().size(), 24u);
    for (const AssetRow& row : kImageAssetTable) {
        SCOPED_TRACE("bitmap " + std::to_string(row.id));
        const EmbeddedResource* r = findEmbeddedResource(row.id, false);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(test::colourEntryZero(*r), row.key);
        Surface s = loadArt(row.id, false);
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s.width, row.width);
        EXPECT_EQ(s.height, row.height);
    }
    // 24-bit mode reads the same pictures: the toolbar strip's key is stored as bytes 08 00 00
    const EmbeddedResource* icons = findEmbeddedResource(105, false);
    Surface s24;
    // The same resource decoded through the 24-bit path must match the default load. (100,200) is
    // in column 1, row 6 of the strip, which would be icon 20 of only 18, so both read the key;
    // (16,16) lies inside icon 0.
    ASSERT_TRUE(loadImageFromMemory(icons->data, icons->size, 24, 3, s24));
    Surface s32 = loadArt(105, false);
    EXPECT_EQ(readPixel(s24, 100, 200), readPixel(s32, 100, 200));   // an unused cell: the key
    EXPECT_EQ(readPixel(s24, 100, 200), 0x000008u);
    EXPECT_EQ(readPixel(s24, 16, 16), readPixel(s32, 16, 16));
}

// Every cell or position that some screen takes a picture from holds one.
struct Region {
    int id, x, y, w, h;
    const char* what;
};

TEST(AssetPictures, CellsWherePicturesSitAreNotEmpty) {
    std::vector<Region> regions;
    // Icon i sits at column i/14 and row i%14 of bitmap 105, with its pressed face 32 to the
    // right: icon 15 is at x 64 (96 pressed), y 32.
    for (int icon = 0; icon < 18; ++icon)
        for (int pressed = 0; pressed < 2; ++pressed)
            regions.push_back({105, (icon / 14) * 64 + 32 * pressed, (icon % 14) * 32, 32, 32, "toolbar icon"});
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 3; ++col) regions.push_back({110, 16 * col, 16 * row, 16, 16, "chrome cell"});
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) regions.push_back({109, 16 * col, 16 * row, 16, 16, "arrow or track"});
    for (int col = 0; col < 3; ++col) regions.push_back({109, 16 * col, 64, 16, 16, "horizontal track"});
    for (int row = 0; row < 12; ++row)
        for (int pressed = 0; pressed < 2; ++pressed) {
            // Rows 5 to 7 of bitmap 107 hold 24-wide buttons and the rest 32-wide ones; the
            // pressed face starts one width to the right, so row 6 pressed is at x 24 and row 0
            // pressed at x 32.
            int w = (row >= 5 && row <= 7) ? 24 : 32;
            regions.push_back({107, w * pressed, 16 * row, w, 16, "text button"});
        }
    regions.push_back({107, 48, 112, 16, 16, "list button"});
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col) regions.push_back({108, 16 * col, 16 * row, 16, 16, "frame-rate face"});
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) regions.push_back({103, 8 * col, 8 * row, 8, 8, "sunken frame piece"});
    for (int cap = 0; cap < 3; ++cap) regions.push_back({103, 24 + 8 * cap, 0, 8, 32, "text box piece"});
    const Region pieces[] = {
        {106, 0, 0, 32, 32, "grid kind 0"},      {106, 0, 32, 16, 16, "grid kind 1"},
        {106, 0, 48, 16, 16, "grid kind 2"},     {106, 0, 64, 16, 16, "grid kind 3"},
        {106, 0, 80, 16, 16, "grid kind 4"},     {106, 32, 0, 8, 16, "insert cursor"},
        {106, 40, 0, 8, 16, "overwrite cursor"}, {106, 32, 16, 8, 8, "field box mark"},
        {106, 40, 16, 8, 8, "black dot"},        {106, 16, 64, 24, 8, "area button"},
        {106, 16, 72, 24, 8, "area button pressed"}, {106, 16, 80, 16, 16, "empty-char cross"},
        {106, 32, 80, 16, 16, "dimmed cross"},
    };
    regions.insert(regions.end(), std::begin(pieces), std::end(pieces));
    for (int row = 0; row < 4; ++row)
        for (int step = 0; step < 4; ++step) regions.push_back({128, 16 * step, 24 * row, 16, 24, "figure frame"});
    for (int shape = 0; shape < 4; ++shape) {
        regions.push_back({116, 16 * shape, 104, 16, 16, "shape"});
        regions.push_back({116, 64 + 16 * shape, 104, 16, 16, "marker shape"});
        regions.push_back({116, 16 * shape, 120, 16, 16, "darker shape"});
    }
    regions.push_back({116, 64, 120, 32, 16, "event lock off"});
    regions.push_back({116, 96, 120, 32, 16, "event lock on"});
    for (int id : {119, 120, 122}) regions.push_back({id, 0, 0, 16, 16, "event marker"});

    // A bitmap loads only when the id changes, and lastId starting at 0 forces the first load; the
    // list keeps each bitmap's regions together.
    int lastId = 0;
    Surface s;
    for (const Region& r : regions) {
        if (r.id != lastId) s = loadArt(r.id, false), lastId = r.id;
        EXPECT_TRUE(drawnIn(s, r.x, r.y, r.w, r.h))
            << r.what << " of bitmap " << r.id << " at (" << r.x << "," << r.y << ") is empty";
    }
}

TEST(AssetPictures, PressedPicturesDifferFromReleasedOnes) {
    Surface icons = loadArt(105, false);
    for (int icon = 0; icon < 18; ++icon) {
        int x = (icon / 14) * 64, y = (icon % 14) * 32;
        bool same = true;
        // An icon passes as soon as any one of its 32x32 pixels differs from the pressed face
        // beside it; both loops stop at the first difference.
        for (int j = 0; j < 32 && same; ++j)
            for (int i = 0; i < 32 && same; ++i) same = readPixel(icons, x + i, y + j) == readPixel(icons, x + 32 + i, y + j);
        EXPECT_FALSE(same) << "icon " << icon;
    }
    // pressed: the light edge moves to the bottom right
    EXPECT_EQ(readPixel(icons, 0, 0), kWhite);
    EXPECT_EQ(readPixel(icons, 32, 0), kBlack);
    EXPECT_EQ(readPixel(icons, 63, 31), kWhite);
}

TEST(AssetPictures, SelectionEdgePiecesAreTwoPixelsOfRed) {
    Surface pieces = loadArt(106, false);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            // The 8x8 at (16,48) must be red exactly on its top two rows and the 8x8 at (24,48)
            // exactly on its left two columns; red anywhere else, or a gap in those rows, fails.
            EXPECT_EQ(readPixel(pieces, 16 + i, 48 + j) == kRed, j < 2) << "horizontal " << i << "," << j;
            EXPECT_EQ(readPixel(pieces, 24 + i, 48 + j) == kRed, i < 2) << "vertical " << i << "," << j;
        }
}

TEST(AssetPictures, ScreenFrameIsAnOpenRedTrapezoid) {
    Surface frame = loadArt(131, false);
    // The top corners are at x 0 and 271 and the bottom ones at 16 and 255, so the bottom edge is
    // inset 16 on each side and (10,223) falls outside it.
    EXPECT_EQ(readPixel(frame, 0, 0), kRed);
    EXPECT_EQ(readPixel(frame, 271, 0), kRed);
    EXPECT_EQ(readPixel(frame, 16, 223), kRed);
    EXPECT_EQ(readPixel(frame, 255, 223), kRed);
    EXPECT_EQ(readPixel(frame, 10, 223), frame.colorKey);    // the bottom is narrower
    EXPECT_EQ(readPixel(frame, 136, 112), frame.colorKey);   // see-through inside
}

// The boxes and fields that the screens redraw sit where they draw them:
// check boxes white inside (drawCheckBox fills 14x14 at +1,+1, so a box
// whose inside differs would show a seam), value fields in their fill colour.
struct Spot {
    int id, x, y;
    std::uint32_t colour;
    const char* what;
};

TEST(AssetPictures, WindowControlsStandWhereTheScreensDrawThem) {
    std::vector<Spot> spots = {
        {127, 9, 9, kWhite, "FullScreenMode box"},     {127, 9, 29, kWhite, "ClassicMode box"},
        {127, 137, 49, kWhite, "char size selector"},  {127, 137, 69, kWhite, "palette size selector"},
        {127, 137, 89, kWhite, "cell size selector"},  {127, 157, 48, kBlack, "char size field"},
        {127, 192, 103, kBlack, "cell size field end"}, {114, 3, 39, kWhite, "Move box"},
        {114, 10, 28, kBlack, "Height box dot"},       {114, 40, 2, 0x0000FF, "title bar"},
        {116, 4, 36, kWhite, "from box"},              {116, 76, 36, kWhite, "to box"},
        {116, 25, 35, kBlack, "from number"},          {116, 97, 35, kBlack, "to number"},
        {113, 32, 232, 0x808080, "No: field"},         {113, 135, 247, 0x808080, "Attr: field end"},
        {113, 4, 20, 0x404040, "cell list"},           {113, 131, 227, 0x404040, "cell list end"},
        {113, 5, 2, 0x0404FF, "title bar"},            {113, 120, 280, kBlack, "origin x field"},
        {113, 151, 319, kBlack, "height field end"},   {113, 105, 305, kWhite, "width box"},
        {115, 2, 2, 0x0000FF, "title bar"},            {115, 126, 273, kWhite, "row 15 box"},
        {115, 20, 272, kBlack, "alias field"},         {115, 245, 287, kBlack, "altLook field end"},
        {117, 8, 28, 0x1C1C1C, "option list"},         {117, 223, 283, 0x1C1C1C, "option list end"},
        {112, 16, 16, 0x383840, "first swatch"},       {112, 252, 252, 0x383840, "last swatch"},
    };
    // Event rows are 18 apart: row boxes from y 21, the fifteenth at 21+18*14 = 273, and fields
    // from y 35, the fourteenth at 35+18*13 = 269.
    for (int k = 0; k < 15; ++k) spots.push_back({115, 3, 21 + 18 * k, kWhite, "event row box"});
    for (int k = 0; k < 14; ++k) spots.push_back({115, 245, 35 + 18 * k, kBlack, "event field"});
    // Reloads only when the id changes; bitmap 115 comes back after 112, so it loads twice.
    int lastId = 0;
    Surface s;
    for (const Spot& p : spots) {
        if (p.id != lastId) s = loadArt(p.id, false), lastId = p.id;
        EXPECT_EQ(readPixel(s, p.x, p.y), p.colour) << p.what << " of bitmap " << p.id;
    }
    // the check boxes' insides are white all over, so drawCheckBox leaves no seam
    Surface settings = loadArt(127, false);
    // Covers the 14x14 inside of the box cornered at (136,88), pixels 137..150 by 89..102; ASSERT
    // stops at the first pixel that is not white instead of listing up to 196 failures.
    for (int j = 1; j < 15; ++j)
        for (int i = 1; i < 15; ++i) ASSERT_EQ(readPixel(settings, 136 + i, 88 + j), kWhite);
}

TEST(AssetCursors, FourCursorsWithTheirHotSpots) {
    struct Expected { int id, x, y; };
    // Each cursor is checked for its hot-spot entry, its colour entry zero against the cursor key
    // and its 32x32 size; the hot spot must land on a drawn pixel and the top-left corner must be
    // the key.
    for (Expected e : {Expected{123, 15, 15}, Expected{124, 8, 22}, Expected{125, 15, 15}, Expected{126, 14, 14}}) {
        SCOPED_TRACE("cursor " + std::to_string(e.id));
        const CursorHotSpot* h = findCursorHotSpot(e.id);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->x, e.x);
        EXPECT_EQ(h->y, e.y);
        const EmbeddedResource* r = findEmbeddedResource(e.id, true);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(test::colourEntryZero(*r), cursorKeyColour());
        Surface s = loadArt(e.id, true);
        ASSERT_EQ(s.width, 32);
        ASSERT_EQ(s.height, 32);
        EXPECT_NE(readPixel(s, e.x, e.y), cursorKeyColour()) << "the hot spot points at nothing";
        EXPECT_EQ(readPixel(s, 0, 0), cursorKeyColour());
    }
    // 122 is an event-marker bitmap with no hot-spot entry. 123 is found only when the second
    // argument asks for cursors, so that flag chooses which set is searched.
    EXPECT_EQ(findCursorHotSpot(122), nullptr);
    EXPECT_EQ(findEmbeddedResource(123, false), nullptr);   // 123 is only a cursor
}

}  // namespace
}  // namespace bf
