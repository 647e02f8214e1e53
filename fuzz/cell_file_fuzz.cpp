// Cell files of any shape, loaded into either bank with varying boundaries.
// The first byte chooses the bank and the boundary; the rest is the file.
#include "document/cell_file.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace bf;
    if (size == 0) return 0;
    fuzz::freshStart(false);
    documents().cellBank = data[0] & 1;
    systemConfig().fullCellSize = static_cast<std::uint16_t>(kMinFullCellSize + (data[0] >> 1) % 127 * 8);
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
        // cells up to the bank's last defined one come back whole; the
        // empty ones after it are not stored and come back zero
        const BankRange bank = bankRange(BankKind::Cells, documents().cellBank);
        int last = bank.first - 1;
        for (int i = bank.first; i < bank.end; ++i)
            if (!cellIsEmpty(loaded.cells[i])) last = i;
        for (int i = 0; i < kCellCount; ++i) {
            const Cell& a = loaded.cells[i];
            const Cell& b = documents().cellSet.cells[i];
            const bool stored = i <= last || i < bank.first || i >= bank.end;
            for (int e = 0; e < kCellEntryCount; ++e)
                if (packCharEntry(b.entries[e]) != (stored ? packCharEntry(a.entries[e]) : 0)) std::abort();
            if (stored && (a.attr != b.attr || a.move != b.move || a.ext != b.ext)) std::abort();
            if (!stored && (b.attr != 0 || b.move != 0 || b.ext != 0)) std::abort();
        }
    }
    return 0;
}
