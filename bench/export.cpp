// The exports' costs, against baselines measured in the same run:
//   * the map export of a 1024 x 1024 map area, every square non-zero, file
//     written and synced (bytes/s = text bytes written per second, wall time),
//     against writing the same bytes through the document layer's atomic write
//     (temporary file, sync of the file and its folder, rename);
//   * the map image of a 256 x 256 area (4096 x 4096 pixels), file written and
//     synced (items/s = pixels per second), against writing a file of the same
//     size through that same atomic write.
// The map export also runs on a 64 x 64 area: `allocs_per_iter` (a counting
// operator new) is the same for both sizes, so nothing is allocated per square.
//
// Files go to a fresh folder under $TMPDIR (default /tmp); point TMPDIR at a
// RAM file system to leave the disk's sync out of the figures.
//
// `bench_export --make-project DIR` writes the game project that
// scripts/bench-cli.sh times the command-line exporter on, and exits.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/cell_file.h"
#include "document/char_file.h"
#include "document/documents.h"
#include "document/file_io.h"
#include "document/map_file.h"
#include "document/system_file.h"
#include "export/exports.h"


namespace {

namespace fs = std::filesystem;
using namespace bf;

// Each benchmark works in its own fresh folder (the text exports write into
// the working directory).
struct WorkFolder {
    fs::path previous = fs::current_path();
    fs::path dir;
    WorkFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/bf-bench-export-XXXXXX";
        dir = mkdtemp(pattern.data());
        fs::current_path(dir);
    }
    ~WorkFolder() {
        fs::current_path(previous);
        fs::remove_all(dir);
    }
};

// Chars, palettes and all 1024 cells non-empty and different, so that the image
// export composes real cells; the map area is `size` x `size` at (100, 50) and
// every square in it holds a non-zero cell with heights and move flags.
void fillDocuments(int size) {
    resetSystemConfig();
    systemConfig().fullCharSize = 512;
    systemConfig().fullCellSize = 512;
    systemConfig().fullPalSize = 8;
    resetDocuments();
    Documents& docs = documents();
    for (int c = 0; c < kCharCount; ++c)
        for (int i = 0; i < 64; ++i) docs.charSet.chars[c].pixels[i] = static_cast<std::uint8_t>((c + i * 7 + i / 8) % 16);
    for (int e = 0; e < kPaletteColorCount; ++e)
        docs.paletteSet.colors[e] = {static_cast<std::uint8_t>(e % 32 * 8), static_cast<std::uint8_t>(e / 8 % 32 * 8),
                                     static_cast<std::uint8_t>((255 - e) % 32 * 8), 0};
    for (int n = 0; n < kCellCount; ++n)
        for (int q = 0; q < kCellEntryCount; ++q)
            docs.cellSet.cells[n].entries[q] =
                CharEntry{static_cast<std::uint16_t>((n * 8 + q) % kCharCount + (q == 0)), static_cast<std::uint8_t>(q & 1),
                          static_cast<std::uint8_t>(n & 1), static_cast<std::uint8_t>(n % 16), 0};
    MapData& map = docs.mapData;
    map.areaX = static_cast<std::uint16_t>(size == kMapSize ? 0 : 100);
    map.areaY = static_cast<std::uint16_t>(size == kMapSize ? 0 : 50);
    map.areaWidth = map.areaHeight = static_cast<std::uint16_t>(size);
    for (int y = map.areaY; y < map.areaY + size; ++y)
        for (int x = map.areaX; x < map.areaX + size; ++x)
            map.squares[y][x] = MapSquare{static_cast<std::uint16_t>(1 + (x * 31 + y * 17) % 1023),
                                          static_cast<std::uint8_t>((x + y) % 16), static_cast<std::uint8_t>(x & 1)};
}

std::size_t fileSize(const char* name) { return static_cast<std::size_t>(fs::file_size(name)); }

void BM_MapExport(benchmark::State& state) {
    WorkFolder folder;
    fillDocuments(static_cast<int>(state.range(0)));
    saveMapFile("bench.map");
    ExportSettings settings;
    exportMap("bench.map", settings);
    std::size_t bytes = fileSize("bench_map.c");
    long before = bench::allocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(exportMap("bench.map", settings));
    bench::reportAllocations(state, before);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MapExport)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes through the same temporary file, sync and rename: the floor
