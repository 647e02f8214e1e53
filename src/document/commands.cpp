// The Open, Save and Clear commands. Each runs to its end inside the frame in
// which its toolbar button was released; dialogs and questions are modal.
#include "document/commands.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "document/cell_file.h"
#include "document/char_file.h"
#include "document/documents.h"
#include "document/edit_history.h"
#include "document/error_sink.h"
#include "document/event_file.h"
#include "document/map_file.h"
#include "document/project_lock.h"
#include "document/system_file.h"
#include "platform/messages.h"

namespace bf {
namespace {

CommandState gCommands{};
CommandHooks gHooks{};

std::uint8_t screenNow() { return gHooks.currentScreen ? gHooks.currentScreen() : 0; }

// "*.cel" -> "cel": the platform adds this to a typed name without an extension.
const char* extensionOfPattern(const char* pattern) {
    const char* dot = std::strchr(pattern, '.');
    return dot ? dot + 1 : pattern;
}

// What the Save dialog opens on: the screen's document, made absolute in the
// project folder; without one, the folder of the last choice.
void offerScreenDocument(std::uint8_t screen, char (&offer)[kDialogPathSize]) {
    const char* slot = screenDocumentSlot(screen);
    std::string path;
    if (slot[0] == '/') {
        path = slot;
    } else if (slot[0] != '\0') {
        path = std::string(systemConfig().startDirectory) + "/" + slot;
    } else {
        path = gCommands.dialogPath;
        path.erase(path.find_last_of('/') + 1);   // everything when there is no folder
    }
    std::snprintf(offer, sizeof offer, "%s", path.c_str());
}

// Shows the dialog on `initialPath`; on OK the chosen path replaces dialogPath.
bool runFileDialog(bool save, std::span<const FileFilter> filters, const char* initialPath) {
    FileDialogRequest request;
    request.save = save;
    request.filters = filters.data();
    request.filterCount = static_cast<int>(filters.size());
    request.initialPath = initialPath;
    request.mustExist = true;          // applied by the Open dialog
    request.confirmOverwrite = true;   // applied by the Save dialog
    request.defaultExtension = save ? extensionOfPattern(filters.front().pattern) : nullptr;
    const FileDialogResult result = platform().fileDialog(request);
    if (!result.ok) return false;
    std::memcpy(gCommands.dialogPath, result.path, sizeof gCommands.dialogPath);
    gCommands.dialogPath[kDialogPathSize - 1] = '\0';
    return true;
}

bool ask(const char* text) { return platform().messageBox(tr(kClearTitle), tr(text), MessageKind::Question); }

void emptySlot(char* slot) { slot[0] = '\0'; }

// Cells, their undo copy, the map and its undo copy; with their slots and flags.
void clearCellsAndMap() {
    Documents& docs = documents();
    clearCells(docs.cellSet, 0, kCellCount);
    clearCells(docs.cellUndo, 0, kCellCount);
    clearMap(docs.mapData);
    clearMap(mapUndoToReplace());
    SystemConfig& config = systemConfig();
    emptySlot(config.fullCellFile);
    emptySlot(config.partCellFile);
    emptySlot(config.mapFile);
    docs.fullCellsModified = false;
    docs.partCellsModified = false;
    docs.mapModified = false;
    historyStartAfresh(HistoryDoc::Cells);
    historyStartAfresh(HistoryDoc::Map);
}

}  // namespace

const char* screenDocumentSlot(std::uint8_t screen) {
    const SystemConfig& config = systemConfig();
    switch (screen) {
        case 1: return config.mapFile;
        case 2: return config.sxyFile;
        default: return documents().cellBank == kFullBank ? config.fullCellFile : config.partCellFile;
    }
}

CommandState& commandState() { return gCommands; }
void resetCommandState() { gCommands = CommandState{}; }
CommandHooks& commandHooks() { return gHooks; }
void resetCommandHooks() { gHooks = CommandHooks{}; }

bool openCommand() {
    if (!runFileDialog(false, openFilters(), gCommands.dialogPath)) return false;
    char* path = gCommands.dialogPath;
    switch (classifyExtension(path)) {
        case FileKind::Cell: loadCellFile(path); break;
        case FileKind::Map: loadMapFile(path); break;
        case FileKind::Event: loadEventFile(path); break;
        case FileKind::Image: break;  // images are written, never read back
        case FileKind::Char:
            if (loadCharFile(path)) gHooks.charsLoaded();
            break;
    }
    return true;
}

bool saveCommand() {
    if (projectLock().readOnly) {
        showError(kReadOnlyNoSave);
        return false;
    }
    const std::uint8_t screen = screenNow();
    char offer[kDialogPathSize];
    offerScreenDocument(screen, offer);
    if (!runFileDialog(true, saveFilters(screen), offer)) return false;
    const char* path = gCommands.dialogPath;
    switch (classifyExtension(path)) {
        case FileKind::Cell: saveCellFile(path); break;
        case FileKind::Map: saveMapFile(path); break;
        case FileKind::Event: saveEventFile(path); break;
        case FileKind::Image:
            if (gHooks.exportMapImage) gHooks.exportMapImage(path, screen);
            break;
        case FileKind::Char: showFileError(path, kBadExtension); break;  // chars are never written
    }
    return true;
}

bool clearCellScreenData() {
    bool charsToo = false;
    if (ask(kAskClearChars)) {
        charsToo = true;
        clearChars(0, kCharCount);
        SystemConfig& config = systemConfig();
        emptySlot(config.fullCharFile);
        emptySlot(config.partCharFile);
        clearCellsAndMap();
    } else if (ask(kAskClearCells)) {
        clearCellsAndMap();
    } else {
        return false;  // two Noes: nothing changes, nothing is redrawn
    }
    gHooks.cellScreenCleared(charsToo);
    return true;
}

bool clearMapData() {
    if (!ask(kAskClearMap)) return false;
    Documents& docs = documents();
    clearMap(docs.mapData);
    clearMap(mapUndoToReplace());
    emptySlot(systemConfig().mapFile);
    docs.mapModified = false;
    historyStartAfresh(HistoryDoc::Map);
    gHooks.mapCleared();
    return true;
}

bool clearSxyData() {
    if (!ask(kAskClearSxy)) return false;
    Documents& docs = documents();
    for (int kind = 0; kind < kSxyKindCount; ++kind) {
        resetSxyTable(static_cast<SxyKind>(kind), docs.sxyData.tables[kind]);
        resetSxyTable(static_cast<SxyKind>(kind), sxyUndoToReplace().tables[kind]);
    }
    emptySlot(systemConfig().sxyFile);
    docs.sxyModified = false;
    historyStartAfresh(HistoryDoc::Events);
    gHooks.sxyCleared();
    return true;
}

}  // namespace bf
