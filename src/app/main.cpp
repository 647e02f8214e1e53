// The editor: wires the layers together and runs the frame loop on the real
// platform. The scenario driver (tests/support) compiles this file with
// BF_EDITOR_WIRING_ONLY so that the tests run the editor with exactly this wiring.
#include "shell/error_box.h"
#include "shell/frame_loop.h"
#include "shell/shell_state.h"

namespace bf {

// Everything the program connects before start-up: the error sink, the start
// scene's first screen, the exit confirmation.
void wireEditor() {
    installMessageBoxErrorSink();
    EditorWiring& wiring = editorWiring();
    wiring.exitCheck = exitWhenRequested;
    // The start scene's first screen:
}

}  // namespace bf

#ifndef BF_EDITOR_WIRING_ONLY
#include "platform/sdl/sdl_platform.h"

int main() {
    if (!bf::installSdlPlatform()) return 0;
    bf::wireEditor();
    int code = bf::runEditor();
    bf::shutdownSdlPlatform();
    return code;
}
#endif
