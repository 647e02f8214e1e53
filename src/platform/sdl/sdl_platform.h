// The real platform on SDL2: the 640x480 picture in a window enlarged by a
// whole number (or desktop full screen, the largest whole scale centred),
// software presentation (or SDL's accelerated renderer when asked), events
// translated to the Windows codes the editor expects with the pointer mapped
// back to the picture, colour cursors, and the desktop's dialogs through
// zenity with SDL's message box as the fall-back.
#pragma once

#include "platform/present_layout.h"

namespace bf {

// Initialises SDL's video and installs the SDL backend as bf::platform(); the
// window scale is settled here, from the options and the desktop's size.
// False when SDL cannot start (no display), or when the only video driver it
// found draws nowhere (a dummy or offscreen one that nobody asked for with
// SDL_VIDEODRIVER): a window nobody can see is no window.
bool installSdlPlatform(const DisplayOptions& options);
// Why the last SDL call failed, for the message that no display was found.
const char* sdlFailureText();

// Closes the display and shuts SDL down.
void shutdownSdlPlatform();

}  // namespace bf
