#pragma once
// The program's few options: --help, --version and --scale N.
#include <string>
#include <vector>

namespace sofnar {

struct GameOptions {
  int scale = 1;  // the canvas shown this many times bigger, 1 to 4
};

constexpr int kMaxScale = 4;

struct CommandLine {
  bool run = true;  // false: print the texts and end with status
  int status = 0;
  std::string out;  // for stdout
  std::string err;  // for stderr (also a warning when the game runs)
  GameOptions options;
};

// args are the arguments after the program's name; scaleVariable is $SOFNAR_SCALE or null. An
// option on the command line wins over the variable.
CommandLine ParseCommandLine(const std::vector<std::string>& args, const char* scaleVariable);

}  // namespace sofnar
