#pragma once
#include "platform/command_line.h"

namespace sofnar {

// Opens the window, runs the game until it ends and returns the exit status.
int RunGame(const GameOptions& options);

}  // namespace sofnar
