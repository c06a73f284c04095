#pragma once
// A quiet platform for timing the core: it answers like a machine whose music is playing and
// records nothing, so that no bookkeeping of a test double ends up in the figures.
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/platform.h"

namespace sofnar::bench {

class QuietPlatform : public Platform {
 public:
  void MaximizeWindow() override {}
  void RestoreWindow() override {}
  void CloseWindow() override {}
  void EndProgram() override {}
  int mciSendStringA(const std::string& command, char* answer, int length) override;
  void mciExecute(const std::string&) override {}
  void sndPlaySoundA(const std::string&, unsigned) override {}
  void MessageBox(const std::string& text) override;
  void Randomize() override { seed_ = 12345; }
  double Rnd() override;
  std::string DataDir() override { return dir.string(); }

  std::filesystem::path dir;

 private:
  std::uint64_t seed_ = 12345;
};

// A fresh process state over a quiet platform whose data directory holds the given stage file,
// with Form_Load run. Removes the directory when it goes.
class BenchGame {
 public:
  explicit BenchGame(const std::string& stageFile);
  ~BenchGame();
  // Ticks until the screen is `screen` (and, when given, phase is `phase`); false after too many.
  bool TickUntil(const std::string& screen, const std::string& phase = "", int limit = 200);
  QuietPlatform platform;
};

}  // namespace sofnar::bench
