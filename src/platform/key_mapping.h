#pragma once
#include <SDL.h>

namespace sofnar {

// The virtual-key code the game knows for a key press, or 0 for a key it has no code for.
int VirtualKeyOf(const SDL_Keysym& key);

}  // namespace sofnar
