// The shell state record and the reset that brings the editor to its start-up
// state (also used by the scenario driver to start every test afresh).
#include "shell/shell_state.h"

#include "document/commands.h"
#include "document/definitions.h"
#include "document/disk_files.h"
#include "document/documents.h"
#include "document/project_lock.h"
#include "document/system_file.h"
#include "render/display_list.h"
#include "render/draw.h"
#include "render/grid.h"
#include "shell/disk_changes.h"
#include "shell/mode_flags.h"
#include "shell/tasks.h"

namespace bf {

namespace {
ShellState gShell{};
EditorWiring gWiring{};

void colorModeChosen(std::uint8_t colorMode) { chooseCharPixelPacker(colorMode); }
}  // namespace

ShellState& shell() { return gShell; }
EditorWiring& editorWiring() { return gWiring; }
void resetEditorWiring() { gWiring = EditorWiring{}; }

void resetShellState() {
    gShell = ShellState{};
    resetCharPixelPacker();
    resetInput();
    resetSystemConfig();
    resetModeFlags();
    resetGrid();
    resetSelection();
    resetAllTasks();
    resetDisplayList();
    resetDocuments();
    resetDiskFiles();
    resetDiskWatch();
    resetSxyDefinitions();
    resetObjCharTable();
    resetCommandState();
    resetProjectLock();
    gWiring.resetScreens();
    setColorModeHook(colorModeChosen);
    readSystemFile();
}

void callRedrawScreen() {
    if (gShell.redrawScreen) gShell.redrawScreen();
}

}  // namespace bf
