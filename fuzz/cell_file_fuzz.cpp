// Cell files of any shape, loaded into either bank with varying boundaries.
// The first byte chooses the bank and the boundary; the rest is the file.
#include "document/cell_file.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace bf;
    if (size == 0) return 0;
    fuzz::freshStart();
    documents().cellBank = data[0] & 1;
    systemConfig().fullCellSize = static_cast<std::uint16_t>(kMinFullCellSize + (data[0] >> 1) * 8);
    const std::string path = fuzz::writeInput("in.cel", data + 1, size - 1);
    char slot[kPathSize] = {};
    path.copy(slot, kPathSize - 1);
    if (loadCellFile(slot)) {
        // what loaded must save and load back to the same cells
        const CellSet loaded = documents().cellSet;
        if (!saveCellFile((fuzz::fuzzFolder() + "/out.cel").c_str())) std::abort();
        char again[kPathSize] = {};
        (fuzz::fuzzFolder() + "/out.cel").copy(again, kPathSize - 1);
        if (!loadCellFile(again)) std::abort();
        for (int i = 0; i < kCellCount; ++i) {
            const Cell& a = loaded.cells[i];
            const Cell& b = documents().cellSet.cells[i];
            for (int e = 0; e < kCellEntryCount; ++e)
                if (packCharEntry(a.entries[e]) != packCharEntry(b.entries[e])) std::abort();
            if (!cellIsEmpty(a) && (a.attr != b.attr || a.move != b.move || a.ext != b.ext)) std::abort();
        }
    }
    return 0;
}
