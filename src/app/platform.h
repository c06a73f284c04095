#pragma once
// What the game needs from the machine it runs on. The real implementation sits on SDL2; tests
// use a fake that records what the game asked for.
#include <string>

namespace sofnar {

class Platform {
 public:
  virtual ~Platform() = default;

  // The window.
  virtual void MaximizeWindow() = 0;
  virtual void RestoreWindow() = 0;
  // Closes the window; closing runs Form_Unload, which ends the program.
  virtual void CloseWindow() = 0;
  // Ends the program: no further tick or command runs.
  virtual void EndProgram() = 0;

  // The string-command media interface for the background music (alias bgm). Returns 0 when the
  // command succeeded; for "status" the device's mode word is written into answer.
  virtual int mciSendStringA(const std::string& command, char* answer, int answerLength) = 0;
  // Carries the command out; a failure is reported to the player in a message box.
  virtual void mciExecute(const std::string& command) = 0;
  // Starts a sound file and returns at once.
  virtual void sndPlaySoundA(const std::string& path, unsigned flags) = 0;

  // A message the player must see; returns when the player has closed it.
  virtual void MessageBox(const std::string& text) = 0;

  // The uniform random source in [0, 1).
  virtual void Randomize() = 0;
  virtual double Rnd() = 0;

  // The folder of the data files (the stages, the music, the click), without a trailing separator.
  virtual std::string DataDir() = 0;
  // The folder of the save, without a trailing separator; it may not exist before the first save.
  // Beside the data files unless the machine keeps the player's files elsewhere.
  virtual std::string SaveDir() { return DataDir(); }
};

constexpr unsigned SND_ASYNC = 0x0001;
constexpr unsigned SND_NODEFAULT = 0x0002;

void SetPlatform(Platform* platform);
Platform& platform();

// The full path of a data file.
std::string DataPath(const std::string& name);
// The full path of the save, STAGE.SAV.
std::string SavePath();

}  // namespace sofnar
