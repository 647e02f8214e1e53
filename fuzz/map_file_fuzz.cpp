// Map files of any shape: headed, version 0 and headerless, with extents
// beyond the grid and counts beyond the file. Only the load: the project's
// state is set up once, and each input costs one load (the round trip through
// a save is map_round_trip_fuzz).
#include "document/map_file.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace bf;
    static const bool ready = (fuzz::freshStart(false), true);
    (void)ready;
    const std::string path = fuzz::writeInput("in.map", data, size);
    // a loaded map is the file's, not an edit
    if (loadMapFile(path.c_str()) && documents().mapModified) std::abort();
    return 0;
}
