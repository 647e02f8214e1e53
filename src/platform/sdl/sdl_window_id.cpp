// The X11 window id behind an SDL window.
#include "platform/sdl/sdl_window_id.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace bf {

unsigned long x11WindowId(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11)
        return static_cast<unsigned long>(info.info.x11.window);
#else
    (void)window;
#endif
    return 0;
}

}  // namespace bf
