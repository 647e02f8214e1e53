// Taking in a file that another program changed, on the real folder watch
// (inotify) with the cell screen showing:
//   * BM_ReloadChangedPalette: a palette file replaced by a rename, as the
//     converter writes it, then the frame's take of the notices: the file
//     read again and the cell screen's views redrawn. Beside it, in the same
//     iteration, the baseline: the same palette file's load as the start
//     does it, and one redraw of the whole cell screen. The counter `ratio`
//     is the reload's total over the baseline's (the target is at most 2).
//   * BM_WatchIdleFrame: the frame's take when no file changed (one empty
//     read of the watch), beside the copy of one frame: `ratio` shows that
//     watching costs nothing measurable per frame.
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "document/documents.h"
#include "document/palette_file.h"
#include "document/system_file.h"
#include "platform/folder_watch.h"
#include "shell/disk_changes.h"
#include "shell/shell_state.h"
#include "support/scenario.h"

namespace bf {
namespace {

// The editor on the fixture project, its folders watched by the kernel.
Scenario& editor() {
    static Scenario* s = [] {
        auto* scenario = new Scenario{"project"};
        Platform& table = platform();
        table.watchFolder = folderWatchAdd;
        table.takeFileNotice = folderWatchTake;
        table.unwatchFolders = folderWatchClose;
        resetDiskWatch();   // listed again, on the kernel's watches, at the next take
        takeDiskChanges();
        return scenario;
    }();
    return *s;
}

// Two versions of the palette file, written beside and renamed over it.
void replacePalette(Scenario& s, int version) {
    static std::vector<std::uint8_t> bytes = s.readFile("chars/town.scl");
    bytes[290] = static_cast<std::uint8_t>(version & 1 ? 0x1F : 0x01);
    const std::filesystem::path beside = s.path("chars/town.scl.new");
    std::FILE* f = std::fopen(beside.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    std::filesystem::rename(beside, s.path("chars/town.scl"));
}

void BM_ReloadChangedPalette(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Scenario& s = editor();
    int version = 0;
    double reloadTotal = 0;
    double baselineTotal = 0;
    for (auto _ : state) {
        replacePalette(s, ++version);
        const std::uint8_t expected = version & 1 ? 0x1F * 8 : 0x01 * 8;

        const Clock::time_point start = Clock::now();
        takeDiskChanges();
        benchmark::ClobberMemory();
        const Clock::time_point reloaded = Clock::now();
        if (documents().paletteSet.colors[17].red != expected) {
            state.SkipWithError("the changed palette was not taken in");
            break;
        }

        const Clock::time_point baselineStart = Clock::now();
        loadPaletteFile("chars/town.scl");
        callRedrawScreen();
        benchmark::ClobberMemory();
        const Clock::time_point baselineEnd = Clock::now();

        const double seconds = std::chrono::duration<double>(reloaded - start).count();
        reloadTotal += seconds;
        baselineTotal += std::chrono::duration<double>(baselineEnd - baselineStart).count();
        state.SetIterationTime(seconds);
    }
    state.counters["baseline_us"] = baselineTotal / static_cast<double>(state.iterations()) * 1e6;
    state.counters["ratio"] = reloadTotal / baselineTotal;
}
BENCHMARK(BM_ReloadChangedPalette)->UseManualTime();

void BM_WatchIdleFrame(benchmark::State& state) {
    editor();
    bench::againstFrameCopy(state, [] { takeDiskChanges(); });
}
BENCHMARK(BM_WatchIdleFrame)->UseManualTime();

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
