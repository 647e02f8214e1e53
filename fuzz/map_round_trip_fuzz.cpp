// Map files of any shape, loaded, saved and loaded again: the undo copy and
// the round trip keep every square. (map_file_fuzz loads only, and fast.)
#include <cstring>

#include "document/map_file.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace bf;
    fuzz::freshStart(false);
    const std::string path = fuzz::writeInput("in.map", data, size);
    if (loadMapFile(path.c_str())) {
        // the undo copy, decoded again from the kept file, is the loaded map
        if (std::memcmp(&mapUndo(), &documents().mapData, sizeof(MapData)) != 0) std::abort();
        // a loaded map saves to a file that loads back with the same squares
        const std::string out = fuzz::fuzzFolder() + "/out.map";
        if (!saveMapFile(out.c_str())) std::abort();
        static MapData loaded;
        loaded = documents().mapData;
        if (!loadMapFile(out.c_str())) std::abort();
        for (int r = 0; r < kMapSize; ++r)
            for (int c = 0; c < kMapSize; ++c)
                if (loaded.squares[r][c].cell != documents().mapData.squares[r][c].cell) std::abort();
    }
    return 0;
}
