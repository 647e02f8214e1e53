// What the map view shows: empty squares left clear, the grey cross in empty
// lower chars, dimming outside the map area and by the filter, the upper
// layer on BG0 for the plane bits; the square queries at and past the grid's
// edges; the grid per zoom; the thumbs' places; the overlays after a scroll.
#include <string>
#include <vector>

#include "map_view_fixture.h"
#include "render/draw.h"
#include "screens/screen_kit/cell_drawing.h"

namespace bf::maptest {
namespace {

constexpr int kSolidChar = 3;   // every pixel index 1
constexpr int kOtherChar = 4;   // every pixel index 2
constexpr int kPalette = 5;

class MapViewTest : public MapViewFixture {
protected:
    void SetUp() override {
        MapViewFixture::SetUp();
        fillPalettes();
        fillChars();
        std::fill(std::begin(documents().charSet.chars[kSolidChar].pixels),
                  std::end(documents().charSet.chars[kSolidChar].pixels), std::uint8_t{1});
        std::fill(std::begin(documents().charSet.chars[kOtherChar].pixels),
                  std::end(documents().charSet.chars[kOtherChar].pixels), std::uint8_t{2});
    }
    // A cell of solid chars: index 1 below, index 2 above.
    static Cell& solidCell(int cellNo, std::uint16_t attr = 0) {
        Cell& cell = documents().cellSet.cells[cellNo];
        for (int e = 0; e < kCellEntryCount; ++e) setEntry(cell, e, e < kBg1First ? kSolidChar : kOtherChar, 0, 0, kPalette);
        cell.attr = attr;
        return cell;
    }
    static std::uint32_t lowerColour(bool dim) { return paletteColour(16 * kPalette + 1, dim); }
    static std::uint32_t upperColour(bool dim) { return paletteColour(16 * kPalette + 2, dim); }
    // A pixel inside square (column, row) of the view at zoom 0, scroll (0, 0).
    static std::uint32_t at(int layer, int column, int row, int dx = 3, int dy = 3) {
        return readPixel(plane(layer), kMapViewX + 16 * column + dx, kMapViewY + 16 * row + dy);
    }
};

TEST_F(MapViewTest, EmptySquaresStayClearAndAnEmptyLowerCharShowsTheCross) {
    Cell& cell = solidCell(5);
    cell.entries[1].charNo = 0;             // lower top-right: the cross quarter
    cell.entries[kBg1First].charNo = 0;     // upper top-left: char 0 like any char
    square(1, 0).cell = 5;
    square(0, 0).cell = 0;
    // Something on the planes first, so that "clear" is the redraw's doing.
    fillSurface(plane(LayerBg0), 0x808080);
    fillSurface(plane(LayerBg1), 0x808080);
    redrawMapView();
    for (int layer : {LayerBg0, LayerBg1})
        for (int d = 0; d < 16; d += 3) EXPECT_EQ(at(layer, 0, 0, d, 15 - d), transparentKey) << layer << " " << d;

    // Upper char 0 is drawn: char 0's pixel colours, colour 0 left clear.
    const std::uint8_t* zero = documents().charSet.chars[0].pixels;
    for (int i = 0; i < 64; i += 7) {
        const int index = zero[i];
        const std::uint32_t expected = index == 0 ? transparentKey : paletteColour(16 * kPalette + index, false);
        EXPECT_EQ(at(LayerBg1, 1, 0, i % 8, i / 8), expected) << i;
    }

    layerMode() = kLayerModeBg0;
    redrawMapView();
    const Surface& pieces = surfaceSet().imageAssets[AssetControls];
    int crossPixels = 0;
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) {
            const std::uint32_t source = readPixel(pieces, 16 + 8 + u, 80 + v);
            const bool keyed = source == pieces.colorKey;
            crossPixels += !keyed;
            EXPECT_EQ(at(LayerBg0, 1, 0, 8 + u, v), keyed ? transparentKey : source) << u << "," << v;
        }
    EXPECT_GT(crossPixels, 0);
    EXPECT_EQ(at(LayerBg0, 1, 0, 2, 2), lowerColour(false));
    EXPECT_EQ(at(LayerBg1, 1, 0, 2, 2), transparentKey);   // no upper layer in BG0 mode
}

TEST_F(MapViewTest, OutsideTheMapAreaAndUnderTheFilterSquaresAreDimmed) {
    MapData& map = documents().mapData;
    map.areaX = 0;
    map.areaY = 0;
    map.areaWidth = 10;
    map.areaHeight = 10;
    solidCell(5);
    square(10, 0).cell = 5;
    square(9, 9).cell = 5;
    square(3, 10).cell = 5;
    redrawMapView();
    EXPECT_EQ(at(LayerBg0, 10, 0), lowerColour(true));
    EXPECT_EQ(at(LayerBg1, 10, 0), upperColour(true));
    EXPECT_EQ(at(LayerBg0, 3, 10), lowerColour(true));
    EXPECT_EQ(at(LayerBg0, 9, 9), lowerColour(false));
    EXPECT_EQ(at(LayerBg1, 9, 9), upperColour(false));

    // Layer mode BG1 dims the lower layer everywhere, the upper only outside.
    layerMode() = kLayerModeBg1;
    redrawMapView();
    EXPECT_EQ(at(LayerBg0, 9, 9), lowerColour(true));
    EXPECT_EQ(at(LayerBg1, 9, 9), upperColour(false));
    EXPECT_EQ(at(LayerBg1, 10, 0), upperColour(true));

    layerMode() = kLayerModeAll;
    setMapDimFilter([](int column, int row) { return column == 9 && row == 9; });
    redrawMapView();
    EXPECT_EQ(at(LayerBg0, 9, 9), lowerColour(true));
    EXPECT_EQ(at(LayerBg1, 9, 9), upperColour(true));
}

TEST_F(MapViewTest, PlaneBitsPutTheUpperLayerOnBg0) {
    solidCell(6, 0x1000);
    solidCell(7, 0x2000);
    solidCell(8, 0x0FFF);   // the low bits are no plane bits
    square(0, 0).cell = 6;
    square(1, 0).cell = 7;
    square(2, 0).cell = 8;
    redrawMapView();
    for (int column : {0, 1}) {
        EXPECT_EQ(at(LayerBg0, column, 0), upperColour(false)) << column;
        EXPECT_EQ(at(LayerBg1, column, 0), transparentKey) << column;
    }
    EXPECT_EQ(at(LayerBg0, 2, 0), lowerColour(false));
    EXPECT_EQ(at(LayerBg1, 2, 0), upperColour(false));

    // The cell window's drawing ignores the plane bits; given one image for
    // both layers, the upper layer lies over the lower one in it.
    clearAllLayers();
    drawCellChars(plane(LayerBg0), plane(LayerBg1), 6, 100, 200, 8, layerModeLook(false));
    EXPECT_EQ(readPixel(plane(LayerBg0), 103, 203), lowerColour(false));
    EXPECT_EQ(readPixel(plane(LayerBg1), 103, 203), upperColour(false));
    drawCellChars(plane(LayerOverlay), plane(LayerOverlay), 8, 200, 200, 4, layerModeLook(true));
    EXPECT_EQ(readPixel(plane(LayerOverlay), 201, 201), upperColour(true));
}

TEST_F(MapViewTest, SquareQueriesReadTheGridAndTreatPositionsPastItAsEmpty) {
    solidCell(9, 0xFABC);
    square(4, 7) = MapSquare{9, 12, 0};
    square(5, 7) = MapSquare{9, 3, 1};
    square(6, 7) = MapSquare{0, 5, 0};
    square(1023, 1023) = MapSquare{9, 15, 1};
    struct Case {
        int column, row;
        int cell, height, blocked, attribute;
    };
    constexpr Case kCases[] = {
        {4, 7, 9, 12, 0, 0xABC},    {5, 7, 9, 3, 1, 0xABC},  {6, 7, 0, 5, 1, 0},
        {1023, 1023, 9, 15, 1, 0xABC}, {-1, 0, 0, 0, 1, 0},   {1024, 5, 0, 0, 1, 0},
        {5, 1024, 0, 0, 1, 0},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(mapCellAt(c.column, c.row), c.cell) << c.column << "," << c.row;
        EXPECT_EQ(mapHeightAt(c.column, c.row), c.height) << c.column << "," << c.row;
        EXPECT_EQ(mapBlockedAt(c.column, c.row), c.blocked) << c.column << "," << c.row;
        EXPECT_EQ(mapAttributeAt(c.column, c.row), c.attribute) << c.column << "," << c.row;
    }
    square(8, 8).cell = 2000;   // a number past the cell table has no attribute
    EXPECT_EQ(mapAttributeAt(8, 8), 0);
}

// The UI plane's 32x32 toolbar slot 12.
std::vector<std::uint32_t> slot12() {
    std::vector<std::uint32_t> pixels;
    for (int y = 416; y < 448; ++y)
        for (int x = 0; x < 32; ++x) pixels.push_back(readPixel(surfaceSet().layerSurfaces[LayerUi], x, y));
    return pixels;
}

// The slot as drawToolbarIcon draws the grid's icon 13 there.
std::vector<std::uint32_t> gridIcon(bool pressed) {
    drawToolbarIcon(13, pressed ? 1 : 0, LayerUi, 12);
    return slot12();
}

TEST_F(MapViewTest, GridFollowsTheZoomAndTheHiddenFlag) {
    const Surface& pieces = surfaceSet().imageAssets[AssetControls];
    const Surface& overlay = plane(LayerOverlay);
    for (int zoom = 0; zoom < 3; ++zoom) {
        mapView().zoomShift = static_cast<std::uint8_t>(zoom);
        drawMapGrid();
        const int top = 48 + 16 * zoom;   // tiles of kinds 2, 3, 4
        for (int y = kMapViewY; y < kMapViewY + kMapViewHeight; y += 7)
            for (int x = kMapViewX; x < kMapViewX + kMapViewWidth; x += 5) {
                const std::uint32_t source = readPixel(pieces, (x - kMapViewX) % 16, top + (y - kMapViewY) % 16);
                EXPECT_EQ(readPixel(overlay, x, y), source == pieces.colorKey ? transparentKey : source)
                    << zoom << " " << x << "," << y;
            }
    }
    const std::vector<std::uint32_t> pressed = gridIcon(true);
    const std::vector<std::uint32_t> released = gridIcon(false);
    ASSERT_NE(pressed, released);
    mapView().zoomShift = 0;
    drawMapGrid();
    EXPECT_EQ(slot12(), pressed);

    auto overlayClear = [&] {
        for (int y = kMapViewY; y < kMapViewY + kMapViewHeight; y += 3)
            for (int x = kMapViewX; x < kMapViewX + kMapViewWidth; x += 3)
                if (readPixel(overlay, x, y) != transparentKey) return false;
        return true;
    };
    mapView().zoomShift = 3;
    drawMapGrid();
    EXPECT_TRUE(overlayClear());
    EXPECT_EQ(slot12(), pressed);

    mapView().zoomShift = 0;
    gridHidden() = 1;
    drawMapGrid();
    EXPECT_TRUE(overlayClear());
    EXPECT_EQ(slot12(), released);
}

TEST_F(MapViewTest, ThumbsFollowTheScrollPositionAndStayOnTheirTracks) {
    struct Case {
        std::uint8_t zoom;
        std::uint16_t scrollX, scrollY;
        int thumbX, thumbY;
    };
    constexpr Case kCases[] = {
        {0, 0, 0, 64, 56},
        {0, 990, 998, 560, 424},
        {0, 495, 499, 312, 240},     // 495 * 496 / 990 + 64, 499 * 368 / 998 + 56
        {3, 376, 408, 312, 240},     // max 752 and 816 at zoom 3
        {3, 1000, 1010, 560, 424},   // beyond the largest scroll after a zoom step
    };
    for (const Case& c : kCases) {
        mapView() = MapViewState{c.scrollX, c.scrollY, c.zoom};
        placeThumbs();
        EXPECT_EQ(thumb(kMapObjHorizontalThumb).x, c.thumbX) << c.scrollX << " at zoom " << int{c.zoom};
        EXPECT_EQ(thumb(kMapObjVerticalThumb).y, c.thumbY) << c.scrollY << " at zoom " << int{c.zoom};
        EXPECT_EQ(thumb(kMapObjHorizontalThumb).y, 464);
        EXPECT_EQ(thumb(kMapObjVerticalThumb).x, 600);
    }
    resetMapView();
    EXPECT_EQ(mapView().scrollX, 0);
    EXPECT_EQ(mapView().scrollY, 0);
    EXPECT_EQ(thumb(kMapObjHorizontalThumb).x, 64);
    EXPECT_EQ(thumb(kMapObjVerticalThumb).y, 56);
}

int gCalls[2];
char gOrder[4];
int gOrderLength;
void firstOverlay() {
    ++gCalls[0];
    gOrder[gOrderLength++ % 4] = 'a';
}
void secondOverlay() {
    ++gCalls[1];
    gOrder[gOrderLength++ % 4] = 'b';
}
template <int N>
void numberedOverlay() {}

TEST_F(MapViewTest, RefreshRedrawsAndRunsEachOverlayOnceInOrder) {
    gCalls[0] = gCalls[1] = gOrderLength = 0;
    addMapOverlay(firstOverlay);
    addMapOverlay(secondOverlay);
    addMapOverlay(firstOverlay);   // already there: not twice
    solidCell(5);
    square(2, 1).cell = 5;
    refreshMapView();
    EXPECT_EQ(gCalls[0], 1);
    EXPECT_EQ(gCalls[1], 1);
    EXPECT_EQ(std::string(gOrder, 2), "ab");
    EXPECT_EQ(at(LayerBg0, 2, 1), lowerColour(false));
}

// The table holds eight hooks; wiring a ninth stops the program at once
// instead of dropping it.
void wireNineOverlays() {
    resetMapOverlays();
    addMapOverlay(numberedOverlay<0>);
    addMapOverlay(numberedOverlay<1>);
    addMapOverlay(numberedOverlay<2>);
    addMapOverlay(numberedOverlay<3>);
    addMapOverlay(numberedOverlay<4>);
    addMapOverlay(numberedOverlay<5>);
    addMapOverlay(numberedOverlay<6>);
    addMapOverlay(numberedOverlay<7>);
    addMapOverlay(firstOverlay);
}

TEST(MapViewDeathTest, ANinthOverlayStopsTheStart) {
    static_assert(HookList<>::kEntries == 8);
    EXPECT_DEATH(wireNineOverlays(), "wiring: a hook list is full");
}

}  // namespace
}  // namespace bf::maptest
