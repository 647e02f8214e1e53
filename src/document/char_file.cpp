// Reading char files into the bank that charBank selects. The whole file is
// checked before the CharSet is touched.
#include "document/char_file.h"

#include <cstring>
#include <vector>

#include "document/documents.h"
#include "document/disk_files.h"
#include "document/error_sink.h"
#include "document/file_io.h"
#include "document/palette_file.h"
#include "document/path_text.h"
#include "document/project_path.h"
#include "document/system_file.h"

namespace bf {

bool paletteFilePath(const char* charPath, char out[256])
{
    const std::size_t length = slotLength(charPath);
    const std::size_t nameStart = fileNameStart(charPath, length);
    const char* dot = static_cast<const char*>(std::memchr(charPath + nameStart, '.', length - nameStart));
    if (dot != nullptr && static_cast<std::size_t>(dot - charPath) + 3 < length) {
        std::memcpy(out, charPath, length);
        out[length] = '\0';
        out[dot - charPath + 3] = 'l';
        return true;
    }
    const std::size_t keep = dot != nullptr ? static_cast<std::size_t>(dot - charPath) : length;
    if (keep + 4 >= kPathSize) return false;
    std::memcpy(out, charPath, keep);
    std::memcpy(out + keep, ".scl", 5);
    return true;
}

namespace {
// Byte j of a char holds pixel 2j in its low nibble and pixel 2j+1 in its high one.
void unpackCharPixels(const std::uint8_t* packed, Char& out)
{
    for (int j = 0; j < 32; ++j) {
        out.pixels[2 * j] = packed[j] & 0x0F;
        out.pixels[2 * j + 1] = packed[j] >> 4;
    }
}
}  // namespace

bool loadCharFile(char* path)
{
    Documents& docs = documents();
    SystemConfig& config = systemConfig();
    const bool full = docs.charBank == kFullBank;

    std::vector<std::uint8_t> file;
    if (!readWholeFile(path, file, kMaxCharFileBytes)) {
        showFileError(path, full ? kFullCharMissing : kPartCharMissing);
        emptySlot(path);
        return false;
    }
    if (file.size() != kCharFileSize) {  // headerless: only its exact size tells it
        showFileError(path, kFileDamaged);
        return false;
    }
    const std::uint8_t* defaultPalettes = file.data() + kCharPalettesOffset;
    const BankRange bank = bankRange(BankKind::Chars, docs.charBank);
    if (full)
        for (int i = bank.first; i < bank.end; ++i)
            if (defaultPalettes[i] >= config.fullPalSize) {
                showFileError(path, kNotFullChars);
                return false;
            }

    // A part file keeps its chars from the start of its pixel block.
    for (int number = bank.first; number < bank.end; ++number) {
        const int fileChar = number - bank.first;
        Char& target = docs.charSet.chars[number];
        unpackCharPixels(file.data() + kCharPixelsOffset + 32 * static_cast<std::size_t>(fileChar), target);
        target.defaultPalette = defaultPalettes[fileChar];
    }

    char palettePath[kPathSize];
    if (paletteFilePath(path, palettePath))
        loadPaletteFile(palettePath);
    else
        showFileError(path, full ? kFullPaletteMissing : kPartPaletteMissing);
    storeDocumentPath(full ? config.fullCharFile : config.partCharFile, path);
    noteDiskFile(charDiskFile(docs.charBank), path);
    return true;
}

}  // namespace bf
