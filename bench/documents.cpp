// Loading and saving the largest documents: a 1024 x 1024 map with every
// square set, and an event file with 256 records of each kind. Each is
// measured beside one plain read() or write() of the same number of bytes in
// the same run, the baseline the targets are stated against (load and save
// within three times it). The save baselines come twice: the bare write, and
// write + fsync, because a save that may not lose the old file has to sync
// (it syncs the new file, renames it over the old one, which frees the old
// file's blocks, and syncs the folder).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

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
        const auto f = std::filesystem::path(BF_BINARY_DIR) / "bench_documents";
        std::filesystem::create_directories(f);
        return f.string();
    }();
    return folder;
}

std::string mapPath() { return benchFolder() + "/full.map"; }
std::string eventPath() { return benchFolder() + "/full.evt"; }

void ignore(std::string_view) {}

void fillDocuments()
{
    static bool done = false;
    if (done) return;
    done = true;
    setErrorSink(ignore);
    resetSystemConfig();
    systemConfig().fullCellSize = 512;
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
            std::snprintf(record.fields[0], kSxyFieldSize, "EVENT_%d_%d", k, i);
            record.x = static_cast<std::uint16_t>(i);
            setSxyRecordUsed(static_cast<SxyKind>(k), record, true);
        }
    saveMapFile(mapPath().c_str());
    saveEventFile(eventPath().c_str());
}

std::size_t fileSize(const std::string& path) { return std::filesystem::file_size(path); }

void plainRead(benchmark::State& state, const std::string& path)
{
    std::vector<std::uint8_t> buffer(fileSize(path));
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
        ::close(fd);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}

void plainWrite(benchmark::State& state, std::size_t size, bool sync)
{
    const std::vector<std::uint8_t> buffer(size, 0x5A);
    const std::string path = benchFolder() + "/plain.out";
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, buffer.data(), buffer.size()));
        if (sync) ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_MapLoad(benchmark::State& state)
{
    fillDocuments();
    for (auto _ : state)
        if (!loadMapFile(mapPath().c_str())) state.SkipWithError("load failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize(mapPath())));
}

// The command-line tool's load: no undo copy (its grid is not clear after
// the first iteration, so the squares beyond the file are still checked).
void BM_MapLoadForReading(benchmark::State& state)
{
    fillDocuments();
    for (auto _ : state)
        if (!loadMapFileForReading(mapPath().c_str())) state.SkipWithError("load failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize(mapPath())));
}

void BM_MapReadBaseline(benchmark::State& state)
{
    fillDocuments();
    plainRead(state, mapPath());
}

// The undo copy that every load must leave behind, on its own: the floor
// under BM_MapLoad that no reading strategy removes.
void BM_MapSnapshotOnly(benchmark::State& state)
{
    fillDocuments();
    for (auto _ : state) {
        snapshotMap();
        benchmark::ClobberMemory();
    }
}

void BM_MapSave(benchmark::State& state)
{
    fillDocuments();
    const std::string path = benchFolder() + "/saved.map";
    for (auto _ : state)
        if (!saveMapFile(path.c_str())) state.SkipWithError("save failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize(path)));
}

void BM_MapWriteBaseline(benchmark::State& state)
{
    fillDocuments();
    plainWrite(state, fileSize(mapPath()), false);
}

void BM_MapWriteSyncBaseline(benchmark::State& state)
{
    fillDocuments();
    plainWrite(state, fileSize(mapPath()), true);
}

void BM_EventLoad(benchmark::State& state)
{
    fillDocuments();
    for (auto _ : state)
        if (!loadEventFile(eventPath().c_str())) state.SkipWithError("load failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize(eventPath())));
}

void BM_EventReadBaseline(benchmark::State& state)
{
    fillDocuments();
    plainRead(state, eventPath());
}

void BM_EventSave(benchmark::State& state)
{
    fillDocuments();
    const std::string path = benchFolder() + "/saved.evt";
    for (auto _ : state)
        if (!saveEventFile(path.c_str())) state.SkipWithError("save failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize(path)));
}

void BM_EventWriteBaseline(benchmark::State& state)
{
    fillDocuments();
    plainWrite(state, fileSize(eventPath()), false);
}

void BM_EventWriteSyncBaseline(benchmark::State& state)
{
    fillDocuments();
    plainWrite(state, fileSize(eventPath()), true);
}

}  // namespace

BENCHMARK(BM_MapLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapLoadForReading)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapReadBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapSnapshotOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapWriteBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapWriteSyncBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventReadBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventWriteBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventWriteSyncBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
