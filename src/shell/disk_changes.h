// Files changed on disk while the editor runs: the artists' converter writes
// new chars and palettes, git replaces the map, the events and the cells on a
// pull or a checkout. The folders of every file the editor has loaded are
// watched through the platform layer, and once a frame the notices that came
// are taken in:
//
// - a document without unsaved edits is loaded again at once, and the screens
//   show it (chars and palettes are never edited here: they always reload;
//   the definitions and the object pictures reload with the event window and
//   the markers);
// - a document with unsaved edits asks. Yes takes the file's version through
//   the document's undo snapshot, so that UNDO gives the edits back; No keeps
//   the edits, and the next save over that file asks first (disk_files.h);
// - a file that disappears keeps its document and says so once;
// - a reload that fails (a file caught half-written) changes nothing; the
//   next change of the file tries again.
//
// The editor's own saves are told apart by the file's stamp (disk_files.h).
// Nothing is read from disk while no notice comes: a frame without notices
// costs one empty take from the platform.
#pragma once
#include <cstdint>

#include "document/disk_files.h"
#include "document/system_file.h"
#include "platform/messages.h"
#include "platform/platform.h"

namespace bf {

enum class WatchedRole : std::uint8_t { Chars, Palettes, Cells, Map, Events, Definitions, Picture };

struct WatchedFile {
    char path[kPathSize];        // as the editor opens it
    std::uint16_t nameStart;     // where the file's name begins in path
    int folder;                  // the platform's id of its folder, -1 when not watched
    WatchedRole role;
    std::uint8_t bank;           // Chars, Palettes, Cells: 0 full, 1 part
    std::uint8_t picture;        // Picture: the object image number
    std::uint8_t changed;        // a write or a rename into place was noticed
    std::uint8_t removed;        // a removal was noticed and not yet looked at
    std::uint8_t goneTold;       // the user was told it disappeared
    std::uint32_t removedAt;     // the clock when the removal was noticed
    DiskStamp read;              // Definitions, Picture: the file as last read
    DiskStamp settled;           // a version already answered No to, or that failed to load
};

// The document slots, the definition files with their option lists, the
// object list and every object picture.
constexpr int kWatchedFileCount = 8 + 2 + 8 + 256;
constexpr int kDocumentSlotCount = 6;

struct DiskWatch {
    WatchedFile files[kWatchedFileCount];
    int count;
    // The six document slots of SystemConfig that the list was made from:
    // a load, a save under a new name or a clear changes them.
    char slots[kDocumentSlotCount][kPathSize];
    bool listed;                 // the list was made at least once
    bool definitionsChanged;     // the definitions were read again: list afresh
    bool pending;                // some file holds a change or a removal
};

DiskWatch& diskWatch();
// Forgets every watched file and folder.
void resetDiskWatch();

// Once a frame while a screen runs, before its frame function.
void takeDiskChanges();

// How long a removed file may stay away before the user is told: git and the
// converters remove a file and write it again in one go.
constexpr std::uint32_t kGoneGraceMs = 300;

inline constexpr const char* kAskTakeChangedFile =
    N_("ほかのプログラムがこのファイルを変更しました。\n"
       "ファイルの内容を読み込みますか？\n"
       "（はい：編集中の内容は UNDO で戻せます　いいえ：編集中の内容を残します）");
inline constexpr const char* kFileDisappeared = N_("ファイルが削除されました。開いている内容はそのまま残ります。");

}  // namespace bf
