// Char files and the palette file beside them. The first byte chooses the
// bank and the boundaries; the rest is written as both town.sch and town.scl.
#include "document/char_file.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace bf;
    if (size == 0) return 0;
    fuzz::freshStart();
    documents().charBank = data[0] & 1;
    systemConfig().fullCharSize = static_cast<std::uint16_t>(kMinFullCharSize + (data[0] >> 1) * 7);
    systemConfig().fullPalSize = static_cast<std::uint8_t>(kMinFullPalSize + (data[0] >> 4) % 11);
    const std::string path = fuzz::writeInput("town.sch", data + 1, size - 1);
    fuzz::writeInput("town.scl", data + 1, size - 1);
    char slot[kPathSize] = {};
    path.copy(slot, kPathSize - 1);
    loadCharFile(slot);
    for (const Char& ch : documents().charSet.chars)
        for (std::uint8_t pixel : ch.pixels)
            if (pixel > 15) std::abort();
    return 0;
}
