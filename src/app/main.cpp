// The editor: wires the layers together and runs the frame loop on the real
// platform. The scenario driver (tests/support) compiles this file with
// BF_EDITOR_WIRING_ONLY so that the tests run the editor with exactly this wiring.
#include "shell/error_box.h"
#include "shell/exit_check.h"
#include "shell/frame_loop.h"
#include "shell/shell_state.h"
#include "screens/cell/cell_screen.h"

namespace bf {

// Everything the program connects before start-up: the error sink, the start
// scene's first screen, the exit confirmation.
void wireEditor() {
    installMessageBoxErrorSink();
    EditorWiring& wiring = editorWiring();
    wiring.exitCheck = exitCheck;   // the close corner and the window's close request
    // The start scene's first screen:
    wireCellScreen();
}

}  // namespace bf

#ifndef BF_EDITOR_WIRING_ONLY
#include "platform/sdl/sdl_platform.h"
#include "platform/termination.h"

int main() {
    bf::catchTerminationSignals();   // before SDL, which would take SIGINT and SIGTERM as a close
    if (!bf::installSdlPlatform()) return 0;
    bf::wireEditor();
    int code = bf::runEditor();
    bf::shutdownSdlPlatform();
    bf::endByTerminationSignal();    // ended by a signal: end by it, for whoever sent it
    return code;
}
#endif
