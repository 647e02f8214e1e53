// SDL key codes to the Windows virtual-key codes the editor's keys are written in.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace bf {

// The virtual-key code of an SDL key, or 0 for keys the editor never sees.
std::uint32_t virtualKeyOfSdlKey(SDL_Keycode key);

}  // namespace bf
