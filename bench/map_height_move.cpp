// The height and move tool's digits over the map view, against a memcpy of
// one 640x480 32-bit frame measured in the same iteration, on a 1024 x 1024
// map with every square non-zero and the map area covering the whole grid,
// so that every square in view gets its digit:
//   * drawHeightMoveNumbers for heights and for move flags;
//   * one scroll step with the tool on (the view redraw and the digits).
// `ratio` is the work over the frame copy; `allocs_per_iter` must be 0.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "map_bench_editor.h"

#include "document/documents.h"
#include "screens/map/tools/map_height_move.h"
#include "screens/map/view/map_view.h"
#include "shell/mode_flags.h"
#include "support/scenario.h"

namespace bf {
namespace {

void BM_MemcpyFrame(benchmark::State& state) { bench::memcpyFrame(state); }
BENCHMARK(BM_MemcpyFrame);

// The editor on the map screen with the tool on, the squares of every height
// and both move flags.
Scenario& editor() {
    static Scenario* s = [] {
        Scenario* scenario = &bench::mapScreenEditor([](int c, int r) {
            return MapSquare{static_cast<std::uint16_t>(1 + (r + c) % 4), static_cast<std::uint8_t>((r * 3 + c) % 16),
                             static_cast<std::uint8_t>((r + c) % 2)};
        });
        scenario->click(16, 48 + 32 * 9);   // the height and move tool
        scenario->frames(1);
        return scenario;
    }();
    return *s;
}

void numbers(benchmark::State& state, HeightMoveKind kind) {
    editor();
    if (!testModeFlags(mode::kMapHeightMove)) {
        state.SkipWithError("the height and move tool is not on");
        return;
    }
    heightMoveState().kind = kind;
    bench::againstFrameCopy(state, [] { drawHeightMoveNumbers(); });
    heightMoveState().kind = kEditHeight;
}

void BM_HeightMoveNumbersHeights(benchmark::State& state) { numbers(state, kEditHeight); }
BENCHMARK(BM_HeightMoveNumbersHeights)->UseManualTime();

void BM_HeightMoveNumbersMoveFlags(benchmark::State& state) { numbers(state, kEditMove); }
BENCHMARK(BM_HeightMoveNumbersMoveFlags)->UseManualTime();

// A scroll with the tool on: the whole view (with the tool's dimming) and the
// overlays, the digits among them.
void BM_HeightMoveScrollStep(benchmark::State& state) {
    editor();
    int step = 0;
    bench::againstFrameCopy(state, [&step] {
        mapView().scrollY = static_cast<std::uint16_t>(step++ % 2);
        refreshMapView();
    });
}
BENCHMARK(BM_HeightMoveScrollStep)->UseManualTime();

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
