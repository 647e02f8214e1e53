// Event files (*.evt): the used records of the four event kinds, stored packed.
//
// Current format:
//   0   16  magic "Brindlefax" + six zero bytes
//   16  1   version, 0 when written, not tested when read
//   then for OBJ, EXIT, POS and BG: a u16 count and that many 902-byte
//   SxyRecords exactly as they lie in memory.
//
// Headerless (older, read only): for OBJ, EXIT, POS and BG a u16 count and
// that many fixed records of 270, 262, 134 and 134 bytes, converted field by
// field into records reset from the definitions.
#pragma once
#include <cstddef>
#include <cstdint>

#include "document/documents.h"
#include "platform/messages.h"

namespace bf {

constexpr std::uint8_t kEventFileVersion = 0;
constexpr std::size_t kEventHeaderSize = 17;
// The largest event file: four counts of at most 65535 records.
constexpr std::size_t kMaxEventFileBytes = kEventHeaderSize + kSxyKindCount * (2 + std::size_t{0xFFFF} * kSxyRecordSize);

struct EventFileCounts {
    bool headed;
    std::uint16_t stored[kSxyKindCount];  // the counts the file gives
    std::uint16_t kept[kSxyKindCount];    // at most 256: the records placed
};

// Checks the whole file against its counts first; on success resets all four
// tables of `out` from the definitions and fills them, records of each kind
// from place 0, the ones past the 256th dropped. On failure (a file shorter
// than its counts say) `out` is untouched. `assumeCurrent` reads the current
// format without testing the magic; the loader and the event export both tell
// the formats apart by it instead. No case changes.
bool decodeEventFile(const std::uint8_t* data, std::size_t size, SxyData& out,
                     EventFileCounts& counts, bool assumeCurrent = false);

// The records as the file stores them: decodeEventFile, then each record of
// the current format copied over once more byte for byte, so that a text
// without its terminator stays so and letter case is as written (the loader
// mends and normalises those). The older format comes out as decoded.
bool decodeStoredEvents(const std::uint8_t* data, std::size_t size, SxyData& out, EventFileCounts& counts);

// Never empties `path`. By the definitions, B_MOJI fields come out in upper
// case and S_MOJI fields in lower case; an S_MOJI field holding exactly
// "NULL" (no label) keeps it.
bool loadEventFile(const char* path);
bool loadEventFile(const char* path, LoadUndo undo);
bool saveEventFile(const char* path);
// The file saveEventFile writes, without the slot, flag, view or message changes.
bool writeEventFile(const char* path);

inline constexpr const char* kSxyMissing = N_("SXYファイルが存在しません");
inline constexpr const char* kTooManyEvents = N_("256個を超える種類のイベントがあるため、各種類の最初の256個だけを読み込みました");

// The BG kind names of the headerless format, in their option order.
constexpr int kBgKindCount = 9;
extern const char* const kBgKindNames[kBgKindCount];

}  // namespace bf
