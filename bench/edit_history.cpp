// The edit history's costs on the map screen, each against a baseline
// measured in the same iterations (a shared machine's load changes between
// two benchmarks run one after the other):
//   * one step back or forward of a stroke over 100 squares with the view's
//     redraw, against a memcpy of one 640x480 frame plus the same redraw
//     (`ratio`, target <= 2);
//   * one step back or forward of a whole-map step (one cell replaced
//     everywhere), against a memcpy of the grid (`ratio`, target <= 3); and
//     the first step back right after such an edit, which records the step
//     as well (`ratio` against the same copy);
//   * the snapshot that ends a stroke, which now compares the map with its
//     undo copy to record the step, against the whole copy it took before,
//     and what it adds to the frame that paints (`added_to_frame`, target
//     <= 0.10); the frames of a drag do no history work at all;
//   * 10,000 strokes of 10 squares held (`history_bytes`, `heap_bytes`,
//     target <= 8 MB).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "bench_support.h"
#include "map_bench_editor.h"

#include "document/documents.h"
#include "document/edit_history.h"
#include "document/map_shift.h"
#include "render/display_list.h"
#include "screens/map/view/map_view.h"
#include "screens/map/view/map_view_drawing.h"

namespace bf {
namespace {

using Clock = std::chrono::steady_clock;
double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

Scenario& editor() {
    return bench::mapScreenEditor([](int c, int r) { return MapSquare{static_cast<std::uint16_t>(1 + (r + c) % 4), 0, 0}; });
}

// A 10 x 10 stroke inside the view, recorded as one step.
void recordStroke(std::uint16_t cell) {
    snapshotMap(EditKind::Paint);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) documents().mapData.squares[5 + r][5 + c].cell = cell;
    historyCloseOpenSteps(HistoryDoc::Map);
}

void BM_StrokeStepWithRedraw(benchmark::State& state) {
    editor();
    resetEditHistory();
    recordStroke(1000);
    std::uint8_t* from = bench::frameCopySource();
    std::uint8_t* to = bench::frameCopyTarget();
    double work = 0, baseline = 0;
    bool back = true;
    const long before = bench::allocationCount();
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        std::memcpy(to, from, bench::kFrameBytes);
        benchmark::ClobberMemory();
        refreshMapView();
        baseline += since(start);
        start = Clock::now();
        if (back) historyBack(HistoryDoc::Map);
        else historyForward(HistoryDoc::Map);
        refreshMapView();
        const double seconds = since(start);
        work += seconds;
        state.SetIterationTime(seconds);
        back = !back;
    }
    bench::reportAllocations(state, before);
    state.counters["baseline_us"] = baseline / static_cast<double>(state.iterations()) * 1e6;
    state.counters["ratio"] = work / baseline;
}
BENCHMARK(BM_StrokeStepWithRedraw)->UseManualTime();

// Each iteration: the grid's copy, then `work`; `prepare` untimed before both.
template <typename Work, typename Prepare>
void againstGridCopy(benchmark::State& state, Work&& work, Prepare&& prepare) {
    static std::vector<MapSquare> copy(kMapSize * kMapSize);
    double total = 0, baseline = 0;
    for (auto _ : state) {
        prepare();
        Clock::time_point start = Clock::now();
        std::memcpy(copy.data(), &documents().mapData.squares[0][0], copy.size() * sizeof(MapSquare));
        benchmark::ClobberMemory();
        baseline += since(start);
        start = Clock::now();
        work();
        benchmark::ClobberMemory();
        const double seconds = since(start);
        total += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["grid_copy_us"] = baseline / static_cast<double>(state.iterations()) * 1e6;
    state.counters["ratio"] = total / baseline;
}

std::uint16_t gReplaced = 1;
void replaceEverywhere() {
    snapshotMap(EditKind::ReplaceCell);
    const std::uint16_t to = gReplaced == 1 ? 2 : 1;
    replaceCellNumber(documents().mapData, gReplaced, to);
    gReplaced = to;
}

void BM_WholeMapStepBackForward(benchmark::State& state) {
    editor();
    resetEditHistory();
    replaceEverywhere();
    historyCloseOpenSteps(HistoryDoc::Map);
    bool back = true;
    againstGridCopy(state, [&] {
        if (back) historyBack(HistoryDoc::Map);
        else historyForward(HistoryDoc::Map);
        back = !back;
    }, [] {});
}
BENCHMARK(BM_WholeMapStepBackForward)->UseManualTime();

// Ctrl+Z right after the edit: the step is recorded (the map compared with
// its undo copy, the changed squares kept), then taken back.
void BM_WholeMapFirstStepBack(benchmark::State& state) {
    editor();
    resetEditHistory();
    againstGridCopy(state, [] { historyBack(HistoryDoc::Map); }, [] {
        resetEditHistory();
        replaceEverywhere();
    });
}
BENCHMARK(BM_WholeMapFirstStepBack)->UseManualTime();

// The frame that paints a 10 x 10 stroke: the snapshot, the fill, the
// region's redraw and the composition. The snapshot's old form, a copy of the
// whole map into the undo copy, is timed beside it in each iteration.
void BM_PaintingFrameRecording(benchmark::State& state) {
    editor();
    resetEditHistory();
    static MapData* oldUndo = new MapData;
    recordStroke(1000);
    snapshotMap(EditKind::Paint);   // the undo copy holds the step's start from here on
    double snapshot = 0, old = 0, frame = 0;
    std::uint16_t cell = 1;
    const long before = bench::allocationCount();
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        std::memcpy(oldUndo, &documents().mapData, sizeof(MapData));
        benchmark::ClobberMemory();
        old += since(start);
        start = Clock::now();
        snapshotMap(EditKind::Paint);   // records the last stroke
        benchmark::ClobberMemory();
        const double recorded = since(start);
        snapshot += recorded;
        start = Clock::now();
        cell = cell == 1 ? 2 : 1;
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c) documents().mapData.squares[5 + r][5 + c].cell = cell;
        redrawMapRegion(5, 5, 10, 10);
        composeScreen();
        const double rest = since(start);
        frame += rest + recorded;
        state.SetIterationTime(recorded);
    }
    bench::reportAllocations(state, before);
    const double n = static_cast<double>(state.iterations());
    state.counters["old_snapshot_us"] = old / n * 1e6;
    state.counters["frame_us"] = frame / n * 1e6;
    // The frame with the old snapshot is frame - snapshot + old.
    state.counters["added_to_frame"] = (snapshot - old) / (frame - snapshot + old);
}
BENCHMARK(BM_PaintingFrameRecording)->UseManualTime();

void BM_TenThousandStrokes(benchmark::State& state) {
    editor();
    for (auto _ : state) {
        resetEditHistory();
        setHistoryBound(kDefaultHistoryBound);
        const std::size_t heapBefore = mallinfo2().uordblks;
        for (int i = 0; i < 10000; ++i) {
            snapshotMap(EditKind::Paint);
            const int row = i % kMapSize, column = (i / kMapSize) * 10 % (kMapSize - 10);
            for (int c = 0; c < 10; ++c) documents().mapData.squares[row][column + c].cell = static_cast<std::uint16_t>(5 + i % 7);
        }
        historyCloseOpenSteps(HistoryDoc::Map);
        state.counters["steps"] = historyStepCount(HistoryDoc::Map);
        state.counters["history_bytes"] = static_cast<double>(historyBytes());
        state.counters["heap_bytes"] = static_cast<double>(mallinfo2().uordblks - heapBefore);
    }
}
BENCHMARK(BM_TenThousandStrokes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
