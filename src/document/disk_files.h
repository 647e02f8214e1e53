// The files the documents came from, as they stood on disk when the editor
// last loaded or saved them. A change made by another program (the artists'
// converter, a git checkout) is told from the editor's own saves by this
// record, and a save asks before it overwrites such a change that the user
// chose not to take in.
#pragma once
#include <sys/types.h>

#include <cstdint>

#include "document/system_file.h"
#include "platform/messages.h"

namespace bf {

enum class DiskFile : std::uint8_t {
    FullChars, PartChars, FullPalettes, PartPalettes, FullCells, PartCells, Map, Events, Count
};
constexpr int kDiskFileCount = static_cast<int>(DiskFile::Count);

DiskFile charDiskFile(std::uint8_t bank);
DiskFile paletteDiskFile(std::uint8_t bank);
DiskFile cellDiskFile(std::uint8_t bank);

// What a file is on disk: a replaced file has another inode, a rewritten
// one another size or modification time.
struct DiskStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
};
DiskStamp diskStampOf(const char* path);
bool sameDiskStamp(const DiskStamp& a, const DiskStamp& b);

struct DiskFiles {
    char paths[kDiskFileCount][kPathSize];  // the file as loaded or saved, made absolute
    DiskStamp stamps[kDiskFileCount];
};
DiskFiles& diskFiles();
void resetDiskFiles();

// After a load or a save of the document: the file as it is now.
void noteDiskFile(DiskFile which, const char* path);
// Whether `path` is the file the note names and is still as noted: the
// editor's own load or save, not a change by another program. A document
// whose file was missing when it loaded (a palette) has no note: false.
bool diskFileAsNoted(DiskFile which, const char* path);

// Before a save to `path`: when that is the file the document came from and
// another program changed it since, asks whether to overwrite it. True when
// the save may go on.
bool confirmOverwriteOfChanged(DiskFile which, const char* path);

inline constexpr const char* kChangedOnDiskTitle = N_("ファイルの変更");
inline constexpr const char* kAskOverwriteChanged =
    N_("このファイルは読み込んだ後にほかのプログラムで変更されています。上書きしますか？");

}  // namespace bf
