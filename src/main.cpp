// Sofnar: steer the animals until every cell of the field is covered.
#include <cstdio>
#include <cstdlib>

#include "platform/command_line.h"
#include "platform/event_loop.h"

int main(int argc, char** argv) {
  const sofnar::CommandLine line = sofnar::ParseCommandLine(
      {argv + (argc > 0 ? 1 : 0), argv + argc}, std::getenv("SOFNAR_SCALE"));
  std::fputs(line.out.c_str(), stdout);
  std::fputs(line.err.c_str(), stderr);
  if (!line.run) return line.status;
  return sofnar::RunGame(line.options);
}
