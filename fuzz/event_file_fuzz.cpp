// Event files of any shape, current and headerless, with case rules in force.
// Only the load; the undo copy and the save are event_round_trip_fuzz.
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    bf::fuzz::freshStart();
    bf::fuzz::loadFuzzedEvents(data, size);
    return 0;
}
