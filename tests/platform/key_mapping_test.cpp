/*
 * Tests VirtualKeyOf, which turns an SDL key into the game's key code. Arrows map to 37 to 40,
 * letters to their uppercase code (r gives 82), F9 to 120 and Space to 32. Keys the game does not
 * know give 0. Keypad 8, 2, 4 and 6 count as arrows only while KMOD_NUM is clear, and Shift does
 * not change that.
 */
#include "platform/key_mapping.h"

#include <gtest/gtest.h>

namespace sofnar {
namespace {

// Builds a keysym with every other field zeroed, so only scancode, sym and mod can affect the
// mapping.
SDL_Keysym Key(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym k{};
  k.scancode = scancode;
  k.sym = sym;
  k.mod = mod;
  return k;
}

TEST(KeyMapping, KeypadArrowsWithNumLockOffAreTheArrowKeys) {
  const struct {
    const char* what;
    SDL_Keysym key;
    int code;
  } cases[] = {
      {"Up", Key(SDL_SCANCODE_UP, SDLK_UP), 38},
      {"Down", Key(SDL_SCANCODE_DOWN, SDLK_DOWN), 40},
      {"Left", Key(SDL_SCANCODE_LEFT, SDLK_LEFT), 37},
      {"Right", Key(SDL_SCANCODE_RIGHT, SDLK_RIGHT), 39},
      {"keypad 8", Key(SDL_SCANCODE_KP_8, SDLK_KP_8), 38},
      {"keypad 2", Key(SDL_SCANCODE_KP_2, SDLK_KP_2), 40},
      {"keypad 4", Key(SDL_SCANCODE_KP_4, SDLK_KP_4), 37},
      {"keypad 6", Key(SDL_SCANCODE_KP_6, SDLK_KP_6), 39},
      {"keypad 8, Shift held", Key(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_LSHIFT), 38},
      // With NumLock on they are digits of the keypad, which the game does not know.
      {"keypad 8, NumLock on", Key(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), 0},
      {"keypad 6, NumLock on", Key(SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_NUM), 0},
      {"keypad 5", Key(SDL_SCANCODE_KP_5, SDLK_KP_5), 0},
      // The arrow keys stay arrows whatever NumLock says.
      {"Up, NumLock on", Key(SDL_SCANCODE_UP, SDLK_UP, KMOD_NUM), 38},
      {"R", Key(SDL_SCANCODE_R, SDLK_r), 82},
      {"F9", Key(SDL_SCANCODE_F9, SDLK_F9), 120},
      {"Space", Key(SDL_SCANCODE_SPACE, SDLK_SPACE), 32},
  };
  // The case label is streamed so a failure names the key.
  for (const auto& c : cases)
    EXPECT_EQ(VirtualKeyOf(c.key), c.code) << c.what;
}

}  // namespace
}  // namespace sofnar
