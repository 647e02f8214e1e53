// Char files (*.sch): 1024 chars of 4-bit pixels and a default palette number
// each. The editor only reads them, into the bank that charBank selects, and
// reads the palette file of the same name (*.scl) beside them.
//
//   offset 0      512 bytes  header, not interpreted
//   offset 512    1024 x 32  pixels: 4 bytes a row, low nibble the left pixel
//   offset 33280  1024       default palette number of each char
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/messages.h"


namespace bf {

constexpr std::size_t kCharFileSize = 34304;
// Char and palette files read at most this much: anything larger is not one.
constexpr std::size_t kMaxCharFileBytes = 1024 * 1024;
constexpr std::size_t kCharPixelsOffset = 512;
constexpr std::size_t kCharPalettesOffset = 33280;

// `path` is a 256-byte buffer (the dialog path or a SystemConfig slot). On a
// failed open it is emptied, so a slot naming a missing file ends up empty.
// Succeeds once the chars are in, whether or not the palette file was found.
bool loadCharFile(char* path);

// The palette path beside a char path: the third character after the first
// "." of the file name (not of a folder) becomes "l", so town.sch gives
// town.scl. A file name without "." or with a shorter extension gets ".scl" in
// place of its extension. False when the result does not fit 256 bytes.
bool paletteFilePath(const char* charPath, char out[256]);

inline constexpr const char* kFullCharMissing = N_("常駐キャラファイルが存在しません");
inline constexpr const char* kPartCharMissing = N_("非常駐キャラファイルが存在しません");
inline constexpr const char* kNotFullChars = N_("常駐キャラではありません");

}  // namespace bf
