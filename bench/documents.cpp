// Loading and saving the largest documents: a 1024 x 1024 map with every
// square set, and an event file with 256 records of each kind. Each is
// measured beside one plain read() or write() of the same number of bytes,
// the baseline the targets are stated against (load and save within three
// times it).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "document/definitions.h"
#include "document/documents.h"
#include "document/error_sink.h"
#include "document/event_file.h"
#include "document/map_file.h"
#include "document/system_file.h"

namespace {

using namespace bf;

const std::string& benchFolder()
{
    static const std::string folder = [] {
        // BF_BENCH_FOLDER puts the files elsewhere, for instance on a
        // file system in memory, where a sync costs nothing.
        const char* chosen = std::getenv("BF_BENCH_FOLDER");
        const auto f = chosen != nullptr && chosen[0] != '\0'
                           ? std::filesystem::path(chosen)
                           : std::filesystem::path(BF_BINARY_DIR) / "bench_documents";
        std::filesystem::create_directories(f);
        return f.string();
    }();
    return folder;
}

std::string mapPath() { return benchFolder() + "/full.map"; }
std::string eventPath() { return benchFolder() + "/full.evt"; }

void ignore(std::string_view, std::string_view) {}

// Definitions shaped like a game project's: a few fields of each section keep
// a letter case (upper-case names, lower-case script labels), the rest are
// numbers and free text.
void writeDefinitions()
{
    const auto sxy = std::filesystem::path(benchFolder()) / "sxy";
    std::filesystem::create_directories(sxy);
    std::string text;
    for (const char* section : {"OBJ", "ALIAS", "EXIT", "POS", "BG"}) {
        text += std::string(section) + "\tName:Name\tB_MOJI\tNULL\tFALSE\tFALSE\r\n";
        text += "\tDoor:Door\tB_MOJI\tNULL\tFALSE\tFALSE\r\n";
        text += "\tLabel:Script\tS_MOJI\tNULL\tFALSE\tFALSE\r\n";
        text += "\tMemo:Memo\tA_MOJI\tNODATA\tFALSE\tFALSE\r\n";
        for (int f = 4; f < kSxyFieldCount; ++f) text += "\tValue:Value\tNUMBER10\t0\tFALSE\tFALSE\r\n";
    }
    text += ".end\r\n";
    const int fd = ::open((sxy / "sxy_def.c").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
    ::close(fd);
    readSxyDefinitionsIn(benchFolder());
}

void fillDocuments()
{
    static bool done = false;
    if (done) return;
    done = true;
    setErrorSink(ignore);
    resetSystemConfig();
    systemConfig().fullCellSize = 512;
    writeDefinitions();
    resetDocuments();
    documents().cellSet.cells[1].entries[0].charNo = 1;
    MapData& map = documents().mapData;
    for (int r = 0; r < kMapSize; ++r)
        for (int c = 0; c < kMapSize; ++c)
            map.squares[r][c] = {static_cast<std::uint16_t>(1 + (r * 7 + c) % 1023),
                                 static_cast<std::uint8_t>(c % 16), static_cast<std::uint8_t>(r & 1)};
    for (int k = 0; k < kSxyKindCount; ++k)
        for (int i = 0; i < kSxyRecordCount; ++i) {
            SxyRecord& record = documents().sxyData.tables[k].records[i];
            std::snprintf(record.fields[0], kSxyFieldSize, "Event_%d_%d", k, i);
            std::snprintf(record.fields[1], kSxyFieldSize, "door_%d", i);
            std::snprintf(record.fields[2], kSxyFieldSize, "Script_%d", i);
            record.x = static_cast<std::uint16_t>(i);
            setSxyRecordUsed(static_cast<SxyKind>(k), record, true);
        }
    saveMapFile(mapPath().c_str());
    saveEventFile(eventPath().c_str());
}

std::size_t fileSize(const std::string& path) { return std::filesystem::file_size(path); }

// The baselines: one plain read() of a whole file, one plain write() of the
// same number of bytes into a file that is truncated first, and that write
// followed by fsync().
void plainRead(const std::string& path, std::vector<std::uint8_t>& buffer)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
    ::close(fd);
    benchmark::ClobberMemory();
}

void plainWrite(const std::vector<std::uint8_t>& buffer, bool sync)
{
    const std::string path = benchFolder() + "/plain.out";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    benchmark::DoNotOptimize(::write(fd, buffer.data(), buffer.size()));
    if (sync) ::fsync(fd);
    ::close(fd);
}

using Clock = std::chrono::steady_clock;

template <typename Step>
double secondsOf(Step&& step)
{
    const Clock::time_point start = Clock::now();
    step();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each iteration runs the baseline and then the measured operation, so that
// both see the same machine: the load of a shared machine changes by more
// than the targets allow for between two benchmarks run one after the other.
// The time reported is the operation's; the counter `baseline_us` is the
// baseline's mean, `ratio` the operation's total time over the baseline's
// (the figure the targets are stated in), and `ratio_sync`, when a second
// baseline is given, the same against it.
template <typename Work, typename Baseline, typename SecondBaseline = std::nullptr_t>
void paired(benchmark::State& state, std::size_t bytes, Work&& work, Baseline&& baseline,
            SecondBaseline&& second = nullptr)
{
    constexpr bool kSecond = !std::is_same_v<std::decay_t<SecondBaseline>, std::nullptr_t>;
    double workTotal = 0;
    double baselineTotal = 0;
    double secondTotal = 0;
    for (auto _ : state) {
        baselineTotal += secondsOf(baseline);
        if constexpr (kSecond) secondTotal += secondsOf(second);
        const double seconds = secondsOf(work);
        workTotal += seconds;
        state.SetIterationTime(seconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["baseline_us"] = baselineTotal / n * 1e6;
    state.counters["ratio"] = workTotal / baselineTotal;
    if constexpr (kSecond) state.counters["ratio_sync"] = workTotal / secondTotal;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

void loadPaired(benchmark::State& state, const std::string& path, bool (*load)(const char*))
{
    fillDocuments();
    std::vector<std::uint8_t> buffer(fileSize(path));
    paired(
        state, buffer.size(),
        [&] {
            if (!load(path.c_str())) state.SkipWithError("load failed");
        },
        [&] { plainRead(path, buffer); });
}

void savePaired(benchmark::State& state, const std::string& sample, const std::string& path,
                bool (*save)(const char*))
{
    fillDocuments();
    const std::vector<std::uint8_t> buffer(fileSize(sample), 0x5A);
    paired(
        state, buffer.size(),
        [&] {
            if (!save(path.c_str())) state.SkipWithError("save failed");
        },
        [&] { plainWrite(buffer, false); }, [&] { plainWrite(buffer, true); });
}

void BM_MapLoad(benchmark::State& state) { loadPaired(state, mapPath(), loadMapFile); }

// The command-line tool's load: no undo copy (its grid is not clear after
// the first iteration, so the squares beyond the file are still checked).
void BM_MapLoadForReading(benchmark::State& state)
{
    loadPaired(state, mapPath(), [](const char* path) { return loadMapFileForReading(path); });
}

// A snapshot, which an edit takes, and the undo copy of a load, which is
// decoded from the kept file when first used.
void BM_MapSnapshot(benchmark::State& state)
{
    fillDocuments();
    for (auto _ : state) {
        snapshotMap();
        benchmark::ClobberMemory();
    }
}

void BM_MapUndoAfterLoad(benchmark::State& state)
{
    fillDocuments();
    for (auto _ : state) {
        state.PauseTiming();
        if (!loadMapFile(mapPath().c_str())) state.SkipWithError("load failed");
        state.ResumeTiming();
        benchmark::DoNotOptimize(mapUndo().squares[0][0]);
    }
}

void BM_EventLoad(benchmark::State& state) { loadPaired(state, eventPath(), loadEventFile); }

// Saves that may not lose the old file sync the new one, rename it over the
// old one (which frees the old file's blocks) and sync the folder; `ratio`
// compares them with a write that leaves the bytes in memory, `ratio_sync`
// with a write followed by fsync.
void BM_MapSave(benchmark::State& state)
{
    savePaired(state, mapPath(), benchFolder() + "/saved.map", saveMapFile);
}

void BM_EventSave(benchmark::State& state)
{
    savePaired(state, eventPath(), benchFolder() + "/saved.evt", saveEventFile);
}

}  // namespace

// The loads first, then the saves: a save leaves the disk busy writing back
// for a while after it returns, which would otherwise slow whatever runs next.
BENCHMARK(BM_MapLoad)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapLoadForReading)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventLoad)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapSnapshot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapUndoAfterLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapSave)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventSave)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
