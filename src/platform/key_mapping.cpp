/*
 * Maps an SDL key press to the game's virtual-key code. The keypad check runs first, so that with
 * NumLock off the keypad's 8, 2, 4 and 6 give the same codes CodeOf gives the arrow keys.
 */
#include "platform/key_mapping.h"

namespace sofnar {

namespace {

// With NumLock off the keypad's 8, 2, 4 and 6 are arrow keys and send the arrows' own codes.
int KeypadArrowOf(const SDL_Keysym& key) {
  // With NumLock on, the key goes on to CodeOf with its own keysym.
  if ((key.mod & KMOD_NUM) != 0) return 0;
  switch (key.scancode) {
    case SDL_SCANCODE_KP_8:
      return 38;
    case SDL_SCANCODE_KP_2:
      return 40;
    case SDL_SCANCODE_KP_4:
      return 37;
    case SDL_SCANCODE_KP_6:
      return 39;
    default:
      return 0;
  }
}

int CodeOf(SDL_Keycode key) {
  // Letters come out as capitals, and the F-keys count up from 112: F3 gives 112 + 2 = 114.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
  switch (key) {
    case SDLK_SPACE:
      return 32;
    case SDLK_LEFT:
      return 37;
    case SDLK_UP:
      return 38;
    case SDLK_RIGHT:
      return 39;
    case SDLK_DOWN:
      return 40;
    case SDLK_RETURN:
      return 13;
    case SDLK_ESCAPE:
      return 27;
    case SDLK_TAB:
      return 9;
    case SDLK_BACKSPACE:
      return 8;
    default:
      return 0;
  }
}

}  // namespace

int VirtualKeyOf(const SDL_Keysym& key) {
  if (const int arrow = KeypadArrowOf(key)) return arrow;
  return CodeOf(key.sym);
}

}  // namespace sofnar
