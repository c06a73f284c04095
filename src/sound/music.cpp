#include "sound/music.h"

#include <cstring>

#include "app/game_state.h"
#include "app/platform.h"

namespace sofnar {

namespace {

// The path goes in double quotes so that a blank or the word "alias" in the executable's
// directory cannot change what the command means.
std::string OpenCommand() {
  return "open \"" + game.musicFile + "\" alias bgm";
}

void OpenAndStart() {
  game.musicOpen = false;
  if (platform().mciSendStringA(OpenCommand(), nullptr, 0) != 0) return;
  if (platform().mciSendStringA("play bgm notify", nullptr, 0) == 0) {
    game.musicOpen = true;
    return;
  }
  platform().mciExecute("close bgm");
}

void StopAndClose() {
  if (!game.musicOpen) return;
  platform().mciExecute("stop bgm");
  platform().mciExecute("close bgm");
  game.musicOpen = false;
}

// No notification ever arrives, so the looping rests on this poll alone.
void KeepLooping() {
  if (!game.musicOpen) return;
  char answer[80] = {};
  if (platform().mciSendStringA("status bgm mode", answer, 80) != 0) return;
  if (std::strncmp(answer, "playing", 7) != 0) {
    platform().mciExecute("seek bgm to start");
    platform().mciExecute("play bgm notify");
  }
}

}  // namespace

void MusicControl(int mode) {
  if (game.musicFile.empty()) return;
  switch (mode) {
    case 0:
      OpenAndStart();
      break;
    case 1:
      StopAndClose();
      break;
    case 2:
      KeepLooping();
      break;
    default:
      break;
  }
}

void ChangeMusic(const std::string& name) {
  game.musicFile = DataPath(name);
  MusicControl(1);
  MusicControl(0);
}

void PlayClick() {
  platform().sndPlaySoundA(DataPath("CLICK.WAV"), SND_ASYNC | SND_NODEFAULT);
}

}  // namespace sofnar
