// The media layer played for real on SDL's dummy audio device: what it answers, and what it
// sends to the mixer.
#include "platform/media_player.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

namespace sofnar {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr double kPieceSeconds = 0.3;
// The player times a piece by the frames the mixer has produced, and the mixer works a buffer or
// two ahead of the wall clock the test reads.
constexpr double kMixerAhead = 0.1;

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// One short loud piano note, then a rest to the end-of-track at 0.3 s (120 bpm, 480 ticks a
// quarter: 288 ticks).
std::vector<std::uint8_t> ShortPiece() {
  const std::vector<std::uint8_t> track = {0x00, 0x90, 60,   120,  // note on at once
                                           0x48, 0x80, 60,   0,    // note off after 72 ticks
                                           0x81, 0x58, 0xFF, 0x2F, 0x00};  // end 216 ticks later
  std::vector<std::uint8_t> out = {
      'M', 'T',  'h',  'd', 0,   0,   0,   6, 0, 0, 0,
      1,   0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(track.size())};
  for (const std::uint8_t b : track)
    out.push_back(b);
  return out;
}

// A second-long tone: long enough to be still sounding when PlaySound has returned.
std::vector<std::uint8_t> OneSecondWave() {
  const std::uint32_t rate = 22050, samples = rate, data = samples * 2;
  std::vector<std::uint8_t> out;
  auto put = [&out](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
      out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  put(36 + data, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put(data, 4);
  for (std::uint32_t i = 0; i < samples; ++i)
    put(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))), 2);
  return out;
}

// How loud the mixer's output is while a window is open: a music that does not start at its top
// is heard as the silence after the note.
struct Loudness {
  std::atomic<int> window{0};
  std::atomic<std::uint64_t> sum[4] = {0, 0, 0, 0};
  static void Mixed(void* self, Uint8* stream, int len) {
    auto& me = *static_cast<Loudness*>(self);
    const int w = me.window.load();
    if (w == 0) return;
    const auto* s = reinterpret_cast<const Sint16*>(stream);
    std::uint64_t total = 0;
    for (int i = 0; i < len / 2; ++i)
      total += static_cast<std::uint64_t>(std::abs(s[i]));
    me.sum[w] += total;
  }
};

class MediaPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(MediaPlayer::kSoundFont)) GTEST_SKIP() << "no soundfont";
    static std::mt19937_64 names(std::random_device{}());
    dir = fs::temp_directory_path() / ("sofnar-media-" + std::to_string(names()));
    // A blank and the word alias in the directory must not change what the open means.
    piece = dir / "music alias dir" / "short piece.mid";
    WriteFile(piece, ShortPiece());
  }
  void TearDown() override {
    if (Mix_QuerySpec(nullptr, nullptr, nullptr)) Mix_SetPostMix(nullptr, nullptr);
    player.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  static std::string OpenOf(const fs::path& p) { return "open \"" + p.string() + "\" alias bgm"; }
  int Send(const std::string& command) { return player->SendString(command, nullptr, 0); }
  std::string Status() {
    char answer[80] = "unset";
    EXPECT_EQ(player->SendString("status bgm mode", answer, 80), 0);
    return answer;
  }
  // Seconds from start until the player reports the piece over; polled finer than a tick.
  double SecondsUntilStopped(Clock::time_point start) {
    while (Clock::now() - start < std::chrono::seconds(5)) {
      if (Status() != "playing") break;
      std::this_thread::sleep_for(milliseconds(5));
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
  void Listen() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&frequency, &format, &channels));
    ASSERT_EQ(format, AUDIO_S16SYS);
    Mix_SetPostMix(&Loudness::Mixed, &loudness);
  }
  // Plays and measures the first 120 ms in the given window.
  Clock::time_point PlayAndHear(int window) {
    loudness.window = window;
    const auto start = Clock::now();
    EXPECT_EQ(Send("play bgm notify"), 0);
    EXPECT_EQ(Status(), "playing");
    std::this_thread::sleep_for(milliseconds(120));
    loudness.window = 0;
    return start;
  }

  std::unique_ptr<MediaPlayer> player = std::make_unique<MediaPlayer>();
  Loudness loudness;
  fs::path dir, piece;
};

TEST_F(MediaPlayerTest, ReportsTheEndOfThePieceAndStartsItAgainFromTheTop) {
  ASSERT_EQ(Send(OpenOf(piece)), 0);
  EXPECT_EQ(Status(), "stopped");
  Listen();

  // The synth alone would keep saying "playing" for some three seconds after the end.
  const double first = SecondsUntilStopped(PlayAndHear(1));
  EXPECT_GE(first, kPieceSeconds - kMixerAhead);
  EXPECT_LT(first, 1.5);

  ASSERT_EQ(Send("seek bgm to start"), 0);
  EXPECT_EQ(Status(), "stopped");
  const double second = SecondsUntilStopped(PlayAndHear(2));
  EXPECT_GE(second, kPieceSeconds - kMixerAhead);
  EXPECT_LT(second, 1.5);

  // Rewound in the middle, where a synth merely halted and played again would go on with the
  // rest: the note must sound at once.
  ASSERT_EQ(Send("seek bgm to start"), 0);
  ASSERT_EQ(Send("play bgm notify"), 0);
  std::this_thread::sleep_for(milliseconds(150));
  ASSERT_EQ(Send("seek bgm to start"), 0);
  PlayAndHear(3);

  EXPECT_GT(loudness.sum[1], 0u);
  for (int pass : {2, 3})
    EXPECT_GT(loudness.sum[pass], loudness.sum[1] / 2) << "no note at the top in pass " << pass;
  EXPECT_EQ(Send("close bgm"), 0);
}

