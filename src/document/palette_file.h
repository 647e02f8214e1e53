// Palette files (*.scl): all 16 palettes of 16 colours.
//
//   offset 0    256 bytes  header, not interpreted
//   offset 256  256 x u16  colour e: bits 0-4 red, 5-9 green, 10-14 blue
//
// A palette file keeps every palette at its own number; a load fills only the
// entries of the bank that charBank selects.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/messages.h"


namespace bf {

constexpr std::size_t kPaletteFileSize = 768;
// A palette file is read up to this much: anything larger is not one.
constexpr std::size_t kMaxPaletteFileBytes = 1024 * 1024;
constexpr std::size_t kPaletteColorsOffset = 256;

// Called by loadCharFile; the palettes stay as they were on any failure.
bool loadPaletteFile(const char* path);

inline constexpr const char* kFullPaletteMissing = N_("常駐パレットが存在しません");
inline constexpr const char* kPartPaletteMissing = N_("非常駐パレットが存在しません");

}  // namespace bf
