#pragma once
// SOFNAR_STATE_LOG=<file> writes a line for every change of screen, phase or stage and for every
// key or press with the screen it met, each flushed at once: for tests that want to know what the
// game took, and for bug reports. Off unless asked for.
#include <cstdio>
#include <string>

namespace sofnar {

class StateLog {
 public:
  StateLog();
  ~StateLog();
  StateLog(const StateLog&) = delete;
  StateLog& operator=(const StateLog&) = delete;

  // An input, as the game is about to take it.
  void Input(const std::string& what);
  // After a tick: a line when the screen, the phase or the stage changed.
  void Ticked();

 private:
  void Line(const std::string& what);

  std::FILE* file_ = nullptr;
  long ticks_ = 0;
  std::string screen_, phase_;
  int stage_ = -1;
};

}  // namespace sofnar
