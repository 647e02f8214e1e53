// Taking in the files that other programs changed: the watch list, the
// notices of one frame, and what each kind of file does when it changed.
#include "shell/disk_changes.h"

#include <cstring>
#include <string>

#include "document/cell_file.h"
#include "document/char_file.h"
#include "document/commands.h"
#include "document/definitions.h"
#include "document/documents.h"
#include "document/event_file.h"
#include "document/file_io.h"
#include "document/map_file.h"
#include "document/palette_file.h"
#include "document/path_text.h"
#include "render/surface_set.h"

namespace bf {
namespace {

DiskWatch gWatch;

// ---- the watch list ------------------------------------------------------------

const char* documentSlot(int i) {
    SystemConfig& config = systemConfig();
    char* const slots[kDocumentSlotCount] = {config.fullCharFile, config.partCharFile, config.fullCellFile,
                                             config.partCellFile, config.mapFile, config.sxyFile};
    return slots[i];
}

bool slotsMoved() {
    for (int i = 0; i < kDocumentSlotCount; ++i)
        if (std::strncmp(gWatch.slots[i], documentSlot(i), kPathSize) != 0) return true;
    return false;
}

WatchedFile* addFile(const char* path, WatchedRole role, std::uint8_t bank = 0, std::uint8_t picture = 0) {
    const std::string native = path;
    if (native.empty() || native.size() >= kPathSize || gWatch.count >= kWatchedFileCount) return nullptr;
    WatchedFile& file = gWatch.files[gWatch.count++];
    file = WatchedFile{};
    std::memcpy(file.path, native.c_str(), native.size() + 1);
    file.nameStart = static_cast<std::uint16_t>(fileNameStart(file.path, native.size()));
    const std::string folder = file.nameStart == 0 ? std::string(".") : native.substr(0, file.nameStart);
    file.folder = platform().watchFolder(folder.c_str());
    file.role = role;
    file.bank = bank;
    file.picture = picture;
    file.read = diskStampOf(file.path);
    return &file;
}

void listDocuments() {
    for (std::uint8_t bank = 0; bank < 2; ++bank) {
        const char* chars = documentSlot(bank);
        if (chars[0] == '\0') continue;
        addFile(chars, WatchedRole::Chars, bank);
        char palette[kPathSize];
        if (paletteFilePath(chars, palette)) addFile(palette, WatchedRole::Palettes, bank);
    }
    for (std::uint8_t bank = 0; bank < 2; ++bank)
        if (documentSlot(2 + bank)[0] != '\0') addFile(documentSlot(2 + bank), WatchedRole::Cells, bank);
    if (documentSlot(4)[0] != '\0') addFile(documentSlot(4), WatchedRole::Map);
    if (documentSlot(5)[0] != '\0') addFile(documentSlot(5), WatchedRole::Events);
}

// The definition files are watched whether or not they exist: a project that
// gains its definitions while the editor runs takes them in too.
void listDefinitions() {
    addFile("sxy/sxy_def.c", WatchedRole::Definitions);
    for (const std::string& list : definitionsRead().optionFiles)
        addFile(list.c_str(), WatchedRole::Definitions);
    addFile("obj_char/char_file.c", WatchedRole::Definitions);
    const ObjCharTable& objects = objCharTable();
    for (int i = 0; i < kObjCharCount && i < kObjectImageCount; ++i)
        if (objects.entries[i].used == 1)
            addFile(objects.entries[i].path, WatchedRole::Picture, 0, static_cast<std::uint8_t>(i));
}

void listWatchedFiles() {
    gWatch.count = 0;
    listDocuments();
    listDefinitions();
    for (int i = 0; i < kDocumentSlotCount; ++i) copySlot(gWatch.slots[i], documentSlot(i));
    gWatch.listed = true;
    gWatch.definitionsChanged = false;
}

// ---- the notices ------------------------------------------------------------

void noteNotice(const FileNotice& notice, std::uint32_t now) {
    for (int i = 0; i < gWatch.count; ++i) {
        WatchedFile& file = gWatch.files[i];
        if (notice.kind != FileNoticeKind::Overflow &&
            (file.folder != notice.folder || std::strcmp(file.path + file.nameStart, notice.name) != 0))
            continue;
        switch (notice.kind) {
            case FileNoticeKind::Written:
            case FileNoticeKind::Overflow:
                file.changed = 1;
                file.removed = 0;
                break;
            case FileNoticeKind::Created: file.removed = 0; break;   // its writer will close it
            case FileNoticeKind::Removed:
                file.removed = 1;
                file.removedAt = now;
                break;
        }
        gWatch.pending = true;
    }
}

// ---- taking a change in --------------------------------------------------------

bool documentModified(const WatchedFile& file) {
    const Documents& docs = documents();
    switch (file.role) {
        case WatchedRole::Cells: return file.bank == kFullBank ? docs.fullCellsModified : docs.partCellsModified;
        case WatchedRole::Map: return docs.mapModified;
        case WatchedRole::Events: return docs.sxyModified;
        default: return false;
    }
}

DiskFile diskFileOf(const WatchedFile& file) {
    switch (file.role) {
        case WatchedRole::Chars: return charDiskFile(file.bank);
        case WatchedRole::Palettes: return paletteDiskFile(file.bank);
        case WatchedRole::Cells: return cellDiskFile(file.bank);
        case WatchedRole::Map: return DiskFile::Map;
        default: return DiskFile::Events;
    }
}

bool askToTake(const WatchedFile& file) {
    const std::string text = std::string(file.path) + "\n" + tr(kAskTakeChangedFile);
    return platform().messageBox(tr(kChangedOnDiskTitle), text.c_str(), MessageKind::Question);
}

// Loads a char or palette file into its own bank and shows the chars again.
bool reloadChars(const WatchedFile& file) {
    Documents& docs = documents();
    const std::uint8_t bank = docs.charBank;
    docs.charBank = file.bank;
    char path[kPathSize];
    copySlot(path, file.path);   // a failed open empties the buffer it is given, never the slot
    const bool loaded = file.role == WatchedRole::Chars ? loadCharFile(path) : loadPaletteFile(path);
    docs.charBank = bank;
    if (loaded) commandHooks().charsLoaded();
    return loaded;
}

bool reloadDocument(const WatchedFile& file) {
    Documents& docs = documents();
    switch (file.role) {
        case WatchedRole::Cells: {
            const std::uint8_t bank = docs.cellBank;
            docs.cellBank = file.bank;
            char path[kPathSize];
            copySlot(path, file.path);
            const bool loaded = loadCellFile(path, LoadUndo::SnapshotFirst);
            docs.cellBank = bank;
            // The screens drew the views of the bank that was loaded.
            if (loaded && bank != file.bank) documentHooks().cellsLoaded();
            return loaded;
        }
        case WatchedRole::Map: return loadMapFile(file.path, LoadUndo::SnapshotFirst);
        case WatchedRole::Events: return loadEventFile(file.path, LoadUndo::SnapshotFirst);
        default: return reloadChars(file);
    }
}

void takeDocumentChange(WatchedFile& file) {
    if (diskFileAsNoted(diskFileOf(file), file.path)) return;   // the editor's own save, or no change
    const DiskStamp now = diskStampOf(file.path);
    if (!now.exists || sameDiskStamp(now, file.settled)) return;
    file.goneTold = 0;
    if (documentModified(file) && !askToTake(file)) {
        file.settled = now;   // kept: the save asks before it overwrites this version
        return;
    }
    if (!reloadDocument(file)) file.settled = now;   // the loader said why; the next change tries again
}

// Definitions, option lists and the object list are read again as a whole;
// a file that cannot be read keeps the definitions that were read before.
void takeDefinitionsChange(WatchedFile& file) {
    const DiskStamp now = diskStampOf(file.path);
    if (!now.exists || sameDiskStamp(now, file.read)) return;
    file.read = now;
    file.goneTold = 0;
    std::vector<std::uint8_t> probe;
    if (!readWholeFile("sxy/sxy_def.c", probe, kMaxTextFileBytes)) return;
    readSxyDefinitions();
    loadObjectImages();
    gWatch.definitionsChanged = true;
    documentHooks().definitionsLoaded();
}

void takePictureChange(WatchedFile& file) {
    const DiskStamp now = diskStampOf(file.path);
    if (!now.exists || sameDiskStamp(now, file.read)) return;
    file.read = now;
    file.goneTold = 0;
    if (reloadObjectImage(file.picture)) documentHooks().definitionsLoaded();
}

void takeChange(WatchedFile& file) {
    switch (file.role) {
        case WatchedRole::Definitions: takeDefinitionsChange(file); break;
        case WatchedRole::Picture: takePictureChange(file); break;
        default: takeDocumentChange(file); break;
    }
}

// A removal is looked at once the grace has passed: by then a file that was
// only being replaced is back, and its write was noticed.
void lookAtRemoval(WatchedFile& file, std::uint32_t now) {
    if (now - file.removedAt < kGoneGraceMs) {
        gWatch.pending = true;
        return;
    }
    file.removed = 0;
    if (file.goneTold || diskStampOf(file.path).exists) return;
    file.goneTold = 1;
    const std::string text = std::string(file.path) + "\n" + tr(kFileDisappeared);
    platform().messageBox(tr(kChangedOnDiskTitle), text.c_str(), MessageKind::Warning);
}

}  // namespace

DiskWatch& diskWatch() { return gWatch; }

void resetDiskWatch() {
    gWatch = DiskWatch{};
    platform().unwatchFolders();
}

void takeDiskChanges() {
    if (!gWatch.listed || gWatch.definitionsChanged || slotsMoved()) listWatchedFiles();
    const std::uint32_t now = platform().ticks();
    FileNotice notice;
    while (platform().takeFileNotice(notice)) noteNotice(notice, now);
    if (!gWatch.pending) return;
    gWatch.pending = false;
    // A reload may change the slots or the definitions, which lists the files
    // afresh next frame; this pass keeps to the list it started with.
    const int count = gWatch.count;
    for (int i = 0; i < count; ++i) {
        WatchedFile& file = gWatch.files[i];
        if (file.changed) {
            file.changed = 0;
            takeChange(file);
        }
        if (file.removed) lookAtRemoval(file, now);
    }
}

}  // namespace bf
