// Reading palette files into the palette entries of the bank that charBank
// selects; every palette stays at its own number.
#include "document/palette_file.h"

#include <vector>

#include "document/documents.h"
#include "document/disk_files.h"
#include "document/error_sink.h"
#include "document/file_io.h"

namespace bf {

bool loadPaletteFile(const char* path)
{
    Documents& docs = documents();
    std::vector<std::uint8_t> file;
    if (!readWholeFile(path, file, kMaxPaletteFileBytes)) {
        showFileError(path, docs.charBank == kFullBank ? kFullPaletteMissing : kPartPaletteMissing);
        return false;
    }
    if (file.size() != kPaletteFileSize) {  // headerless: only its exact size tells it
        showFileError(path, kFileDamaged);
        return false;
    }
    const BankRange bank = bankRange(BankKind::Palettes, docs.charBank);
    for (int entry = bank.first * 16; entry < bank.end * 16; ++entry) {
        const std::uint16_t word = readU16(file.data() + kPaletteColorsOffset + 2 * static_cast<std::size_t>(entry));
        PaletteColor& color = docs.paletteSet.colors[entry];
        color.red = static_cast<std::uint8_t>((word & 0x1F) * 8);
        color.green = static_cast<std::uint8_t>(((word >> 5) & 0x1F) * 8);
        color.blue = static_cast<std::uint8_t>(((word >> 10) & 0x1F) * 8);
        color.spare = 0;
    }
    noteDiskFile(paletteDiskFile(docs.charBank), path);
    return true;
}

}  // namespace bf
