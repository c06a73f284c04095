#pragma once
#include <random>
#include <utility>

#include "app/platform.h"
#include "gfx/message_panel.h"
#include "platform/file_locations.h"
#include "platform/media_player.h"
#include "platform/window.h"

namespace sofnar {

// The game's machine on SDL2: its window, its media player, message boxes (or the game's own panel
// where the desktop cannot show one) and the clock.
class SdlPlatform final : public Platform {
 public:
  SdlPlatform(Window& window, FileLocations files) : window_(window), files_(std::move(files)) {}

  void MaximizeWindow() override { window_.Maximize(); }
  void RestoreWindow() override { window_.Restore(); }
  void CloseWindow() override;
  void EndProgram() override { ended_ = true; }
  int mciSendStringA(const std::string& command, char* answer, int answerLength) override;
  void mciExecute(const std::string& command) override;
  void sndPlaySoundA(const std::string& path, unsigned flags) override;
  void MessageBox(const std::string& text) override;
  void Randomize() override;
  double Rnd() override;
  std::string DataDir() override { return files_.dataDir; }
  std::string SaveDir() override { return files_.saveDir; }

  bool ended() const { return ended_; }

 private:
  // The next event that concerns the message panel; the game sees none of them, and the
  // others are dropped.
  PanelEvent NextPanelEvent();

  Window& window_;
  FileLocations files_;
  MediaPlayer media_;
  std::mt19937_64 random_;
  bool ended_ = false;
};

// The files of this copy of the game, from the executable's folder and the environment.
FileLocations LocateGameFiles();

}  // namespace sofnar
