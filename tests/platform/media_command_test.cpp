/*
 * Tests ParseMediaCommand on the command strings the game sends to the music player, both accepted
 * and refused. The cases show these rules. Words are matched without regard to case and split on
 * runs of blanks or tabs. The alias must be bgm. An open path may be quoted, which lets it hold
 * blanks and the word alias. Success sets kMediaOk, while failure returns nothing, sets an error
 * code and gives a non-empty reason.
 */
#include "sound/media_command.h"

#include <gtest/gtest.h>

namespace sofnar {
namespace {

TEST(MediaCommandTest, ReadsTheGamesCommands) {
  struct Case {
    const char* text;
    MediaVerb verb;
    // Empty for every verb that takes no file.
    const char* path;
  } cases[] = {
      {"open \"/games/my alias dir/TITLE.MID\" alias bgm", MediaVerb::kOpen,
       "/games/my alias dir/TITLE.MID"},
      {"open /games/sofnar/SEL.MID alias bgm", MediaVerb::kOpen, "/games/sofnar/SEL.MID"},
      {"open \"alias\" alias bgm", MediaVerb::kOpen, "alias"},
      {"OPEN \"G.MID\" Alias BGM", MediaVerb::kOpen, "G.MID"},
      {"play bgm notify", MediaVerb::kPlay, ""},
      {"play bgm", MediaVerb::kPlay, ""},
      {"status bgm mode", MediaVerb::kStatusMode, ""},
      {"seek bgm to start", MediaVerb::kSeekToStart, ""},
      {"  stop\tbgm  ", MediaVerb::kStop, ""},
      {"close bgm", MediaVerb::kClose, ""},
      {"close bgm notify", MediaVerb::kClose, ""},
  };
  for (const Case& c : cases) {
    // Starts at a non-OK code so the check below proves the parser writes kMediaOk on success.
    MediaError code = kMediaCannotPlay;
    std::string reason;
    const auto command = ParseMediaCommand(c.text, code, reason);
    // A trailing notify is accepted after play and close, but the refusal cases show "play bgm
    // wait" is not.
    ASSERT_TRUE(command.has_value()) << c.text << ": " << reason;
    EXPECT_EQ(code, kMediaOk) << c.text;
    EXPECT_EQ(command->verb, c.verb) << c.text;
    EXPECT_EQ(command->path, c.path) << c.text;
  }
}

// A wrong alias gives kMediaUnknownAlias; any other malformed command gives kMediaBadCommand.
TEST(MediaCommandTest, RefusesWhatItDoesNotKnow) {
  struct Case {
    const char* text;
    MediaError code;
  } cases[] = {
      {"", kMediaBadCommand},
      {"pause bgm", kMediaBadCommand},
      {"play", kMediaBadCommand},
      {"play music", kMediaUnknownAlias},
      {"open x.mid alias music", kMediaUnknownAlias},
      {"status bgm", kMediaBadCommand},
      {"status bgm position", kMediaBadCommand},
      {"seek bgm to end", kMediaBadCommand},
      {"play bgm wait", kMediaBadCommand},
      {"stop bgm bgm", kMediaBadCommand},
      // A blank in an unquoted path splits it, so "alias" is not where it must be.
      {"open /my games/T.MID alias bgm", kMediaBadCommand},
      {"open \"/my games/T.MID alias bgm", kMediaBadCommand},
      {"open \"x\"y alias bgm", kMediaBadCommand},
      {"open x.mid \"alias\" bgm", kMediaBadCommand},
      {"open x.mid bgm", kMediaBadCommand},
  };
  for (const Case& c : cases) {
    // Starts at kMediaOk so the check below proves the parser writes the failure code.
    MediaError code = kMediaOk;
    std::string reason;
    EXPECT_FALSE(ParseMediaCommand(c.text, code, reason).has_value()) << c.text;
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_FALSE(reason.empty()) << c.text;
  }
}

}  // namespace
}  // namespace sofnar
