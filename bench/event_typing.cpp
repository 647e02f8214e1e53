// Typing into a text field of the event window, against a memcpy of one
// 640x480 32-bit frame measured in the same iteration, on the fixture project
// with the event editor open on a field object whose first field is text:
//   * the key alone: the typing rule, the field's row and the text box redrawn;
//   * one whole pass of the editor's loop in which the key arrives (the tasks,
//     composition and presentation on the headless twin included).
// Keys alternate between a letter and Backspace, so the text keeps its length.
// `ratio` is the work over the frame copy; `allocs_per_iter` must be 0.
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <cstring>
#include <fstream>

#include "render/controls.h"
#include "screens/events/event_editor.h"
#include "shell/frame_loop.h"
#include "support/scenario.h"

namespace bf {
namespace {

void BM_MemcpyFrame(benchmark::State& state) { bench::memcpyFrame(state); }
BENCHMARK(BM_MemcpyFrame);

void textFirst(const std::filesystem::path& dir) {
    std::ofstream def(dir / "sxy/sxy_def.c", std::ios::binary);
    def << "OBJ\tNAME:Name\tA_MOJI\tNODATA\tFALSE\tFALSE\n"
           "\tLOOK:Picture\tNUMBER10\t0\tCHAR\tFALSE\n"
           ".end\n";
}

// The editor open on OBJ event 0, row 0, the cursor in the middle of a
// 40-character text.
Scenario& editor() {
    static Scenario* s = [] {
        auto* scenario = new Scenario{"project", textFirst};
        std::strcpy(documents().sxyData.tables[SXY_OBJ].records[0].fields[0],
                    "THE_QUICK_BROWN_FOX_JUMPS_OVER_THE_LAZY_");
        scenario->click(16, 48);            // to the map screen
        scenario->frames(1);
        scenario->click(16, 48 + 32 * 10);  // the event editor
        scenario->frames(1);
        for (int i = 0; i < 20; ++i) scenario->key(key::kLeft);
        return scenario;
    }();
    return *s;
}

void pressTypingKey(int& n) {
    InputState& in = input();
    in.keyDown = 1;
    in.keyCode = (n++ % 2 == 0) ? 'q' : key::kBackspace;
}

// Each iteration: a key arrives, then `step`.
template <typename Step>
void typing(benchmark::State& state, Step step) {
    editor();
    if (!eventEditorOpen()) {
        state.SkipWithError("the event editor did not open");
        return;
    }
    int n = 0;
    bench::againstFrameCopy(state, [&n, step] {
        pressTypingKey(n);
        step();
    });
}

void BM_EventTypingKey(benchmark::State& state) { typing(state, [] { eventKeyInput(); }); }
BENCHMARK(BM_EventTypingKey)->UseManualTime();

void BM_EventTypingFrame(benchmark::State& state) { typing(state, [] { runLoopOnce(); }); }
BENCHMARK(BM_EventTypingFrame)->UseManualTime();

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
