// Start scene: clear the documents, load the files of the last run (full banks
// first, then the part banks, the map and the events), say where the work of a
// run ended by a signal was recovered, enter the first screen.
// Load failures are reported by the loaders and do not stop the start.
#include "shell/start_scene.h"

#include <cstring>

#include "document/cell_file.h"
#include "document/char_file.h"
#include "document/documents.h"
#include "document/edit_history.h"
#include "document/event_file.h"
#include "document/map_file.h"
#include "document/system_file.h"
#include "render/display_list.h"
#include "render/surface_set.h"
#include "shell/exit_check.h"
#include "shell/mode_flags.h"
#include "shell/shell_state.h"
#include "shell/tasks.h"
#include "shell/unsaved_work.h"

namespace bf {

namespace {
// Loads the file a slot names from a copy of the slot: a loader empties the
// path of a file it cannot find, and a slot emptied at start-up would be
// written to save/system.c at the exit, so the project would forget a file
// that was only missing for a while (a half-done checkout). The loader's own
// message says that it could not be loaded.
void loadSlot(const char* slot, bool (*load)(char* path)) {
    if (slot[0] == '\0') return;
    char path[kPathSize];
    std::memcpy(path, slot, kPathSize);
    load(path);
}

void plainScreenFrame() {
    runTasks();
    composeScreen();
}
}  // namespace

void enterPlainScreen() {
    resetAllTasks();
    resetModeFlags();
    resetDisplayList();
    shell().currentScreen = kCellScreen;
    clearAllLayers();
    shell().redrawScreen = clearAllLayers;
    shell().frameFunction = plainScreenFrame;
}

void startScene() {
    Documents& docs = documents();
    SystemConfig& cfg = systemConfig();
    showSystemFileNotice();   // settings that could not be read: said before anything else
    clearChars(0, kCharCount);
    clearCells(docs.cellSet, 0, kCellCount);
    clearCells(docs.cellUndo, 0, kCellCount);
    clearMap(docs.mapData);
    clearMap(mapUndoToReplace());
    resetEditHistory();

    docs.charBank = kFullBank;
    docs.cellBank = kFullBank;
    loadSlot(cfg.fullCharFile, loadCharFile);
    loadSlot(cfg.fullCellFile, loadCellFile);

    docs.charBank = kPartBank;
    docs.cellBank = kPartBank;
    loadSlot(cfg.partCharFile, loadCharFile);
    loadSlot(cfg.partCellFile, loadCellFile);
    docs.charBank = kFullBank;
    docs.cellBank = kFullBank;

    loadSlot(cfg.mapFile, [](char* path) { return loadMapFile(path); });
    loadSlot(cfg.sxyFile, [](char* path) { return loadEventFile(path); });
    showRecoveryNotice();   // work that the last run could only recover

    FrameFunction first = editorWiring().firstScreen;
    shell().frameFunction = first ? first : enterPlainScreen;
}

}  // namespace bf
