// The editor: wires the layers together and runs the frame loop on the real
// platform. The scenario driver (tests/support) compiles this file with
// BF_EDITOR_WIRING_ONLY so that the tests run the editor with exactly this wiring.
#include "document/commands.h"
#include "document/documents.h"
#include "export/exports.h"
#include "render/grid.h"
#include "screens/cell/cell_screen.h"
#include "screens/events/event_window.h"
#include "screens/map/map_screen.h"
#include "screens/screen_kit/screen_glue.h"
#include "screens/screen_kit/shared_view.h"
#include "shell/error_box.h"
#include "shell/exit_check.h"
#include "shell/frame_loop.h"
#include "shell/settings_window.h"
#include "shell/shell_state.h"

namespace bf {

namespace {

// The Save command's ".bmp" choice: the map picture as the screen shows it,
// with the field objects while the event windows are open.
bool exportImage(const char* path, std::uint8_t screen) {
    MapImageOptions options;
    options.eventMode = screen == kMapScreenWithEvents;
    options.showGrid = gridHidden() == 0;
    return exportMapImage(path, options);
}

}  // namespace

// Everything the program connects before start-up: the error sink, the start
// scene's first screen, the exit confirmation and every screen's part of the
// hooks. The hook records are emptied first, so wiring twice (each scenario
// test wires the editor afresh) leaves one entry per screen.
void wireEditor() {
    resetEditorWiring();
    resetDocumentHooks();
    resetCommandHooks();
    settingsHooks() = SettingsHooks{};
    installMessageBoxErrorSink();
    EditorWiring& wiring = editorWiring();
    wiring.exitCheck = exitCheck;   // the close corner and the window's close request
    wiring.firstScreen = enterCellScreen;
    wiring.resetScreens.add(resetSharedView);
    CommandHooks& commands = commandHooks();
    commands.currentScreen = currentScreenNumber;
    commands.exportMapImage = exportImage;
    wireCellScreen();
    wireMapScreen();
    wireEventEditor();
}

}  // namespace bf

#ifndef BF_EDITOR_WIRING_ONLY
#include "platform/messages.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/termination.h"
#include "shell/command_line.h"

int main(int argc, char** argv) {
    bf::useLanguage(bf::languageFromEnvironment());
    bf::catchTerminationSignals();   // before SDL, which would take SIGINT and SIGTERM as a close
    bf::DisplayOptions display;      // the project folder is entered here too
    if (const int status = bf::takeCommandLine(argc, argv, display); status != bf::kStartEditor) return status;
    if (!bf::installSdlPlatform(display)) return 0;
    bf::wireEditor();
    int code = bf::runEditor();
    bf::shutdownSdlPlatform();
    bf::endByTerminationSignal();    // ended by a signal: end by it, for whoever sent it
    return code;
}
#endif
