// The fast redraw of the map view against the plain one (every char through
// the scratch surface and a scaled blit): the same pixels on the BG0 and BG1
// planes at every zoom and layer mode, dimmed and not, in both pixel formats,
// over cells that use every flip and palette, empty chars in both layers,
// chars past the table and the plane bits 12 and 13; and after the chars,
// palettes and cells change underneath the kept pictures.
#include <cstring>
#include <string>
#include <vector>

#include "map_view_fixture.h"

namespace bf::maptest {
namespace {

constexpr int kCellsUsed = 110;

// Cells 1..96 mix flips, palettes and plane bits, with char 0 in either
// layer now and then and a char number past the table in cell 50; 97..109
// are defined but empty (all chars 0).
void fillCells() {
    CellSet& cells = documents().cellSet;
    for (int n = 1; n <= 96; ++n) {
        Cell& cell = cells.cells[n];
        for (int e = 0; e < kCellEntryCount; ++e) {
            int charNo = ((n * 8 + e) * 13) % kCharCount;
            if (n % 5 == 0 && e == (n / 5) % kCellEntryCount) charNo = 0;
            setEntry(cell, e, charNo, (n + e) & 1, ((n + e) >> 1) & 1, (n * 3 + e) % 16);
        }
        cell.attr = static_cast<std::uint16_t>(n % 6 == 1 ? 0x1000 : n % 6 == 2 ? 0x2000 : n % 6 == 3 ? 0x3ABC : 0x0ABC);
    }
    setEntry(cells.cells[50], 1, 1500, 1, 0, 3);
    setEntry(cells.cells[50], 6, 1500, 0, 1, 4);
}

// Every square of the grid holds one of the cells, an empty square or (now
// and then) a number past the cell table.
void fillMap() {
    for (int row = 0; row < kMapSize; ++row)
        for (int column = 0; column < kMapSize; ++column) {
            int cellNo = (row * 31 + column * 17) % kCellsUsed;
            if ((row + column * 3) % 97 == 0) cellNo = 1500;
            documents().mapData.squares[row][column].cell = static_cast<std::uint16_t>(cellNo);
        }
    MapData& map = documents().mapData;
    map.areaX = 7;
    map.areaY = 5;
    map.areaWidth = 600;
    map.areaHeight = 450;
}

bool everyEleventh(int column, int row) { return (column * 3 + row) % 11 == 0; }

struct Shot {
    std::vector<std::uint8_t> bg0, bg1;
};

Shot take() { return {surfaceSet().layerSurfaces[LayerBg0].pixels, surfaceSet().layerSurfaces[LayerBg1].pixels}; }

// Both planes start from the same colour that no redraw writes, so a pixel
// the fast path misses or spills onto shows as well as a wrong colour.
void scribble() {
    fillSurface(surfaceSet().layerSurfaces[LayerBg0], 0x123456);
    fillSurface(surfaceSet().layerSurfaces[LayerBg1], 0x654321);
}

// "" when the planes are alike, else the first pixel that differs.
std::string difference(const Shot& plain, const Shot& fast) {
    const Surface& surface = surfaceSet().layerSurfaces[LayerBg0];
    for (int layer = 0; layer < 2; ++layer) {
        const std::vector<std::uint8_t>& a = layer == 0 ? plain.bg0 : plain.bg1;
        const std::vector<std::uint8_t>& b = layer == 0 ? fast.bg0 : fast.bg1;
        if (a == b) continue;
        std::size_t i = 0;
        while (i < a.size() && a[i] == b[i]) ++i;
        const int y = static_cast<int>(i / static_cast<std::size_t>(surface.pitch));
        const int x = static_cast<int>(i % static_cast<std::size_t>(surface.pitch)) / surface.bytesPerPixel;
        return "BG" + std::to_string(layer) + " differs at (" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
    return "";
}

std::string compareRegion(int vx, int vy, int w, int h) {
    scribble();
    redrawMapRegionPlain(vx, vy, w, h);
    const Shot plain = take();
    scribble();
    redrawMapRegion(vx, vy, w, h);
    return difference(plain, take());
}

// Pixels of the view that show a cell's colour on the plane: neither the
// transparent key nor what scribble() left.
int colouredPixels(int layer) {
    const Surface& surface = surfaceSet().layerSurfaces[layer];
    int n = 0;
    for (int y = kMapViewY; y < kMapViewY + kMapViewHeight; ++y)
        for (int x = kMapViewX; x < kMapViewX + kMapViewWidth; ++x) {
            const std::uint32_t colour = readPixel(surface, x, y);
            n += colour != transparentKey && colour != 0x123456 && colour != 0x654321;
        }
    return n;
}

std::string compareView() {
    const int zoom = mapView().zoomShift;
    return compareRegion(0, 0, mapVisibleColumns(zoom), mapVisibleRows(zoom));
}

class MapViewPixels : public MapViewFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        startView(GetParam());
        fillPalettes();
        fillChars();
        fillCells();
        fillMap();
    }
};

TEST_P(MapViewPixels, FastRedrawMatchesThePlainOneEverywhere) {
    // Scroll positions: one across the map area's right and bottom edges, one
    // past the grid's end as a zoom step can leave it.
    struct Scroll {
        std::uint16_t x, y;
    };
    constexpr Scroll kScrolls[] = {{590, 440}, {1000, 1010}};
    for (int zoom = 0; zoom < kMapZoomSteps; ++zoom)
        for (int mode = 0; mode < 3; ++mode)
            for (bool filtered : {false, true})
                for (const Scroll& scroll : kScrolls) {
                    mapView() = MapViewState{scroll.x, scroll.y, static_cast<std::uint8_t>(zoom)};
                    layerMode() = static_cast<std::uint8_t>(mode);
                    setMapDimFilter(filtered ? everyEleventh : nullptr);
                    EXPECT_EQ(compareView(), "") << "zoom " << zoom << " layer mode " << mode << " filtered "
                                                 << filtered << " scroll " << scroll.x << "," << scroll.y;
                    // Both planes really show cells, also where half the view lies past the grid.
                    if (mode == kLayerModeAll) {
                        EXPECT_GT(colouredPixels(LayerBg0), 256);
                        EXPECT_GT(colouredPixels(LayerBg1), 256);
                    }
                }
}

TEST_P(MapViewPixels, RegionsAreCutToTheViewAlike) {
    mapView() = MapViewState{3, 2, 1};
    struct Region {
        int vx, vy, w, h;
    };
    constexpr Region kRegions[] = {{5, 4, 3, 2}, {-2, -3, 6, 7}, {60, 40, 20, 30}, {67, 51, 1, 1}, {68, 0, 4, 4}};
    for (const Region& r : kRegions)
        EXPECT_EQ(compareRegion(r.vx, r.vy, r.w, r.h), "") << r.vx << "," << r.vy << " " << r.w << "x" << r.h;
}

// The pictures are kept between redraws: each change below comes after a
// fast redraw that built them, and no one says that anything changed.
TEST_P(MapViewPixels, KeptPicturesFollowChangedCharsPalettesAndCells) {
    mapView() = MapViewState{0, 0, 0};
    Documents& docs = documents();
    const int cellNo = 17;   // no empty chars: the first change reaches a char the cell shows
    docs.mapData.squares[0][0].cell = cellNo;
    Cell& cell = docs.cellSet.cells[cellNo];
    struct Change {
        const char* what;
        void (*apply)(Cell&);
    };
    static const Change kChanges[] = {
        {"a char's pixel", [](Cell& c) { documents().charSet.chars[c.entries[0].charNo].pixels[9] ^= 5; }},
        {"a palette colour",
         [](Cell& c) { documents().paletteSet.colors[16 * c.entries[5].palette + 3].red ^= 0x80; }},
        {"a flip", [](Cell& c) { c.entries[2].hFlip ^= 1; }},
        {"a palette of an entry", [](Cell& c) { c.entries[6].palette = (c.entries[6].palette + 1) % 16; }},
        {"a char number", [](Cell& c) { c.entries[7].charNo = static_cast<std::uint16_t>(c.entries[7].charNo + 1); }},
        {"an emptied lower char", [](Cell& c) { c.entries[1].charNo = 0; }},
        {"the plane bits", [](Cell& c) { c.attr ^= 0x1000; }},
    };
    for (const Change& change : kChanges) {
        redrawMapView();
        change.apply(cell);
        EXPECT_EQ(compareView(), "") << change.what;
    }
}

INSTANTIATE_TEST_SUITE_P(PixelFormats, MapViewPixels, ::testing::Values(32, 24),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::to_string(param.param) + "bit";
                         });

}  // namespace
}  // namespace bf::maptest
