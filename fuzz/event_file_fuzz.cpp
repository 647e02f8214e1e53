// Event files of any shape, current and headerless, with case rules in force.
// Only the load; the undo copy and the save are event_round_trip_fuzz.
#include "document/event_file.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace bf;
    fuzz::freshStart();
    SxyDefinitions& defs = sxyDefinitions();
    if (defs.fieldCounts[SECTION_OBJ] == 0) {
        for (auto& count : defs.fieldCounts) count = kSxyFieldCount;
        defs.sections[SECTION_OBJ][0].type = B_MOJI;
        defs.sections[SECTION_OBJ][9].type = S_MOJI;
        defs.sections[SECTION_ALIAS][1].type = B_MOJI;
        defs.sections[SECTION_BG][0].type = SELECT;
        defs.sections[SECTION_POS][2].defaultCode = kDefaultNull;
    }
    const std::string path = fuzz::writeInput("in.evt", data, size);
    if (loadEventFile(path.c_str())) fuzz::checkEvents();
    return 0;
}