// that the file system sets under the map export.
void BM_MapExportWriteBaseline(benchmark::State& state) {
    WorkFolder folder;
    fillDocuments(kMapSize);
    saveMapFile("bench.map");
    exportMap("bench.map", ExportSettings{});
    std::vector<std::uint8_t> text;
    readWholeFile("bench_map.c", text);
    for (auto _ : state) benchmark::DoNotOptimize(writeFileAtomically("copy.c", text.data(), text.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MapExportWriteBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MapImage(benchmark::State& state) {
    WorkFolder folder;
    fillDocuments(256);
    MapImageOptions options{false, state.range(0) != 0};
    long before = bench::allocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(exportMapImage("bench.bmp", options));
    bench::reportAllocations(state, before);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 4096 * 4096);
    state.SetLabel(state.range(0) ? "grid" : "no grid");
}
BENCHMARK(BM_MapImage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A file of the image's size through the same path: pixels per second at which
// only writing the bytes would run.
void BM_MapImageWriteBaseline(benchmark::State& state) {
    WorkFolder folder;
    std::vector<std::uint8_t> bytes(std::size_t{4096} * 4096 * 4 + 54, 0x5A);
    for (auto _ : state) benchmark::DoNotOptimize(writeFileAtomically("copy.bmp", bytes.data(), bytes.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 4096 * 4096);
}
BENCHMARK(BM_MapImageWriteBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- the project timed by scripts/bench-cli.sh ------------------------------------

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// A char file and its palette file of the documents' chars and colours.
void writeCharFiles(const fs::path& sch, const fs::path& scl) {
    const Documents& docs = documents();
    std::vector<std::uint8_t> chars(kCharFileSize, 0);
    for (int c = 0; c < kCharCount; ++c) {
        for (int j = 0; j < 32; ++j) {
            const std::uint8_t* px = docs.charSet.chars[c].pixels + 2 * j;
            chars[kCharPixelsOffset + 32 * c + j] = static_cast<std::uint8_t>(px[0] | px[1] << 4);
        }
        chars[kCharPalettesOffset + c] = static_cast<std::uint8_t>(c % 8);
    }
    writeBytes(sch, chars);
    std::vector<std::uint8_t> colours(768, 0);
    for (int e = 0; e < kPaletteColorCount; ++e) {
        const PaletteColor& p = docs.paletteSet.colors[e];
        putU16(colours.data() + 256 + 2 * e, static_cast<std::uint16_t>(p.red / 8 | (p.green / 8) << 5 | (p.blue / 8) << 10));
    }
    writeBytes(scl, colours);
}

// big/: a 1024 x 1024 map area for the map export; image/: a 256 x 256 area
// with chars, palettes and both cell banks for the image export.
int makeProject(const fs::path& root) {
    for (const char* name : {"big", "image"}) fs::create_directories(root / name / "save");
    fs::current_path(root / "big");
    fillDocuments(kMapSize);
    if (!saveMapFile("big.map")) return 1;
    resetSystemConfig();
    systemConfig().fullCharSize = systemConfig().fullCellSize = 512;
    systemConfig().fullPalSize = 8;
    if (!writeSystemFileAt("save/system.c")) return 1;

    fs::current_path(root / "image");
    fillDocuments(256);
    writeCharFiles("chars.sch", "chars.scl");
    bool ok = true;
    documents().cellBank = kFullBank;
    ok = saveCellFile("full.cel") && ok;
    documents().cellBank = kPartBank;
    ok = saveCellFile("part.cel") && ok;
    ok = saveMapFile("image.map") && ok;
    SystemConfig& config = systemConfig();
    std::strcpy(config.fullCharFile, "chars.sch");
    std::strcpy(config.fullCellFile, "full.cel");
    std::strcpy(config.partCellFile, "part.cel");
    std::strcpy(config.mapFile, "image.map");
    ok = writeSystemFileAt("save/system.c") && ok;
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--make-project") == 0) return makeProject(fs::absolute(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
