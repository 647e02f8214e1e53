// Event files of any shape loaded, their undo copy compared and the events
// saved again. (event_file_fuzz only loads.)
#include <cstring>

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
    if (loadEventFile(path.c_str())) {
        fuzz::checkEvents();
        // the undo copy, decoded again from the kept file, is the loaded events
        if (std::memcmp(&sxyUndo(), &documents().sxyData, sizeof(SxyData)) != 0) std::abort();
        if (!saveEventFile((fuzz::fuzzFolder() + "/out.evt").c_str())) std::abort();
    }
    return 0;
}
