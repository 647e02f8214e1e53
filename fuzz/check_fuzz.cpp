// brindlefax-export check over any bytes: the input is cut at each "\n===\n"
// into the map file, the event file and sxy/sxy_def.c. The checks load them
// as the command does and walk the map; every finding must lie on a square the
// grid can name and say something.
#include <unistd.h>

#include <cstring>

#include "cli/check_command.h"
#include "document/cell_file.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace bf;
    static const bool ready = [] {
        fuzz::freshStart();
        if (chdir(fuzz::fuzzFolder().c_str()) != 0) std::abort();
        // two banks of cells, one a ledge, for the map to stand on
        CellSet& cells = documents().cellSet;
        for (int c = 1; c < 64; ++c) cells.cells[c].entries[0].charNo = static_cast<std::uint16_t>(c);
        cells.cells[5].attr = 0x3B;
        documents().cellBank = kFullBank;
        if (!writeCellFile("cells.cel")) std::abort();
        std::strcpy(systemConfig().fullCellFile, "cells.cel");
        return true;
    }();
    (void)ready;
    const std::vector<std::string_view> parts = fuzz::splitInput(data, size, 3);
    CheckedFiles files{fuzz::writePart("in.map", parts[0]), fuzz::writePart("in.evt", parts[1])};
    fuzz::writePart("sxy/sxy_def.c", parts[2]);
    resetSxyDefinitions();
    readSxyDefinitions();
    const SxyData* events = nullptr;
    if (!loadForCheck(files, true, events)) return 0;
    ProjectCheckInput input;
    input.events = events;
    input.fullCellSize = systemConfig().fullCellSize;
    input.fullCharSize = systemConfig().fullCharSize;
    const ProjectCheckResult result = checkProject(input);
    for (const Finding& f : result.findings)
        if (f.what.empty() || f.x < 0 || f.y < 0 || f.x > 0xFFFF || f.y > 0xFFFF) std::abort();
    return 0;
}
