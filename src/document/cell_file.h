// Cell files (*.cel, *.cell): one bank of cells, full or part as its bank
// byte says. Recognised by content, never by extension. Little-endian.
//
// Headed (written as version 3):
//   0   16  magic "Brindlefax" + six zero bytes
//   16  1   version
//   17  1   bank: 0 full, 1 part
//   18  2   version >= 1: fullCharSize when written (skipped when read)
//   20  1   version >= 1: fullPalSize when written (skipped when read)
//   21  2   N (version 0: at 18)
//   23  N records (version 0: at 20)
// Record: 8 packed char entries (u16), attr (u16), move (u8), and from
// version 2 on ext (u32): 23 bytes, 19 before version 2.
//
// Headerless (older, read only): N (u16), N 19-byte records, then the bank
// byte right after the last record read.
#pragma once
#include <cstddef>
#include <cstdint>

#include "document/documents.h"
#include "platform/messages.h"

namespace bf {

constexpr std::uint8_t kCellFileVersion = 3;
// The largest cell file: the header and 65535 records of 23 bytes, with room
// to spare; anything larger is not a cell file and is not read.
constexpr std::size_t kMaxCellFileBytes = 2u * 1024u * 1024u;

// How a record's ext is formed when read.
enum class CellRecordForm : std::uint8_t {
    Derived,    // headerless, versions 0 and 1: no ext stored, derived from attr
    Version2,   // stored, with bits 0-9 replaced by attr & 0xFF
    Stored,     // version 3 and above: as stored
};

constexpr std::uint8_t kBankUnknown = 0xFF;

struct CellFileLayout {
    bool headed;
    std::uint8_t version;      // 0 for a headerless file
    std::uint8_t bank;         // headed: byte 17; headerless: kBankUnknown
    std::uint16_t count;       // N as stored
    std::size_t firstRecord;   // offset of record 0
    std::size_t recordSize;    // 19 or 23
    CellRecordForm form;
};

// The header of a cell file. `assumeHeaded` reads the headed layout without
// looking at the magic; the loader and the cell export both tell the formats
// apart by it instead, so an older headerless file exports as it loads.
// False when the bytes are too short for the header; the records are not
// checked here.
bool readCellFileLayout(const std::uint8_t* data, std::size_t size, CellFileLayout& out,
                        bool assumeHeaded = false);
// The number of whole records the bytes hold, at most N.
std::size_t cellRecordsPresent(const CellFileLayout& layout, std::size_t size);
// Whether the bytes are exactly what the header says: the N records (and,
// headerless, the bank byte after them) and nothing more. Every cell file the
// editors write fits exactly; a map or event file, which starts with the same
// magic, or an unrelated file read as a headerless one, does not.
bool cellFileSizeFits(const CellFileLayout& layout, std::size_t size);
// One record: the eight entries unpacked, attr, move, and ext as the form says.
void decodeCellRecord(const std::uint8_t* record, CellRecordForm form, Cell& out);
// ext of a record that stores none: bits 12-14 of attr become bits 29-31,
// bits 0-7 stay, everything else 0.
std::uint32_t derivedExt(std::uint16_t attr);

// `path` is a 256-byte buffer; on a failed open it is emptied.
bool loadCellFile(char* path);
bool loadCellFile(char* path, LoadUndo undo);
// Writes the bank that cellBank selects as version 3, atomically; on success
// the file becomes the bank's file and its cells are no longer modified, on
// failure the user is told.
bool saveCellFile(const char* path);
// The same file without the rest: no slot, flag, view or message changes.
// False when it could not be written.
bool writeCellFile(const char* path);

inline constexpr const char* kCharsNotLoaded = N_("キャラデータがロードされていません");
inline constexpr const char* kFullCellMissing = N_("常駐セルファイルが存在しません");
inline constexpr const char* kPartCellMissing = N_("非常駐セルファイルが存在しません");
inline constexpr const char* kNotFullCells = N_("常駐セルではありません");
inline constexpr const char* kNotPartCells = N_("非常駐セルではありません");

}  // namespace bf
