#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The layer plays for real, on an audio device that needs no sound card, and keeps what it
// renders in a folder of its own rather than in the player's cache.
int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string cache = (std::filesystem::temp_directory_path() / "sofnar-cache-XXXXXX").string();
  if (mkdtemp(cache.data()) == nullptr) return 1;
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(cache, ec);
  return result;
}
