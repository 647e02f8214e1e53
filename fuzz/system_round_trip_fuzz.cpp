// The settings file read, written and read again: whatever it holds, what is
// written reads back with the same settings. (system_file_fuzz only reads.)
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace bf;
    fuzz::freshStart(false);
    const SystemConfig first = fuzz::readFuzzedSystemFile(data, size);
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
