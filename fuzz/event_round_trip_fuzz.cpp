// Event files of any shape loaded, their undo copy compared and the events
// saved again. (event_file_fuzz only loads.)
#include <cstring>

#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace bf;
    fuzz::freshStart();
    if (fuzz::loadFuzzedEvents(data, size)) {
        // the undo copy, decoded again from the kept file, is the loaded events
        if (std::memcmp(&sxyUndo(), &documents().sxyData, sizeof(SxyData)) != 0) std::abort();
        if (!saveEventFile((fuzz::fuzzFolder() + "/out.evt").c_str())) std::abort();
    }
    return 0;
}
