// Start scene: clear the documents, load the files of the last run (full banks
// first, then the part banks, the map and the events), say where the work of a
// run ended by a signal was recovered, enter the first screen.
// Load failures are reported by the loaders and do not stop the start.
#include "shell/start_scene.h"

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
    if (cfg.fullCharFile[0]) loadCharFile(cfg.fullCharFile);
    if (cfg.fullCellFile[0]) loadCellFile(cfg.fullCellFile);

    docs.charBank = kPartBank;
    docs.cellBank = kPartBank;
    if (cfg.partCharFile[0]) loadCharFile(cfg.partCharFile);
    if (cfg.partCellFile[0]) loadCellFile(cfg.partCellFile);
    docs.charBank = kFullBank;
    docs.cellBank = kFullBank;

    if (cfg.mapFile[0]) loadMapFile(cfg.mapFile);
    if (cfg.sxyFile[0]) loadEventFile(cfg.sxyFile);
    showRecoveryNotice();   // work that the last run could only recover

    FrameFunction first = editorWiring().firstScreen;
    shell().frameFunction = first ? first : enterPlainScreen;
}

}  // namespace bf
