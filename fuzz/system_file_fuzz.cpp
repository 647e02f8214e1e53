// The settings file: whatever it holds, the sizes the rest of the editor sees
// stay within the settings window's ranges. Only the reading; writing it and
// reading it back is system_round_trip_fuzz.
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
    return 0;
}
