// The X11 id of an SDL window, for dialogs that attach to it. Kept apart
// because the X11 headers define names (None, Status ...) that clash with ours.
#pragma once

struct SDL_Window;

namespace bf {

// 0 when the window is not on X11.
unsigned long x11WindowId(SDL_Window* window);

}  // namespace bf
