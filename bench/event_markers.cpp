// The event editor's markers on a map screen where 256 events of every kind
// stand in view with all kinds shown, against a memcpy of one 640x480 32-bit
// frame measured in the same iteration:
//   * opening the editor (its windows and the markers from an empty table)
//     and a refresh;
//   * a refresh alone (every scroll, zoom and move runs one);
//   * one frame while an event is dragged over the view (the tasks, the
//     move, the refresh of every marker, the composition);
//   * one scroll step of the map view with the editor open (the view, the
//     overlays, every marker placed again).
// And the event undo's exchange of one table against a memcpy of that table.
// `ratio` is the work over the frame copy; `allocs_per_iter` must be 0.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "bench_support.h"

#include "document/documents.h"
#include "render/controls.h"
#include "screens/events/event_editor.h"
#include "screens/events/event_markers.h"
#include "screens/events/event_window.h"
#include "screens/map/view/map_view.h"
#include "shell/mode_flags.h"
#include "shell/shell_state.h"
#include "shell/tasks.h"
#include "support/scenario.h"

namespace bf {
namespace {

void BM_MemcpyFrame(benchmark::State& state) { bench::memcpyFrame(state); }
BENCHMARK(BM_MemcpyFrame);

// Every record of the four tables in use, spread over the 18 x 22 squares
// left of the event window, the field objects showing the three pictures of
// the events fixture (16x24, 16x16 and 32x32).
void fillEvents() {
    SxyData& data = documents().sxyData;
    for (int kind = 0; kind < kSxyKindCount; ++kind)
        for (int i = 0; i < kSxyRecordCount; ++i) {
            SxyRecord& record = data.tables[kind].records[i];
            resetSxyRecord(static_cast<SxyKind>(kind), record);
            const int square = (i * 7 + kind * 101) % (18 * 22);
            record.x = static_cast<std::uint16_t>(square % 18);
            record.y = static_cast<std::uint16_t>(square / 18);
            record.fields[1][0] = static_cast<char>(i % 3);
            setSxyRecordUsed(static_cast<SxyKind>(kind), record, true);
        }
}

// The editor open on the map screen with all kinds shown; the slot of the
// map screen's dispatcher, which the editor's window task runs in.
int gEditorSlot = 0;
Scenario& editor() {
    static Scenario* s = [] {
        auto* scenario = new Scenario{"events"};
        scenario->click(16, 48);                // to the map screen
        scenario->frames(2);
        fillEvents();
        scenario->click(16, 48 + 32 * 10);      // the event editor
        scenario->click(344 + 68 + 16, 340);    // ALL
        gEditorSlot = findTask(eventWindowTask);
        return scenario;
    }();
    return *s;
}

bool editorReady(benchmark::State& state) {
    editor();
    if (testModeFlags(mode::kMapEvents) && eventEditor().allKinds == 1 && gEditorSlot < kTaskSlots) return true;
    state.SkipWithError("the event editor is not open with all kinds shown");
    return false;
}

void BM_EventEditorOpen(benchmark::State& state) {
    if (!editorReady(state)) return;
    bench::againstFrameCopy(
        state,
        [] {
            openEventWindows(gEditorSlot);
            refreshEventMarkers();
        },
        [] { closeEventWindows(gEditorSlot); });
    state.counters["markers"] = eventMarkerCount();
}
BENCHMARK(BM_EventEditorOpen)->UseManualTime();

void BM_EventMarkersRefresh(benchmark::State& state) {
    if (!editorReady(state)) return;
    bench::againstFrameCopy(state, [] { refreshEventMarkers(); });
    state.counters["markers"] = eventMarkerCount();
}
BENCHMARK(BM_EventMarkersRefresh)->UseManualTime();

void BM_EventDragFrame(benchmark::State& state) {
    if (!editorReady(state)) return;
    Scenario& s = editor();
    s.move(56, 48);
    s.press(56, 48);   // the OBJ event on (0,0) is picked; each frame moves it
    InputState& in = input();
    int step = 0;
    bench::againstFrameCopy(state, [&] {
        in.mouseX = static_cast<std::uint16_t>(56 + (step * 16) % 272);
        in.mouseY = static_cast<std::uint16_t>(48 + (step * 48) % 336);
        in.leftHeld = 1;
        ++step;
        shell().frameFunction();
    });
    state.counters["markers"] = eventMarkerCount();
    in.leftHeld = 0;
    s.frames(1);  // the drop, outside the timing
}
BENCHMARK(BM_EventDragFrame)->UseManualTime();

void BM_EventScrollStep(benchmark::State& state) {
    if (!editorReady(state)) return;
    int step = 0;
    bench::againstFrameCopy(state, [&] {
        // One column right, then back: the markers stay in view.
        mapView().scrollX = static_cast<std::uint16_t>(++step % 2);
        placeHorizontalThumb();
        refreshMapView();
    });
    mapView().scrollX = 0;
    refreshMapView();
    state.counters["markers"] = eventMarkerCount();
}
BENCHMARK(BM_EventScrollStep)->UseManualTime();

// eventUndoSwap exchanges the shown kind's table with its undo copy (both
// tables read and written) and shows the result: the markers refreshed, the
// window's rows redrawn. Beside it the exchange alone. The baseline is a
// memcpy of the two tables the exchange touches, in the same iteration.
template <typename Work>
void againstTableCopies(benchmark::State& state, Work&& work) {
    using Clock = std::chrono::steady_clock;
    static SxyTable copies[2];
    const SxyData& data = documents().sxyData;
    snapshotSxy();
    double total = 0, baseline = 0;
    const long before = bench::allocationCount();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        std::memcpy(&copies[0], &data.tables[SXY_OBJ], sizeof(SxyTable));
        std::memcpy(&copies[1], &data.tables[SXY_EXIT], sizeof(SxyTable));
        benchmark::ClobberMemory();
        const Clock::time_point copied = Clock::now();
        work();
        benchmark::ClobberMemory();
        const double seconds = std::chrono::duration<double>(Clock::now() - copied).count();
        baseline += std::chrono::duration<double>(copied - start).count();
        total += seconds;
        state.SetIterationTime(seconds);
    }
    bench::reportAllocations(state, before);
    state.counters["tables_copy_us"] = baseline / static_cast<double>(state.iterations()) * 1e6;
    state.counters["ratio"] = total / baseline;
}

void BM_EventUndoSwap(benchmark::State& state) {
    if (!editorReady(state)) return;
    againstTableCopies(state, [] { eventUndoSwap(); });
}
BENCHMARK(BM_EventUndoSwap)->UseManualTime();

void BM_EventTableExchange(benchmark::State& state) {
    if (!editorReady(state)) return;
    againstTableCopies(state, [] { swapEventTableWithUndo(SXY_OBJ); });
}
BENCHMARK(BM_EventTableExchange)->UseManualTime();

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
