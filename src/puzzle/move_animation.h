#pragma once

namespace sofnar {

// Draws the moving piece for this tick and lands it once it has covered its whole step.
void AnimateMove();
// The turn passes on: the clear test, then the next piece of the turn order.
void NextTurn();

}  // namespace sofnar
