#pragma once
// The background music and the click on SDL2_mixer, behind the game's string commands.
#include <memory>
#include <string>

namespace sofnar {

class MediaPlayer {
 public:
  MediaPlayer();
  ~MediaPlayer();
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;

  // Carries out one command for the alias bgm; 0 on success, nonzero on failure. For
  // "status bgm mode" the mode word is written into answer.
  int SendString(const std::string& command, char* answer, int answerLength);
  // The same, with the reason of a failure for the player's message box.
  bool Execute(const std::string& command, std::string& error);
  // Starts the sound file and returns at once; a new sound replaces one still playing.
  void PlaySound(const std::string& path);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sofnar
