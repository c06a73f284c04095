#pragma once
#include <SDL.h>

namespace sofnar {

// The virtual-key code the game knows for an SDL key, or 0 for a key it has no code for.
int VirtualKeyOf(SDL_Keycode key);

}  // namespace sofnar