TEST_F(MediaPlayerTest, StoppedTimeDoesNotCountAsPlayed) {
  ASSERT_EQ(Send(OpenOf(piece)), 0);
  const auto before = Clock::now();
  ASSERT_EQ(Send("play bgm notify"), 0);
  std::this_thread::sleep_for(milliseconds(100));
  ASSERT_EQ(Send("stop bgm"), 0);
  const double played = std::chrono::duration<double>(Clock::now() - before).count();
  EXPECT_EQ(Status(), "stopped");

  std::this_thread::sleep_for(milliseconds(400));  // longer than the whole piece
  const auto resumed = Clock::now();
  ASSERT_EQ(Send("play bgm notify"), 0);
  EXPECT_EQ(Status(), "playing");
  EXPECT_GE(SecondsUntilStopped(resumed), kPieceSeconds - played - kMixerAhead);
}

TEST_F(MediaPlayerTest, ANewPieceAfterCloseIsHeard) {
  const fs::path next = dir / "next.mid";
  WriteFile(next, ShortPiece());
  ASSERT_EQ(Send(OpenOf(piece)), 0);
  ASSERT_EQ(Send("play bgm notify"), 0);
  ASSERT_EQ(Send("stop bgm"), 0);
  ASSERT_EQ(Send("close bgm"), 0);

  ASSERT_EQ(Send(OpenOf(next)), 0);
  Listen();
  PlayAndHear(1);
  EXPECT_GT(loudness.sum[1], 0u) << "the mixer stayed paused from the stop before the close";
}

TEST_F(MediaPlayerTest, RefusesCommandsItCannotCarryOut) {
  const fs::path notMidi = dir / "not midi.mid";
  WriteFile(notMidi, {'h', 'e', 'l', 'l', 'o'});
  const char* whenClosed[] = {"play bgm notify", "status bgm mode", "seek bgm to start",
                              "stop bgm",        "close bgm",       "pause bgm"};
  for (const char* command : whenClosed) {
    std::string reason;
    EXPECT_NE(Send(command), 0) << command;
    EXPECT_FALSE(player->Execute(command, reason)) << command;
    EXPECT_FALSE(reason.empty()) << command;
  }
  EXPECT_NE(Send(OpenOf(dir / "missing.mid")), 0);
  EXPECT_NE(Send(OpenOf(notMidi)), 0);
  EXPECT_NE(Send("status bgm mode"), 0) << "a failed open leaves nothing open";

  ASSERT_EQ(Send(OpenOf(piece)), 0);
  const std::string whenOpen[] = {"play music", "status music mode", OpenOf(piece)};
  for (const std::string& command : whenOpen)
    EXPECT_NE(Send(command), 0) << command;

  ASSERT_EQ(Send("play bgm notify"), 0) << "the open piece is still there";
  char small[4] = "xxx";
  EXPECT_NE(player->SendString("status bgm mode", small, 4), 0);
  EXPECT_STREQ(small, "pla");
  EXPECT_EQ(Status(), "playing");
  std::string reason = "unset";
  EXPECT_TRUE(player->Execute("close bgm", reason));
}

TEST_F(MediaPlayerTest, ClickPlaysAtOnceAndANewOneReplacesIt) {
  const fs::path click = dir / "sound dir" / "CLICK.WAV";
  WriteFile(click, OneSecondWave());
  player->PlaySound(click.string());
  ASSERT_TRUE(Mix_QuerySpec(nullptr, nullptr, nullptr));
  EXPECT_EQ(Mix_Playing(-1), 1) << "PlaySound waited for its sound to end";

  fs::remove(click);  // loaded once, played from memory
  player->PlaySound(click.string());
  player->PlaySound((dir / "no such.wav").string());
  EXPECT_EQ(Mix_Playing(-1), 1) << "two sounds at once, or the kept one was lost";
}

TEST(MediaPlayerSilentTest, WithoutSoundfontMusicFailsQuietlyAndTheClickStillPlays) {
  const fs::path dir = fs::temp_directory_path() / "sofnar-media-nofont";
  const fs::path piece = dir / "p.mid", click = dir / "c.wav";
  WriteFile(piece, ShortPiece());
  WriteFile(click, OneSecondWave());
  {
    MediaPlayer player((dir / "none.sf2").string());
    ::testing::internal::CaptureStderr();
    const std::string open = "open \"" + piece.string() + "\" alias bgm";
    EXPECT_NE(player.SendString(open, nullptr, 0), 0);
    EXPECT_NE(player.SendString(open, nullptr, 0), 0);
    EXPECT_NE(player.SendString("play bgm notify", nullptr, 0), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;

    player.PlaySound(click.string());
    EXPECT_EQ(Mix_Playing(-1), 1);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sofnar
