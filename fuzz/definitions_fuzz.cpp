// The game definition files. The input is cut at each "\n===\n" into
// sxy/sxy_def.c, the option list sxy/list.txt and obj_char/char_file.c.
#include <cstring>
#include <string_view>

#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace bf;
    fuzz::freshStart(false);  // resetSxyTable below fills all four event tables
    // Both definition tables are emptied before reading, so a field or entry that an earlier input
    // defined never survives into this input's checks.
    resetSxyDefinitions();
    resetObjCharTable();
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const char* names[] = {"sxy/sxy_def.c", "sxy/list.txt", "obj_char/char_file.c"};
    std::size_t at = 0;
    for (const char* name : names) {
        // A part with no separator after it runs to the end of the input. For example, with 12
        // bytes and no separator, the first part is all 12 bytes, at becomes 17, and the other two
        // files are written empty.
        std::size_t end = all.find("\n===\n", at);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view part = at <= all.size() ? all.substr(at, end - at) : std::string_view{};
        fuzz::writeInput(name, reinterpret_cast<const std::uint8_t*>(part.data()), part.size());
        at = end + 5;
    }
    readSxyDefinitionsIn(fuzz::fuzzFolder());
    const SxyDefinitions& defs = sxyDefinitions();
    if (defs.optionListCount > kOptionListCount) std::abort();
    for (int s = 0; s < kSxySectionCount; ++s) {
        if (defs.fieldCounts[s] > kSxyFieldCount) std::abort();
        for (const SxyFieldDef& def : defs.sections[s]) {
            // The name buffer ends at index kFieldNameLength, and that byte must stay zero
            // whatever name the file gave.
            if (def.name[kFieldNameLength] != '\0') std::abort();
            if (def.options != nullptr && def.options->count > kOptionCount) std::abort();
        }
    }
    // If strnlen reaches kPathSize, the path buffer holds no terminator.
    for (const ObjCharEntry& entry : objCharTable().entries)
        if (strnlen(entry.path, kPathSize) == kPathSize) std::abort();
    // records reset from whatever was defined
    for (int k = 0; k < kSxyKindCount; ++k) resetSxyTable(static_cast<SxyKind>(k), documents().sxyData.tables[k]);
    fuzz::checkEvents();
    return 0;
}
