// The settings file, only read: see readFuzzedSystemFile. Writing it and
// reading it back is system_round_trip_fuzz.
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    bf::fuzz::freshStart(false);
    bf::fuzz::readFuzzedSystemFile(data, size);
    return 0;
}
