// The cell edit screen's costs, against a memcpy of one 640x480 32-bit frame
// measured in the same run:
//   * one frame (the toolbar task with its hover and status line, then the
//     composition) with both panes full and the pointer moving over the cell pane;
//   * redrawCellScreen: the layout and every char of both panes rendered
//     (512 in the char pane's 416 squares, 104 cells of eight chars).
// A counting operator new reports `allocs_per_iter` for each, which must be 0.
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "document/documents.h"
#include "render/controls.h"
#include "scenario/cell_screen_support.h"
#include "screens/cell/cell_screen.h"
#include "shell/shell_state.h"
#include "shell/tasks.h"


namespace bf {
namespace {

using bench::kFrameBytes;

void BM_MemcpyFrame(benchmark::State& state) { bench::memcpyFrame(state); }
BENCHMARK(BM_MemcpyFrame);

// The editor on the fixture project with the tiles opened and the first 104
// cells filled in both layers with flipped chars of several palettes.
Scenario& editor() {
    static Scenario* s = [] {
        auto* scenario = new Scenario{"project", cellscenario::addTiles};
        scenario->answerOpenDialog("tiles.sch");
        cellscenario::clickAt(*scenario, cellscenario::toolbar(2));
        CellSet& cells = documents().cellSet;
        for (int c = 0; c < 104; ++c) {
            for (int e = 0; e < 8; ++e) {
                CharEntry& entry = cells.cells[c].entries[e];
                entry.charNo = static_cast<std::uint16_t>(1 + (c * 8 + e) % 500);
                entry.hFlip = static_cast<std::uint8_t>(e & 1);
                entry.vFlip = static_cast<std::uint8_t>((c >> 1) & 1);
                entry.palette = static_cast<std::uint8_t>(c % 4);
            }
        }
        redrawCellScreen();
        scenario->frames(2);
        return scenario;
    }();
    return *s;
}

void BM_CellScreenFrame(benchmark::State& state) {
    editor();
    InputState& in = input();
    int step = 0;
    const long before = bench::allocationCount();
    for (auto _ : state) {
        // The pointer wanders over the cell pane, a unit further each frame.
        in.mouseX = static_cast<std::uint16_t>(352 + (step * 16) % 256 + 5);
        in.mouseY = static_cast<std::uint16_t>(40 + (step * 48) % 416 + 5);
        ++step;
        shell().frameFunction();
        benchmark::ClobberMemory();
    }
    bench::reportAllocations(state, before);
}
BENCHMARK(BM_CellScreenFrame);

// The screen's own share of a frame: the toolbar task alone (hover, preview,
// selection edges, status line), without the composition.
void BM_CellScreenTasks(benchmark::State& state) {
    editor();
    InputState& in = input();
    int step = 0;
    const long before = bench::allocationCount();
    for (auto _ : state) {
        in.mouseX = static_cast<std::uint16_t>(352 + (step * 16) % 256 + 5);
        in.mouseY = static_cast<std::uint16_t>(40 + (step * 48) % 416 + 5);
        ++step;
        runTasks();
        benchmark::ClobberMemory();
    }
    bench::reportAllocations(state, before);
}
BENCHMARK(BM_CellScreenTasks);

void BM_RedrawCellScreen(benchmark::State& state) {
    editor();
    const long before = bench::allocationCount();
    for (auto _ : state) {
        redrawCellScreen();
        benchmark::ClobberMemory();
    }
    bench::reportAllocations(state, before);
}
BENCHMARK(BM_RedrawCellScreen);

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
