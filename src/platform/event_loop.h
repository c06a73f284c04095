#pragma once

namespace sofnar {

// Opens the window, runs the game until it ends and returns the exit status.
int RunGame();

}  // namespace sofnar
