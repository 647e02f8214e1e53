// The walk preview's frames, each beside a memcpy of one 640x480 32-bit frame
// in the same iteration (counter `ratio`), on a 1024 x 1024 map with every
// square non-zero (walkable, one height), at zoom step 0:
//   * one frame while the figure walks (the tasks, the move, the figure and
//     the screen frame, the composition); target ratio <= 10;
//   * one frame while Space with an arrow scrolls the view (each scroll
//     redraws the whole view); target ratio <= 100.
// `allocs_per_iter` must be 0 for both. The keys are held through the
// headless platform's key events, as a user holds them.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "map_bench_editor.h"

#include "document/documents.h"
#include "platform/platform.h"
#include "render/display_list.h"
#include "screens/map/view/map_view.h"
#include "screens/map/tools/map_walk_preview.h"
#include "shell/mode_flags.h"
#include "shell/shell_state.h"
#include "support/scenario.h"

namespace bf {
namespace {

void BM_MemcpyFrame(benchmark::State& state) { bench::memcpyFrame(state); }
BENCHMARK(BM_MemcpyFrame);

// The editor on the map screen with the walk preview on, every square at
// height 2.
Scenario& editor() {
    static Scenario* s = [] {
        Scenario* scenario = &bench::mapScreenEditor(
            [](int c, int r) { return MapSquare{static_cast<std::uint16_t>(1 + (r + c) % 4), 2, 0}; });
        scenario->click(16, 32 + 32 * 8 + 16);   // the walk preview
        return scenario;
    }();
    return *s;
}

void BM_WalkPreviewWalkingFrame(benchmark::State& state) {
    Scenario& s = editor();
    s.keyDown(VK_RIGHT);
    WalkState& walk = walkState();
    long moved = 0;
    bench::againstFrameCopy(state, [&] {
        // Back to the view's left side before the right edge stops the walk.
        if (walk.moveKind == 0 && walk.playerX - mapView().scrollX >= 30) {
            walk.playerX = mapView().scrollX;
            placeWalkFigure();
        }
        const std::int16_t x = objectById(walk.figure)->x;
        shell().frameFunction();
        moved += objectById(walk.figure)->x != x;
    });
    s.keyUp(VK_RIGHT);
    state.counters["moving_frames"] = static_cast<double>(moved) / static_cast<double>(state.iterations());
    if (!testModeFlags(mode::kMapWalk)) state.SkipWithError("the walk preview is not on");
}
BENCHMARK(BM_WalkPreviewWalkingFrame)->UseManualTime();

void BM_WalkPreviewSpaceScrollFrame(benchmark::State& state) {
    Scenario& s = editor();
    s.keyDown(VK_SPACE);
    s.keyDown(VK_DOWN);
    WalkState& walk = walkState();
    MapViewState& view = mapView();
    long scrolled = 0;
    bench::againstFrameCopy(state, [&] {
        // The figure back to the view's bottom row before the top row stops
        // the scroll, and the view back to the top before the map's end.
        if (view.scrollY >= mapMaxScrollY(0)) view.scrollY = 0;
        if (walk.playerY <= view.scrollY || walk.playerY >= view.scrollY + 26) {
            walk.playerY = static_cast<std::uint16_t>(view.scrollY + 25);
            placeWalkFigure();
        }
        const std::uint16_t y = view.scrollY;
        shell().frameFunction();
        scrolled += view.scrollY != y;
    });
    s.keyUp(VK_DOWN);
    s.keyUp(VK_SPACE);
    state.counters["scrolling_frames"] = static_cast<double>(scrolled) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WalkPreviewSpaceScrollFrame)->UseManualTime();

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
