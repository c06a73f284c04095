#include <gtest/gtest.h>

#include <cstdlib>

// The layer plays for real, on an audio device that needs no sound card.
int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
