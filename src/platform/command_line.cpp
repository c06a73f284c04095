/*
 * Turns the arguments and the SOFNAR_SCALE value into a CommandLine. The variable is read first,
 * then each argument in order. The first help, version or faulty argument stops the parse with its
 * own text and status. A stop with status 0 puts its text on stdout and any other status puts it
 * on stderr; a faulty argument ends with status 2 followed by the usage.
 */
#include "platform/command_line.h"

#include <charconv>
#include <optional>

namespace sofnar {

namespace {

const char kUsage[] =
    "Usage: sofnar [--scale N]\n"
    "Steer mice, crocodiles, birds and elephants until every cell of the field is covered.\n"
    "\n"
    "  --scale N   show the game N times bigger, N from 1 to 4 (also SOFNAR_SCALE=N)\n"
    "  --help      show this help and end\n"
    "  --version   show the version and end\n"
    "\n"
    "The stages, music and save stand beside the program when STAGE.STG is there; otherwise\n"
    "the save is $XDG_DATA_HOME/sofnar/STAGE.SAV (~/.local/share/sofnar/STAGE.SAV).\n";

// The whole text must be digits within 1 to kMaxScale: "2x" stops parsing at the x and is refused,
// as are "0", "5" and an empty value.
std::optional<int> ScaleOf(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty() || value < 1 || value > kMaxScale) {
    return std::nullopt;
  }
  return value;
}

CommandLine Stop(int status, std::string text) {
  CommandLine line;
  line.run = false;
  line.status = status;
  (status == 0 ? line.out : line.err) = std::move(text);
  return line;
}

CommandLine Misuse(const std::string& fault) {
  return Stop(2, "sofnar: " + fault + "\n" + kUsage);
}

std::string BadScale(const std::string& value) {
  return "the scale must be a whole number from 1 to " + std::to_string(kMaxScale) + ", not '" +
         value + "'";
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, const char* scaleVariable) {
  CommandLine line;
  // The variable is a standing wish, so a bad value is only a warning.
  if (scaleVariable != nullptr && *scaleVariable != '\0') {
    if (const auto scale = ScaleOf(scaleVariable)) {
      line.options.scale = *scale;
    } else {
      line.err = "sofnar: SOFNAR_SCALE ignored: " + BadScale(scaleVariable) + "\n";
    }
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Arguments are checked in order, so "--scale 9 --help" fails on the 9, while "--help --scale
    // 9" shows the help.
    if (arg == "--help" || arg == "-h") return Stop(0, kUsage);
    if (arg == "--version") return Stop(0, "sofnar " SOFNAR_VERSION "\n");
    std::optional<std::string> value;
    if (arg == "--scale") {
      // Refused only when --scale is the last argument; otherwise the next argument is taken as
      // its value whatever it is, even another option.
      if (i + 1 == args.size()) return Misuse("--scale needs a number");
      value = args[++i];
    } else if (arg.rfind("--scale=", 0) == 0) {
      // Eight is the length of "--scale=", so "--scale=3" gives "3", and "--scale=" gives an empty
      // value, which ScaleOf refuses.
      value = arg.substr(8);
    } else {
      return Misuse("unknown option '" + arg + "'");
    }
    const auto scale = ScaleOf(*value);
    if (!scale) return Misuse(BadScale(*value));
    line.options.scale = *scale;
    line.err.clear();  // the option overrides the variable, good or bad
  }
  return line;
}

}  // namespace sofnar
