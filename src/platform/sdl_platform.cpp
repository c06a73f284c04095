#include "platform/sdl_platform.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/events.h"

namespace sofnar {

void SdlPlatform::CloseWindow() {
  int cancel = 0;
  Form_Unload(cancel);
}

int SdlPlatform::mciSendStringA(const std::string& command, char* answer, int answerLength) {
  return media_.SendString(command, answer, answerLength);
}

void SdlPlatform::mciExecute(const std::string& command) {
  std::string error;
  if (!media_.Execute(command, error)) MessageBox("Media command \"" + command + "\": " + error);
}

void SdlPlatform::sndPlaySoundA(const std::string& path, unsigned /*flags*/) {
  media_.PlaySound(path);
}

void SdlPlatform::MessageBox(const std::string& text) {
  std::fprintf(stderr, "Sofnar: %s\n", text.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Sofnar", text.c_str(), window_.handle());
}

void SdlPlatform::Randomize() {
  random_.seed(static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

double SdlPlatform::Rnd() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_);
}

FileLocations LocateGameFiles() {
  char* base = SDL_GetBasePath();
  const std::string exeDir = base != nullptr ? base : ".";
  SDL_free(base);
  return LocateFiles(exeDir, SOFNAR_INSTALLED_DATA_DIR, std::getenv("XDG_DATA_HOME"), HomeFolder());
}

}  // namespace sofnar
