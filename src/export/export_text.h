// Text pieces shared by the cell, map and event exports: the base name of a
// saved file, the file name of a SystemConfig slot, hexadecimal literals, and
// the output text that ends every line with CR LF for the game build's tools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/messages.h"

namespace bf {

// Version string written into the first line of every export.
inline constexpr std::string_view kExportVersion = "Brindlefax Ver.1.33";

// The message of every text export that cannot read its input or create its output.
inline constexpr std::string_view kConvertFailedMessage = N_("コンバートファイルの作成に失敗しました");

// The base name of every text export becomes part of C names (town_cell.c
// defines town_Max, town.sxy OBJ_town): one that is not a C identifier is
// refused with this text, never rewritten, since the game build refers to it.
inline constexpr const char* kNameNotIdentifier =
    N_("ファイル名がCの識別子ではありません（英字・数字・_ のみ、先頭は数字以外）");
// True for [A-Za-z_][A-Za-z0-9_]*.
bool isCIdentifier(std::string_view name);

// Name part of a path: the characters after the last "/" or "\" up to the first "."
// of that name (to the end when it has none), at most 255 characters.
// "data/.hidden/town.cel" gives "town": a dotted folder does not cut the name.
std::string baseNameOf(std::string_view path);

// File name of a slot path: everything after its last "/" or "\" (the whole slot
// when it has none), extension included. "C:\game\chars\field.sch" gives "field.sch".
std::string slotFileName(std::string_view slot);

// "0x" followed by lower-case hexadecimal digits, zero-padded to `width` (2..8);
// a value with more digits than `width` is written in full.
std::string hexLiteral(std::uint32_t value, int width);

// True when the text up to its terminator (or its 64th character) is only 0..9;
// true for the empty text.
bool isAllDigits(std::string_view text);

// A text being built for one export file. `put` writes each "\n" as CR LF.
struct ExportText {
    std::string bytes;
};

void put(ExportText& out, std::string_view text);
// Several pieces one after the other.
template <typename... Pieces>
void put(ExportText& out, std::string_view first, std::string_view second, const Pieces&... rest) {
    put(out, first);
    put(out, second);
    (put(out, std::string_view(rest)), ...);
}
void putHex(ExportText& out, std::uint32_t value, int width);
void putDecimal(ExportText& out, long value);

}  // namespace bf
