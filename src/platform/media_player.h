#pragma once
// The background music and the click on SDL2_mixer, behind the game's string commands.
#include <memory>
#include <string>

#include "platform/file_locations.h"
#include "platform/music_worker.h"

namespace sofnar {

class MediaPlayer {
 public:
  // The General MIDI soundfont that Debian's timgm6mb-soundfont package installs.
  static constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  // Frames the device asks for at a time (46 ms): each is a wake-up of the audio thread, the
  // music's main cost once it is rendered, against how late a click may sound.
  static constexpr int kBufferFrames = 2048;

  // Audio starts on the first command that needs it; soundFont is the file the synth plays
  // MIDI with; rendered tunes are kept in cacheFolder (none when it is empty).
  explicit MediaPlayer(std::string soundFont = kSoundFont,
                       std::string cacheFolder = TuneCacheFolder());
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
  // What the music worker has done so far (all zero before the first open).
  MusicTally Tally() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sofnar
