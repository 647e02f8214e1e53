// The event editor's markers on a map screen where 256 events of every kind
// stand in view with all kinds shown, against a memcpy of one 640x480 32-bit
// frame measured in the same iteration:
//   * making the markers as the editor's opening does (from an empty table),
//     and a refresh;
//   * a refresh alone (every scroll, zoom and move runs one).
// `ratio` is the work over the frame copy; `allocs_per_iter` must be 0.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "map_bench_editor.h"

#include "document/documents.h"
#include "screens/events/event_editor.h"
#include "screens/events/event_markers.h"
#include "shell/mode_flags.h"
#include "support/scenario.h"

namespace bf {
namespace {

void BM_MemcpyFrame(benchmark::State& state) { bench::memcpyFrame(state); }
BENCHMARK(BM_MemcpyFrame);

// Every record of the four tables in use, spread over the 34 x 26 squares in
// view, the field objects showing the three pictures of the events fixture.
void fillEvents() {
    SxyData& data = documents().sxyData;
    for (int kind = 0; kind < kSxyKindCount; ++kind)
        for (int i = 0; i < kSxyRecordCount; ++i) {
            SxyRecord& record = data.tables[kind].records[i];
            resetSxyRecord(static_cast<SxyKind>(kind), record);
            const int square = (i * 7 + kind * 211) % (34 * 26);
            record.x = static_cast<std::uint16_t>(square % 34);
            record.y = static_cast<std::uint16_t>(square / 34);
            record.fields[1][0] = static_cast<char>(i % 3);
            setSxyRecordUsed(static_cast<SxyKind>(kind), record, true);
        }
}

Scenario& editor() {
    static Scenario* s = [] {
        auto* scenario = new Scenario{"events"};
        scenario->click(16, 48);   // to the map screen
        scenario->frames(2);
        fillEvents();
        setModeFlags(mode::kMapEvents);
        eventEditor().allKinds = 1;
        return scenario;
    }();
    return *s;
}

void BM_EventMarkersCreate(benchmark::State& state) {
    editor();
    bench::againstFrameCopy(
        state,
        [] {
            createEventMarkers();
            refreshEventMarkers();
        },
        [] { removeAllMarkers(); });
    state.counters["markers"] = eventMarkerCount();
}
BENCHMARK(BM_EventMarkersCreate)->UseManualTime();

void BM_EventMarkersRefresh(benchmark::State& state) {
    editor();
    createEventMarkers();
    bench::againstFrameCopy(state, [] { refreshEventMarkers(); });
    state.counters["markers"] = eventMarkerCount();
}
BENCHMARK(BM_EventMarkersRefresh)->UseManualTime();

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
