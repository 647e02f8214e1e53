// The settings file read, written and read again: whatever it holds, what is
// written reads back with the same settings. (system_file_fuzz only reads.)
#include <cstring>

#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace bf;
    fuzz::freshStart(false);
    resetSystemConfig();
    const std::string path = fuzz::writeInput("system.c", data, size);
    readSystemFileAt(path.c_str());
    const SystemConfig first = systemConfig();
    if (first.fullCharSize < kMinFullCharSize || first.fullCharSize > kMaxFullCharSize) std::abort();
    if (first.fullCellSize < kMinFullCellSize || first.fullCellSize > kMaxFullCellSize) std::abort();
    if (first.fullPalSize < kMinFullPalSize || first.fullPalSize > kMaxFullPalSize) std::abort();
    if (first.colorMode != 24 && first.colorMode != 32) std::abort();

    // the parser on one raw piece, as a long line arrives
    char piece[kPathSize] = {};
    std::memcpy(piece, data, size < kPathSize ? size : kPathSize);
    parseSystemLine(piece);

    const std::string out = fuzz::fuzzFolder() + "/written.c";
    if (!writeSystemFileAt(out.c_str())) std::abort();
    resetSystemConfig();
    systemConfig() = first;
    writeSystemFileAt(out.c_str());
    resetSystemConfig();
    readSystemFileAt(out.c_str());
    const SystemConfig& again = systemConfig();
    if (again.colorMode != first.colorMode || again.fullScreen != first.fullScreen ||
        again.userLevel != first.userLevel || again.converter != first.converter ||
        again.fullCharSize != first.fullCharSize || again.fullPalSize != first.fullPalSize)
        std::abort();
    return 0;
}
