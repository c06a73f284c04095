// The music commands the game sends, seen through the fake platform.
#include <gtest/gtest.h>

#include "app/events.h"
#include "app/game_state.h"
#include "fake_platform.h"
#include "sound/media_command.h"
#include "sound/music.h"

namespace sofnar {
namespace {

using Commands = std::vector<std::string>;

class MusicControlTest : public ::testing::Test {
 protected:
  std::string File(const std::string& name) const { return fixture.dir.string() + "/" + name; }
  std::string Open(const std::string& name) const {
    return "send open \"" + File(name) + "\" alias bgm";
  }
  // Music that was started successfully, with the fake's log cleared.
  void Playing(const std::string& name) {
    fixture.fake.sendResults.clear();
    ChangeMusic(name);
    ASSERT_TRUE(game.musicOpen);
    fixture.fake.media.clear();
  }
  test::GameFixture fixture;
  test::FakePlatform& fake = fixture.fake;
};

TEST_F(MusicControlTest, ChangeMusicClosesTheOldPieceThenOpensAndStartsTheNew) {
  struct Case {
    const char* what;
    bool playingBefore;
    std::deque<int> sendResults;  // open, play
    Commands expected;            // "%O" is the open of GAME.MID
    bool openAfter;
  } cases[] = {
      {"first music", false, {}, {"%O", "send play bgm notify"}, true},
      {"a change",
       true,
       {},
       {"exec stop bgm", "exec close bgm", "%O", "send play bgm notify"},
       true},
      // No message and no start: the screen stays silent until the next change.
      {"the open fails", true, {1}, {"exec stop bgm", "exec close bgm", "%O"}, false},
      {"the start fails", false, {0, 1}, {"%O", "send play bgm notify", "exec close bgm"}, false},
  };
  for (const Case& c : cases) {
    if (c.playingBefore) {
      Playing("SEL.MID");
    } else {
      game.musicOpen = false;
      fake.media.clear();
    }
    fake.sendResults = c.sendResults;
    ChangeMusic("GAME.MID");
    Commands expected = c.expected;
    for (std::string& e : expected)
      if (e == "%O") e = Open("GAME.MID");
    EXPECT_EQ(fake.media, expected) << c.what;
    EXPECT_EQ(game.musicOpen, c.openAfter) << c.what;
    EXPECT_EQ(game.musicFile, File("GAME.MID")) << c.what;
    EXPECT_TRUE(fake.messages.empty()) << c.what;
  }
}

TEST_F(MusicControlTest, ATickStartsThePieceAgainOnlyWhenItIsNotPlaying) {
  const Commands poll = {"send status bgm mode [80]"};
  const Commands restart = {"send status bgm mode [80]", "exec seek bgm to start",
                            "exec play bgm notify"};
  struct Case {
    const char* word;
    int result;
    Commands expected;
  } cases[] = {
      {"playing", 0, poll},    {"playing2", 0, poll},  // only the first seven characters are read
      {"stopped", 0, restart}, {"paused", 0, restart}, {"playin", 0, restart},
      {"", 0, restart},        {"stopped", 1, poll},  // a failed poll does nothing this tick
  };
  for (const Case& c : cases) {
    Playing("TITLE.MID");
    fake.statusWord = c.word;
    fake.sendResults = {c.result};
    MusicControl(2);
    EXPECT_EQ(fake.media, c.expected) << '"' << c.word << "\" " << c.result;
    EXPECT_TRUE(game.musicOpen);
  }
}

TEST_F(MusicControlTest, NothingIsSentWhileNoMusicIsOpen) {
  // Before the first change, as during the first fade-in.
  for (int mode : {0, 1, 2, 3})
    MusicControl(mode);
  int cancel = 0;
  Form_Unload(cancel);
  EXPECT_TRUE(fake.media.empty());
  EXPECT_TRUE(fake.ended);

  // After a failed open: no poll, no stop.
  fake.sendResults = {1};
  ChangeMusic("TITLE.MID");
  fake.media.clear();
  MusicControl(2);
  MusicControl(1);
  EXPECT_TRUE(fake.media.empty());
}

TEST_F(MusicControlTest, UnloadStopsAndClosesTheMusic) {
  Playing("GAME.MID");
  int cancel = 0;
  Form_Unload(cancel);
  EXPECT_EQ(fake.media, (Commands{"exec stop bgm", "exec close bgm"}));
  EXPECT_FALSE(game.musicOpen);
  EXPECT_TRUE(fake.ended);
}

TEST_F(MusicControlTest, APathWithABlankAndTheWordAliasStaysOnePath) {
  fake.appPath = fixture.dir.string() + "/my alias games";
  ChangeMusic("TITLE.MID");
  ASSERT_FALSE(fake.media.empty());
  const std::string sent = fake.media.front().substr(std::string("send ").size());
  EXPECT_EQ(sent, "open \"" + fake.appPath + "/TITLE.MID\" alias bgm");

  // The player reads the same path back out of the command.
  MediaError code = kMediaBadCommand;
  std::string reason;
  const auto command = ParseMediaCommand(sent, code, reason);
  ASSERT_TRUE(command.has_value()) << reason;
  EXPECT_EQ(command->path, fake.appPath + "/TITLE.MID");
}

TEST_F(MusicControlTest, TheClickIsStartedWithoutWaitingOrDefaultSound) {
  PlayClick();
  EXPECT_EQ(fake.sounds, (Commands{File("CLICK.WAV") + " 3"}));
}

}  // namespace
}  // namespace sofnar
