// The map edit screen's costs while painting, against a memcpy of one 640x480
// 32-bit frame (and, for the undo, a memcpy of the grid) measured in the same
// run, on a 1024 x 1024 map with every square non-zero and both layers drawn:
//   * one frame while a paint stroke is dragged over the view (the tasks, the
//     cursor and the selection, the composition);
//   * the region redraw after a release of a 34 x 26 stamp;
//   * snapshotMap and mapUndoSwap of the whole map.
// `allocs_per_iter` must be 0 for each.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "map_bench_editor.h"

#include <cstring>
#include <vector>

#include "document/documents.h"
#include "render/controls.h"
#include "screens/map/cell_window/map_brush.h"
#include "screens/map/view/map_view.h"
#include "screens/map/tools/map_zoom_tool.h"
#include "shell/shell_state.h"
#include "shell/tasks.h"
#include "support/scenario.h"

namespace bf {
namespace {

void BM_MemcpyFrame(benchmark::State& state) { bench::memcpyFrame(state); }
BENCHMARK(BM_MemcpyFrame);

// The editor on the map screen, every square of the map holding one of the
// fixture's drawn cells.
Scenario& editor() {
    return bench::mapScreenEditor([](int c, int r) { return MapSquare{static_cast<std::uint16_t>(1 + (r + c) % 4), 0, 0}; });
}

void BM_MapPaintDragFrame(benchmark::State& state) {
    Scenario& s = editor();
    s.move(100, 100);
    s.press(100, 100);   // the stroke starts; each frame follows the pointer
    InputState& in = input();
    int step = 0;
    const long before = bench::allocationCount();
    for (auto _ : state) {
        in.mouseX = static_cast<std::uint16_t>(100 + (step * 16) % 480);
        in.mouseY = static_cast<std::uint16_t>(100 + (step * 16) % 340);
        in.leftHeld = 1;
        ++step;
        shell().frameFunction();
        benchmark::ClobberMemory();
    }
    bench::reportAllocations(state, before);
    in.leftHeld = 0;
    s.frames(1);  // the release paints once, outside the timing
}
BENCHMARK(BM_MapPaintDragFrame);

void BM_MapStampRegionRedraw(benchmark::State& state) {
    editor();
    const long before = bench::allocationCount();
    for (auto _ : state) {
        redrawMapRegion(0, 0, 34, 26);
        benchmark::ClobberMemory();
    }
    bench::reportAllocations(state, before);
}
BENCHMARK(BM_MapStampRegionRedraw);

void BM_MemcpyGrid(benchmark::State& state) {
    static std::vector<MapSquare> copy(kMapSize * kMapSize);
    for (auto _ : state) {
        std::memcpy(copy.data(), &documents().mapData.squares[0][0], copy.size() * sizeof(MapSquare));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(copy.size() * sizeof(MapSquare)));
}
BENCHMARK(BM_MemcpyGrid);

void BM_SnapshotMap(benchmark::State& state) {
    editor();
    const long before = bench::allocationCount();
    for (auto _ : state) {
        snapshotMap();
        benchmark::ClobberMemory();
    }
    bench::reportAllocations(state, before);
}
BENCHMARK(BM_SnapshotMap);

// The exchange itself, without the view's redraw that follows it on screen.
void BM_MapUndoExchange(benchmark::State& state) {
    editor();
    const long before = bench::allocationCount();
    for (auto _ : state) {
        exchangeMapWithUndo();
        benchmark::ClobberMemory();
    }
    bench::reportAllocations(state, before);
}
BENCHMARK(BM_MapUndoExchange);

// After a save the undo first compares the map with its undo copy (to mark the
// undo as unsaved work): the worst case, the two equal, compared whole.
void BM_MapUndoExchangeAfterSave(benchmark::State& state) {
    editor();
    snapshotMap();
    const long before = bench::allocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(mapDiffersFromUndo());
        exchangeMapWithUndo();
        benchmark::ClobberMemory();
    }
    bench::reportAllocations(state, before);
}
BENCHMARK(BM_MapUndoExchangeAfterSave);

void BM_MapUndoSwap(benchmark::State& state) {
    editor();
    const long before = bench::allocationCount();
    for (auto _ : state) {
        mapUndoSwap();
        benchmark::ClobberMemory();
    }
    bench::reportAllocations(state, before);
}
BENCHMARK(BM_MapUndoSwap);

// One zoom step's rebuild (the view, the grid, the thumbs), out and in again
// in turn at the view's middle: each iteration is one step.
void BM_ZoomStep(benchmark::State& state) {
    editor();
    InputState& in = input();
    in.mouseX = 320;
    in.mouseY = 248;
    mapView().zoomShift = static_cast<std::uint8_t>(state.range(0));
    bool out = true;
    bench::againstFrameCopy(state, [&] {
        if (out) zoomOut();
        else zoomIn();
        out = !out;
    });
}
BENCHMARK(BM_ZoomStep)->ArgName("from_zoom")->Arg(0)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
