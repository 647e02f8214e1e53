// The map view's redraws, each beside a memcpy of one 640x480 32-bit frame in
// the same iteration (counter `ratio`): a map with every square set to one of
// 1023 defined cells, inside the map area, layer mode ALL, so that every
// visible square draws both layers.
//   * redrawMapView at each zoom step, the cell pictures kept (the usual case:
//     scrolling, painting, a tool's redraw every frame); target ratio <= 100;
//     on 32-bit planes, and on 24-bit ones for reading;
//   * the same right after invalidateMapCellPictures (the first redraw after
//     the screen is entered or the chars change), for reading only;
//   * a 34x26 region at zoom 0, the largest stamp of the brush; target <= 20;
//   * the plain redraw (every char through the scratch surface), for reading.
// `allocs_per_iter` must be 0 everywhere.
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "document/documents.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "render/surface_set.h"
#include "screens/map/view/map_cell_pictures.h"
#include "screens/map/view/map_view.h"
#include "screens/screen_kit/shared_view.h"

namespace bf {
namespace {

void BM_MemcpyFrame(benchmark::State& state) { bench::memcpyFrame(state); }
BENCHMARK(BM_MemcpyFrame);

void fillDocuments() {
    Documents& docs = documents();
    for (int i = 0; i < kPaletteColorCount; ++i)
        docs.paletteSet.colors[i] = PaletteColor{static_cast<std::uint8_t>((i * 8) & 0xF8),
                                                 static_cast<std::uint8_t>((i * 24) & 0xF8),
                                                 static_cast<std::uint8_t>((i * 56) & 0xF8), 0};
    for (int n = 0; n < kCharCount; ++n)
        for (int i = 0; i < 64; ++i)
            docs.charSet.chars[n].pixels[i] = static_cast<std::uint8_t>((n * 7 + i * 5 + i / 8) % 16);
    for (int c = 1; c < kCellCount; ++c) {
        Cell& cell = docs.cellSet.cells[c];
        for (int e = 0; e < kCellEntryCount; ++e)
            cell.entries[e] = CharEntry{static_cast<std::uint16_t>(1 + (c * 8 + e) % 1023),
                                        static_cast<std::uint8_t>(e & 1), static_cast<std::uint8_t>((c >> 1) & 1),
                                        static_cast<std::uint8_t>((c + e) % 16), 0};
        cell.attr = static_cast<std::uint16_t>(c % 16 == 0 ? 0x1000 : 0);
    }
    for (int row = 0; row < kMapSize; ++row)
        for (int column = 0; column < kMapSize; ++column)
            docs.mapData.squares[row][column].cell = static_cast<std::uint16_t>(1 + (row * 37 + column * 11) % 1023);
    docs.mapData.areaX = 0;
    docs.mapData.areaY = 0;
    docs.mapData.areaWidth = kMapSize;
    docs.mapData.areaHeight = kMapSize;
}

// The surfaces of the headless platform in the colour mode asked for (made
// again only when it changes) and the documents above, filled once.
void setUpView(int colorMode = 32) {
    static int madeFor = 0;
    if (madeFor != colorMode) {
        if (madeFor == 0) {
            installHeadlessPlatform();
            resetSurfaceSet();
            resetDocuments();
            fillDocuments();
        } else {
            releaseAll();
            platform().closeDisplay();
        }
        platform().openDisplay(false, "bench");
        createSurfaces(kScreenWidth, kScreenHeight, colorMode, false);
        clearAllLayers();
        madeFor = colorMode;
    }
    layerMode() = kLayerModeAll;
    mapView() = MapViewState{100, 100, 0};
}

void BM_RedrawMapView(benchmark::State& state) {
    setUpView(static_cast<int>(state.range(1)));
    mapView().zoomShift = static_cast<std::uint8_t>(state.range(0));
    redrawMapView();   // the pictures this view needs
    bench::againstFrameCopy(state, [] { redrawMapView(); });
}
BENCHMARK(BM_RedrawMapView)
    ->ArgNames({"zoom", "bits"})
    ->ArgsProduct({{0, 1, 2, 3}, {32, 24}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_RedrawMapViewCold(benchmark::State& state) {
    setUpView();
    mapView().zoomShift = static_cast<std::uint8_t>(state.range(0));
    bench::againstFrameCopy(state, [] {
        invalidateMapCellPictures();
        redrawMapView();
    });
}
BENCHMARK(BM_RedrawMapViewCold)->ArgName("zoom")->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RedrawMapStamp(benchmark::State& state) {
    setUpView();
    redrawMapView();
    bench::againstFrameCopy(state, [] { redrawMapRegion(0, 0, 34, 26); });
}
BENCHMARK(BM_RedrawMapStamp)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RedrawMapViewPlain(benchmark::State& state) {
    setUpView();
    const int zoom = static_cast<int>(state.range(0));
    mapView().zoomShift = static_cast<std::uint8_t>(zoom);
    bench::againstFrameCopy(state, [zoom] { redrawMapRegionPlain(0, 0, mapVisibleColumns(zoom), mapVisibleRows(zoom)); });
}
BENCHMARK(BM_RedrawMapViewPlain)->ArgName("zoom")->Arg(0)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
