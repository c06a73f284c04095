#pragma once
// A platform for tests: it records what the game asks of it and answers from a script.
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/events.h"
#include "app/game_state.h"
#include "app/platform.h"

namespace sofnar::test {

class FakePlatform : public Platform {
 public:
  void MaximizeWindow() override { calls.push_back("maximize"); }
  void RestoreWindow() override { calls.push_back("restore"); }
  void CloseWindow() override {
    calls.push_back("close");
    int cancel = 0;
    Form_Unload(cancel);
  }
  void EndProgram() override { ended = true; }
  int mciSendStringA(const std::string& command, char* answer, int length) override {
    media.push_back("send " + command + (answer ? " [" + std::to_string(length) + "]" : ""));
    if (answer != nullptr && length > 0) {
      std::snprintf(answer, static_cast<std::size_t>(length), "%s", statusWord.c_str());
    }
    if (!sendResults.empty()) {
      const int r = sendResults.front();
      sendResults.pop_front();
      return r;
    }
    return 0;
  }
  void mciExecute(const std::string& command) override { media.push_back("exec " + command); }
  void sndPlaySoundA(const std::string& path, unsigned flags) override {
    sounds.push_back(path + " " + std::to_string(flags));
  }
  void MessageBox(const std::string& text) override { messages.push_back(text); }
  void Randomize() override { calls.push_back("randomize"); }
  double Rnd() override {
    if (randoms.empty()) return 0.0;
    const double r = randoms.front();
    randoms.pop_front();
    return r;
  }
  std::string DataDir() override { return appPath; }
  std::string SaveDir() override { return saveDir.empty() ? appPath : saveDir; }

  std::vector<std::string> calls, media, sounds, messages;
  std::deque<int> sendResults;  // answers of mciSendStringA, 0 once used up
  std::deque<double> randoms;   // answers of Rnd, 0 once used up
  std::string statusWord = "playing";
  std::string appPath = ".";
  std::string saveDir;  // beside the data files when empty
  bool ended = false;
};

// A clean process with the fake in place, data files in a fresh directory, and Form_Load run.
class GameFixture {
 public:
  GameFixture();
  ~GameFixture();
  // Writes a data file beside the "executable".
  void WriteDataFile(const std::string& name, const std::string& content);
  std::string ReadDataFile(const std::string& name) const;
  void Ticks(int n);
  FakePlatform fake;
  std::filesystem::path dir;
};

// Nine stages for tests: stage n is given by the caller or a plain default.
std::string StageFileOf(const std::vector<std::string>& items);

// Builds a field from ten rows of ten characters ('.' open, '#' covered, 'M' mouse, 'C'
// crocodile, 'B' bird, 'E' elephant anchors; the other cells of a piece written '#').
Grid FieldOf(const std::vector<std::string>& rows);

}  // namespace sofnar::test
