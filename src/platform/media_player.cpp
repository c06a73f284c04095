// PLACEHOLDER: a silent media player that refuses every command, so the game runs without music
// until the SDL2_mixer player replaces this file.
#include "platform/media_player.h"

namespace sofnar {

struct MediaPlayer::Impl {};

MediaPlayer::MediaPlayer() : impl_(std::make_unique<Impl>()) {}
MediaPlayer::~MediaPlayer() = default;

int MediaPlayer::SendString(const std::string&, char*, int) {
  return 1;
}

bool MediaPlayer::Execute(const std::string& command, std::string& error) {
  error = "no media device for \"" + command + "\"";
  return false;
}

void MediaPlayer::PlaySound(const std::string&) {}

}  // namespace sofnar
