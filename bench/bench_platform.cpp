/*
 * Gives the benchmarks a platform with no real window, sound or timing, and a game built on it.
 * The constructor writes the stage file into a fresh temporary folder, resets the process state,
 * installs the platform and runs Form_Load, in that order. The destructor detaches the platform
 * before it removes the folder.
 */
#include "bench_platform.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

#include "app/events.h"
#include "app/game_state.h"

namespace sofnar::bench {

int QuietPlatform::mciSendStringA(const std::string&, char* answer, int length) {
  if (answer != nullptr && length > 0) std::snprintf(answer, length, "playing");
  return 0;
}

void QuietPlatform::MessageBox(const std::string& text) {
  std::fprintf(stderr, "message box: %s\n", text.c_str());
}

double QuietPlatform::Rnd() {
  // A 64-bit linear congruential step; Randomize puts the seed back to 12345, so every run draws
  // the same sequence.
  seed_ = seed_ * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<double>(seed_ >> 11) / 9007199254740992.0;
}

BenchGame::BenchGame(const std::string& stageFile) {
  platform.dir = std::filesystem::temp_directory_path() /
                 ("sofnar-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(platform.dir);
  std::ofstream(platform.dir / "STAGE.STG", std::ios::binary) << stageFile;
  ResetProcessState();
  SetPlatform(&platform);
  Form_Load();
}

BenchGame::~BenchGame() {
  SetPlatform(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(platform.dir, ec);
}

bool BenchGame::TickUntil(const std::string& screen, const std::string& phase, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (game.screen == screen && (phase.empty() || game.phase == phase)) return true;
    Timer1_Timer();
  }
  return false;
}

}  // namespace sofnar::bench
