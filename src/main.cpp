// Sofnar: steer the animals until every cell of the field is covered.
#include "platform/event_loop.h"

int main() {
  return sofnar::RunGame();
}
