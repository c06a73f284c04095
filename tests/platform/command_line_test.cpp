/*
 * Table test of ParseCommandLine over an argument list and the SOFNAR_SCALE value. It checks
 * whether to run, the exit status, the scale and how stdout and stderr begin. The table shows
 * these rules. An explicit --scale beats the variable. A bad variable only warns and the run goes
 * on, while a bad or unknown option stops with status 2 and usage text. Help and version stop with
 * status 0. Scales 0 and 5 are refused while 1 to 4 appear as accepted.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace sofnar {
namespace {

TEST(CommandLine, Table) {
  struct Case {
    std::vector<std::string> args;
    // nullptr means the variable is unset. An empty value behaves the same way, with no warning.
    const char* variable;  // SOFNAR_SCALE
    bool run;
    int status;
    int scale;
    const char* out;  // the start of stdout
    const char* err;  // the start of stderr
  } cases[] = {
      {{}, nullptr, true, 0, 1, "", ""},
      {{"--help"}, nullptr, false, 0, 1, "Usage: sofnar", ""},
      {{"-h"}, nullptr, false, 0, 1, "Usage: sofnar", ""},
      {{"--scale", "3", "--help"}, nullptr, false, 0, 3, "Usage: sofnar", ""},
      {{"--version"}, nullptr, false, 0, 1, "sofnar ", ""},
      {{"--scale", "2"}, nullptr, true, 0, 2, "", ""},
      {{"--scale=4"}, nullptr, true, 0, 4, "", ""},
      {{"--scale", "1"}, "3", true, 0, 1, "", ""},
      {{}, "3", true, 0, 3, "", ""},
      {{}, "", true, 0, 1, "", ""},
      {{}, "9", true, 0, 1, "", "sofnar: SOFNAR_SCALE ignored: the scale must be"},
      {{"--scale", "2"}, "x", true, 0, 2, "", ""},
      {{"--scale"}, nullptr, false, 2, 1, "", "sofnar: --scale needs a number\nUsage: sofnar"},
      {{"--scale", "0"}, nullptr, false, 2, 1, "", "sofnar: the scale must be a whole number"},
      {{"--scale", "5"}, nullptr, false, 2, 1, "", "sofnar: the scale must be a whole number"},
      {{"--scale", "2x"}, nullptr, false, 2, 1, "", "sofnar: the scale must be a whole number"},
      {{"--scale="}, nullptr, false, 2, 1, "", "sofnar: the scale must be a whole number"},
      {{"--scale", "-1"}, nullptr, false, 2, 1, "", "sofnar: the scale must be a whole number"},
      {{"--fullscreen"},
       nullptr,
       false,
       2,
       1,
       "",
       "sofnar: unknown option '--fullscreen'\nUsage: sofnar"},
      {{"STAGE.STG"}, nullptr, false, 2, 1, "", "sofnar: unknown option 'STAGE.STG'"},
  };
  for (const Case& c : cases) {
    std::string what;
    for (const std::string& a : c.args)
      what += a + " ";
    // Builds a readable label of the case for failure messages.
    what += c.variable != nullptr ? std::string("SOFNAR_SCALE=") + c.variable : "";
    const CommandLine line = ParseCommandLine(c.args, c.variable);
    EXPECT_EQ(line.run, c.run) << what;
    EXPECT_EQ(line.status, c.status) << what;
    // The scale is compared only when the parse says to run.
    if (line.run) {
      EXPECT_EQ(line.options.scale, c.scale) << what;
    }
    // rfind with position 0 is a starts-with test on the expected prefix.
    EXPECT_EQ(line.out.rfind(c.out, 0), 0u) << what << ": " << line.out;
    EXPECT_EQ(line.err.rfind(c.err, 0), 0u) << what << ": " << line.err;
    // An empty prefix would match any output, so an empty expectation demands a completely empty
    // stream.
    if (*c.out == '\0') {
      EXPECT_EQ(line.out, "") << what;
    }
    if (*c.err == '\0') {
      EXPECT_EQ(line.err, "") << what;
    }
  }
}

}  // namespace
}  // namespace sofnar
