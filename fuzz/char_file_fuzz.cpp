// Char files and the palette file beside them. The first byte chooses the
// bank and the boundaries; the rest is written as both town.sch and town.scl.
#include <cstring>

#include "document/char_file.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace bf;
    if (size == 0) return 0;
    fuzz::freshStart(false);
    documents().charBank = data[0] & 1;
    systemConfig().fullCharSize = static_cast<std::uint16_t>(kMinFullCharSize + (data[0] >> 1) * 7);
    systemConfig().fullPalSize = static_cast<std::uint8_t>(kMinFullPalSize + (data[0] >> 4) % 11);
    const std::string path = fuzz::writeInput("town.sch", data + 1, size - 1);
    fuzz::writeInput("town.scl", data + 1, size - 1);
    char slot[kPathSize] = {};
    path.copy(slot, kPathSize - 1);
    loadCharFile(slot);
    // every pixel a colour index 0..15: no high nibble anywhere, eight pixels at a time
    std::uint64_t bits = 0;
    for (const Char& ch : documents().charSet.chars)
        for (int i = 0; i < 64; i += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, ch.pixels + i, sizeof eight);
            bits |= eight;
        }
    if ((bits & 0xF0F0F0F0F0F0F0F0ull) != 0) std::abort();
    return 0;
}
