// The real platform on SDL2: a 640x480 window (or desktop full screen with a
// 640x480 logical size), streaming-texture presentation, events translated to
// the Windows codes the editor expects, colour cursors, and the desktop's
// dialogs through zenity with SDL's message box as the fall-back.
#pragma once

namespace bf {

// Initialises SDL's video and installs the SDL backend as bf::platform().
// False when SDL cannot start (no display).
bool installSdlPlatform();

// Closes the display and shuts SDL down.
void shutdownSdlPlatform();

}  // namespace bf
