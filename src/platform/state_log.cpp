/*
 * Appends lines to the file SOFNAR_STATE_LOG names, one per input and one per change of screen,
 * phase or stage. The file is line-buffered, so each line lands at once. Without that file every
 * public method returns at once. Ticked counts ticks and compares the game's state with the last
 * state logged.
 */
#include "platform/state_log.h"

#include <cstdlib>

#include "app/game_state.h"

namespace sofnar {

StateLog::StateLog() {
  const char* path = std::getenv("SOFNAR_STATE_LOG");
  if (path != nullptr && *path != '\0') file_ = std::fopen(path, "w");
  if (file_ != nullptr) std::setvbuf(file_, nullptr, _IOLBF, 0);
}

StateLog::~StateLog() {
  if (file_ != nullptr) std::fclose(file_);
}

void StateLog::Input(const std::string& what) {
  if (file_ != nullptr) Line(what + " on " + game.screen);
}

void StateLog::Ticked() {
  if (file_ == nullptr) return;
  ++ticks_;
  if (game.screen == screen_ && game.phase == phase_ && game.stage == stage_) return;
  screen_ = game.screen;
  phase_ = game.phase;
  stage_ = game.stage;
  Line("screen " + screen_ + " phase " + (phase_.empty() ? "-" : phase_) + " stage " +
       std::to_string(stage_));
}

void StateLog::Line(const std::string& what) {
  std::fprintf(file_, "tick %ld: %s\n", ticks_, what.c_str());
}

}  // namespace sofnar
