// The cell change tool's costs on a 1024 x 1024 map with every square
// non-zero, 256 events of every kind in use and 16 markers, the window open.
// Each iteration first copies the bytes the target is measured against (a
// memcpy in the same iteration, so both see the same machine), then does the
// work; the counters:
//   * replaceCellNumber over the whole grid: `ratio` against a memcpy of the
//     grid, target <= 3; replaceCell as the Enter key runs it (the snapshots
//     of the map and the events, the pass, the view's redraw), for reading;
//   * one shiftMap step (grid, area, markers, events, the view's redraw and
//     the markers' pictures) across and down: `budget_ratio` against five
//     memcpys of the grid plus the view redraw's own target of 100 frame
//     memcpys, target <= 1; `grid_ratio` against one grid memcpy, for reading;
//   * swapAllEventTables and snapshotSxy: `ratio` against a memcpy of the four
//     tables, target <= 3.
// `allocs_per_iter` must be 0 everywhere.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "map_bench_editor.h"

#include <chrono>
#include <cstring>
#include <vector>

#include "document/documents.h"
#include "document/map_shift.h"
#include "screens/map/cell_change/map_cell_change.h"
#include "support/scenario.h"

namespace bf {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kGridBytes = sizeof(MapData::squares);
constexpr std::size_t kTableBytes = sizeof(SxyData);

// The editor with the cell change window open over the filled map.
Scenario& editor() {
    static Scenario* s = [] {
        Scenario& scenario = bench::mapScreenEditor(
            [](int c, int r) { return MapSquare{static_cast<std::uint16_t>(1 + (r + c) % 4), 1, 0}; });
        Documents& docs = documents();
        for (int kind = 0; kind < kSxyKindCount; ++kind)
            for (int i = 0; i < kSxyRecordCount; ++i) {
                SxyRecord& record = docs.sxyData.tables[kind].records[i];
                setSxyRecordUsed(static_cast<SxyKind>(kind), record, true);
                record.x = static_cast<std::uint16_t>((i * 7 + kind) % 34);
                record.y = static_cast<std::uint16_t>((i * 3 + kind) % 26);
            }
        for (int i = 0; i < kMarkerCount; ++i)
            docs.mapData.markers[i] = MapMarker{static_cast<std::uint16_t>(2 * i), 5, static_cast<std::uint8_t>(i % 4), 1};
        scenario.click(16, 48 + 32 * 11);   // the cell change tool
        return &scenario;
    }();
    return *s;
}

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Two buffers of `bytes`, made once for each size.
struct CopyBuffers {
    std::vector<std::uint8_t> from, to;
    explicit CopyBuffers(std::size_t bytes) : from(bytes, 0x5A), to(bytes) {}
    double timedCopy() {
        const Clock::time_point start = Clock::now();
        std::memcpy(to.data(), from.data(), to.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        return seconds(start, Clock::now());
    }
};

CopyBuffers& gridCopy() {
    static CopyBuffers buffers{kGridBytes};
    return buffers;
}
CopyBuffers& tableCopy() {
    static CopyBuffers buffers{kTableBytes};
    return buffers;
}
CopyBuffers& frameCopy() {
    static CopyBuffers buffers{bench::kFrameBytes};
    return buffers;
}

// Each iteration: a memcpy of `copy`, then `work`; the work's time is
// reported and `ratio` is the work's total over the copies'.
template <typename Work>
void againstCopy(benchmark::State& state, CopyBuffers& copy, Work&& work) {
    double workTotal = 0, copyTotal = 0;
    const long before = bench::allocationCount();
    for (auto _ : state) {
        copyTotal += copy.timedCopy();
        const Clock::time_point start = Clock::now();
        work();
        benchmark::ClobberMemory();
        const double spent = seconds(start, Clock::now());
        workTotal += spent;
        state.SetIterationTime(spent);
    }
    bench::reportAllocations(state, before);
    state.counters["copy_us"] = copyTotal / static_cast<double>(state.iterations()) * 1e6;
    state.counters["ratio"] = workTotal / copyTotal;
}

void BM_ReplaceCellNumberGrid(benchmark::State& state) {
    editor();
    MapData& map = documents().mapData;
    bool there = true;   // 1 -> 9 and back, so every pass changes a quarter of the squares
    againstCopy(state, gridCopy(), [&] {
        replaceCellNumber(map, there ? 1 : 9, there ? 9 : 1);
        there = !there;
    });
}
BENCHMARK(BM_ReplaceCellNumberGrid)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ReplaceCellCommand(benchmark::State& state) {
    editor();
    CellChangeState& tool = cellChangeState();
    bool there = true;
    againstCopy(state, gridCopy(), [&] {
        tool.from = there ? 1 : 9;
        tool.to = there ? 9 : 1;
        replaceCell();
        there = !there;
    });
}
BENCHMARK(BM_ReplaceCellCommand)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One step of a held shift button: across (arg 0) or down (arg 1), there and
// back in turn.
void BM_ShiftMapStep(benchmark::State& state) {
    editor();
    if (!cellChangeOpen()) {   // the markers' pictures are part of the step
        state.SkipWithError("the cell change window is not open");
        return;
    }
    const bool down = state.range(0) != 0;
    int direction = 1;
    double workTotal = 0, gridTotal = 0, frameTotal = 0;
    const long before = bench::allocationCount();
    for (auto _ : state) {
        gridTotal += gridCopy().timedCopy();
        frameTotal += frameCopy().timedCopy();
        const Clock::time_point start = Clock::now();
        if (down) shiftMap(0, direction);
        else shiftMap(direction, 0);
        direction = -direction;
        benchmark::ClobberMemory();
        const double spent = seconds(start, Clock::now());
        workTotal += spent;
        state.SetIterationTime(spent);
    }
    bench::reportAllocations(state, before);
    const double n = static_cast<double>(state.iterations());
    state.counters["grid_copy_us"] = gridTotal / n * 1e6;
    state.counters["frame_copy_us"] = frameTotal / n * 1e6;
    state.counters["grid_ratio"] = workTotal / gridTotal;
    state.counters["budget_ratio"] = workTotal / (5 * gridTotal + 100 * frameTotal);
}
BENCHMARK(BM_ShiftMapStep)->ArgName("down")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SwapAllEventTables(benchmark::State& state) {
    editor();
    againstCopy(state, tableCopy(), [] { swapAllEventTables(); });
}
BENCHMARK(BM_SwapAllEventTables)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SnapshotSxy(benchmark::State& state) {
    editor();
    againstCopy(state, tableCopy(), [] { snapshotSxy(); });
}
BENCHMARK(BM_SnapshotSxy)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
