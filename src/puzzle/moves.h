#pragma once

namespace sofnar {

// Each starts a move of the current piece in its direction, or changes nothing when the rules
// refuse it. The callers make sure phase is "CLICK".
void MoveUp();
void MoveDown();
void MoveLeft();
void MoveRight();

}  // namespace sofnar
