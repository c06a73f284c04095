// The media layer played for real on SDL's dummy audio device: what it answers, and what it
// sends to the mixer.
#include "platform/media_player.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "platform/synth_renderer.h"
#include "platform/tune_cache.h"
#include "sound/midi_length.h"

namespace sofnar {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The player times a piece by the frames the mixer has produced, and the mixer works a buffer or
// two ahead of the wall clock the test reads.
constexpr double kMixerAhead = 0.1;

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// One short loud piano note, then a rest to the end-of-track `seconds` after its start (120 bpm,
// 480 ticks a quarter: 960 ticks a second). The rest is written in two bytes.
std::vector<std::uint8_t> Piece(double seconds) {
  const auto rest = static_cast<std::uint32_t>(std::lround(seconds * 960)) - 72;
  const std::vector<std::uint8_t> track = {0x00,
                                           0x90,
                                           60,
                                           120,  // note on at once
                                           0x48,
                                           0x80,
                                           60,
                                           0,  // note off after 72 ticks
                                           static_cast<std::uint8_t>(0x80 | rest >> 7),
                                           static_cast<std::uint8_t>(rest & 0x7F),
                                           0xFF,
                                           0x2F,
                                           0x00};  // the end after the rest
  std::vector<std::uint8_t> out = {
      'M', 'T',  'h',  'd', 0,   0,   0,   6, 0, 0, 0,
      1,   0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(track.size())};
  for (const std::uint8_t b : track)
    out.push_back(b);
  return out;
}

// 0.3 s: 288 ticks, the rest 216 of them.
std::vector<std::uint8_t> ShortPiece() {
  return Piece(0.3);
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

// Everything the mixer puts out while a test runs (no click plays in these): 16-bit stereo at
// 44100 Hz, kept frame for frame for a minute (a slow render under load is recorded as silence).
struct Recorder {
  std::vector<std::int16_t> samples = std::vector<std::int16_t>(2 * 44100 * 60);
  std::atomic<std::size_t> frames{0};
  static void Mixed(void* self, Uint8* stream, int len) {
    auto& me = *static_cast<Recorder*>(self);
    const std::size_t at = me.frames.load();
    const std::size_t n = std::min(static_cast<std::size_t>(len) / 4, me.samples.size() / 2 - at);
    std::memcpy(me.samples.data() + 2 * at, stream, 4 * n);
    me.frames.store(at + n);
  }
  // The left channel from frame `from` on.
  std::vector<int> Left(std::size_t from = 0) const {
    std::vector<int> out;
    for (std::size_t i = from; i < frames.load(); ++i)
      out.push_back(samples[2 * i]);
    return out;
  }
  std::size_t FirstSound() const {
    for (std::size_t i = 0; i < frames.load(); ++i)
      if (samples[2 * i] != 0 || samples[2 * i + 1] != 0) return i;
    return frames.load();
  }
};

int SharpestStep(const std::vector<int>& s, std::size_t from, std::size_t to) {
  int most = 0;
  for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(to, s.size()); ++i)
    most = std::max(most, std::abs(s[i] - s[i - 1]));
  return most;
}

class MediaPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(MediaPlayer::kSoundFont)) GTEST_SKIP() << "no soundfont";
    static std::mt19937_64 names(std::random_device{}());
    dir = fs::temp_directory_path() / ("sofnar-media-" + std::to_string(names()));
    // A blank and the word alias in the directory must not change what the open means.
    piece = dir / "music alias dir" / "short piece.mid";
    WriteFile(piece, ShortPiece());
    cache = dir / "cache";
    player = std::make_unique<MediaPlayer>(MediaPlayer::kSoundFont, cache.string());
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
  void Record() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&frequency, &format, &channels));
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(frequency, 44100);
    ASSERT_EQ(channels, 2);
    Mix_SetPostMix(&Recorder::Mixed, &recorder);
  }
  // Plays and waits until the piece is heard: the worker renders it first.
  void PlayUntilHeard() {
    ASSERT_EQ(Send("play bgm notify"), 0);
    const auto start = Clock::now();
    while (recorder.FirstSound() == recorder.frames && Clock::now() - start < kPatience)
      std::this_thread::sleep_for(milliseconds(5));
    ASSERT_LT(recorder.FirstSound(), recorder.frames.load()) << "nothing was heard";
  }
  // Waits until the mixer has put out frame `frame`: the audio thread, not the wall clock, says
  // how far the music has played, and on a busy machine it falls behind.
  void WaitForFrame(std::size_t frame) {
    const auto start = Clock::now();
    while (recorder.frames < frame && Clock::now() - start < kPatience)
      std::this_thread::sleep_for(milliseconds(5));
    ASSERT_GE(recorder.frames.load(), frame) << "the mixer stalled";
  }
  // The game's poll: every 50 ms, and a seek and a play on "stopped", until the mixer has put
  // out frame `until`. Returns the restarts.
  int PollLikeTheGame(std::size_t until) {
    int restarts = 0;
    for (const auto start = Clock::now(); recorder.frames < until;) {
      if (Clock::now() - start > 3 * kPatience) {
        ADD_FAILURE() << "the mixer stalled";
        break;
      }
      std::this_thread::sleep_for(milliseconds(50));
      if (Status() == "playing") continue;
      EXPECT_EQ(Send("seek bgm to start"), 0);
      EXPECT_EQ(Send("play bgm notify"), 0);
      ++restarts;
    }
    return restarts;
  }

  // How long a wait for the worker or the mixer may take on a busy machine before it fails.
  static constexpr auto kPatience = std::chrono::seconds(20);
  // Waits until the worker's tally says so.
  template <typename Done>
  void WaitForTally(Done done) {
    const auto start = Clock::now();
    while (!done(player->Tally()) && Clock::now() - start < 3 * kPatience)
      std::this_thread::sleep_for(milliseconds(5));
    ASSERT_TRUE(done(player->Tally())) << "the worker never got there";
  }

  std::unique_ptr<MediaPlayer> player;
  Recorder recorder;
  fs::path dir, piece, cache;
};

TEST_F(MediaPlayerTest, EachPassBeginsOnTheFrameThePieceEndsAndTheRingOutSoundsOn) {
  ASSERT_EQ(Send(OpenOf(piece)), 0);
  EXPECT_EQ(Status(), "stopped");
  Record();
  PlayUntilHeard();
  // 0.3 s a pass. The poll finds each end and restarts once a pass, 1 to 50 ms after it.
  constexpr std::size_t kPass = 13230;
  const std::size_t first = recorder.FirstSound();
  // "playing" until the mixer has put out the whole pass (a busy machine may hold the test up
  // that long), with a buffer in flight.
  if (Status() != "playing") {
    EXPECT_GE(recorder.frames + MediaPlayer::kBufferFrames, first + kPass) << "ended early";
  }
  const int restarts = PollLikeTheGame(first + 44100 * 9 / 2);
  const std::size_t closed = recorder.frames;  // the mixer may run a little ahead of this
  ASSERT_EQ(Send("close bgm"), 0);

  const auto left = recorder.Left(first);
  const int passes = static_cast<int>((closed - first) / kPass);
  EXPECT_GE(restarts, passes / 2);  // a poll held up past two ends restarts once for both
  EXPECT_LE(restarts, passes);

  // Every pass adds the same samples on the same frames, and each one's ring-out sounds on
  // under the passes after it until it has died away (about 2.5 s): once it has, the output
  // repeats frame for frame. A restart a frame early or late would break that.
  const std::size_t settled = 3 * 44100, end = closed - first - 4096;
  ASSERT_GT(end, settled + 22050) << "recorded too little";
  for (std::size_t i = settled; i < end; ++i)
    ASSERT_EQ(left[i], left[i - kPass]) << "frame " << i << " of the recording";
  // At the first restart the first pass still rings: the second pass is not the first again.
  int differ = 0;
  for (std::size_t i = 0; i < 1000; ++i)
    differ += left[kPass + i] != left[i];
  EXPECT_GT(differ, 900) << "the ring-out was cut off at the restart";
}

TEST_F(MediaPlayerTest, ASeekInTheMiddleStartsThePieceFromItsFirstFrame) {
  // Five seconds a pass: however long the test is held up, the seek comes before the end.
  const fs::path longer = dir / "five seconds.mid";
  WriteFile(longer, Piece(5));
  ASSERT_EQ(Send(OpenOf(longer)), 0);
  Record();
  PlayUntilHeard();
  WaitForFrame(recorder.FirstSound() + 44100 * 15 / 100);  // the note is over, its pass is not
  ASSERT_EQ(Status(), "playing");
  const std::size_t before = recorder.frames;
  ASSERT_EQ(Send("seek bgm to start"), 0);
  EXPECT_EQ(Status(), "stopped");
  ASSERT_EQ(Send("play bgm notify"), 0);
  WaitForFrame(recorder.frames + 44100 * 12 / 100);
  ASSERT_EQ(Send("close bgm"), 0);

  // The opening note sounds again, as loud as at first.
  const auto left = recorder.Left();
  const std::size_t first = recorder.FirstSound();
  auto loudness = [&left](std::size_t from) {
    double sum = 0;
    for (std::size_t i = from; i < from + 2000 && i < left.size(); ++i)
      sum += std::abs(left[i]);
    return sum;
  };
  double again = 0;
  for (std::size_t at = before; at + 2000 < left.size(); at += 100)
    again = std::max(again, loudness(at));
  EXPECT_GT(again, 0.8 * loudness(first));
}

TEST_F(MediaPlayerTest, StopAndCloseFadeOutInsteadOfCuttingTheMusic) {
  for (const char* how : {"stop bgm", "close bgm"}) {
    SCOPED_TRACE(how);
    recorder.frames = 0;
    ASSERT_EQ(Send(OpenOf(piece)), 0);
    Record();
    PlayUntilHeard();
    WaitForFrame(recorder.FirstSound() + 44100 * 3 / 100);  // in the loud attack of the note
    const std::size_t heard = recorder.frames;
    ASSERT_EQ(Send(how), 0);
    // Silent within the fade (10 ms) and the buffer the mixer had ready after the stop.
    const std::size_t quiet = recorder.frames + 2 * MediaPlayer::kBufferFrames + 441;
    WaitForFrame(quiet + 4410);
    Mix_SetPostMix(nullptr, nullptr);
    if (std::string(how) == "stop bgm") {
      ASSERT_EQ(Send("close bgm"), 0);
    }

    const auto left = recorder.Left();
    const std::size_t first = recorder.FirstSound();
    const int own = SharpestStep(left, first, heard);
    ASSERT_GT(own, 0);
    EXPECT_LE(SharpestStep(left, heard, left.size()), own) << "the music was cut with a click";
    ASSERT_LT(quiet, left.size());
    EXPECT_TRUE(std::all_of(left.begin() + static_cast<std::ptrdiff_t>(quiet), left.end(),
                            [](int s) { return s == 0; }));
  }
}

// Counted in the frames the mixer puts out, which on a busy machine lag the wall clock.
TEST_F(MediaPlayerTest, StoppedTimeDoesNotCountAsPlayed) {
  // Two seconds a pass: the rest of it still plays however long the test is held up.
  constexpr double kSeconds = 2;
  const fs::path longer = dir / "two seconds.mid";
  WriteFile(longer, Piece(kSeconds));
  ASSERT_EQ(Send(OpenOf(longer)), 0);
  Record();
  PlayUntilHeard();
  const std::size_t heard = recorder.FirstSound();
  WaitForFrame(heard + 4410);
  ASSERT_EQ(Send("stop bgm"), 0);
  const std::size_t stopped = recorder.frames;
  EXPECT_EQ(Status(), "stopped");
  WaitForFrame(stopped + static_cast<std::size_t>((kSeconds + 0.2) * 44100));  // longer than it
  ASSERT_EQ(Send("play bgm notify"), 0);
  const std::size_t resumed = recorder.frames;
  EXPECT_EQ(Status(), "playing");
  const auto start = Clock::now();
  while (Status() == "playing" && Clock::now() - start < kPatience)
    std::this_thread::sleep_for(milliseconds(5));
  ASSERT_EQ(Status(), "stopped") << "the piece never ended";
  const double played = static_cast<double>(stopped - heard) / 44100;
  EXPECT_GE(static_cast<double>(recorder.frames - resumed) / 44100,
            kSeconds - played - kMixerAhead);
}

TEST_F(MediaPlayerTest, ANewPieceAfterCloseIsHeard) {
  const fs::path next = dir / "next.mid";
  WriteFile(next, ShortPiece());
  ASSERT_EQ(Send(OpenOf(piece)), 0);
  ASSERT_EQ(Send("play bgm notify"), 0);
  ASSERT_EQ(Send("stop bgm"), 0);
  ASSERT_EQ(Send("close bgm"), 0);

  ASSERT_EQ(Send(OpenOf(next)), 0);
  Record();
  PlayUntilHeard();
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

// A file that begins like MIDI but is damaged after its header is refused at the open, said once
// on stderr however often the game asks for it, and leaves nothing open for the poll to restart.
TEST_F(MediaPlayerTest, RefusesDamagedMidiFilesAtTheOpenAndSaysSoOnce) {
  const std::vector<std::uint8_t> good = ShortPiece();  // 22 bytes of chunk heads, 13 of track
  auto with = [&good](std::size_t at, std::vector<std::uint8_t> bytes) {
    std::vector<std::uint8_t> out = good;
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    return out;
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 14)},
      {"a cut track", with(18, {0, 0, 0, 6})},  // ends inside the note-off
      {"a track longer than the file", with(18, {0, 0, 0, 0x40})},
      {"a bad running status", with(22, {0x00, 60, 120})},  // data bytes with no status before
      {"zero tracks", with(10, {0, 0})},
      {"garbage after the header", with(22, {0xF3, 0x9A, 0x12, 0xFE, 0x77, 0x01, 0x88})},
      {"no note", with(22, {0x00, 0xC0, 5, 0x00, 0xC0, 5})},  // program changes, no note
  };
  ::testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    const fs::path file = dir / (std::string(c.name) + ".mid");
    WriteFile(file, c.bytes);
    for (int again = 0; again < 3; ++again)
      EXPECT_NE(Send(OpenOf(file)), 0) << c.name;
    EXPECT_NE(Send("status bgm mode"), 0) << c.name << ": something was left open";
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), std::size(cases)) << said;
  for (const Case& c : cases)
    EXPECT_NE(said.find(c.name), std::string::npos) << c.name << " not named in: " << said;

  ASSERT_EQ(Send(OpenOf(piece)), 0) << "a good file after the damaged ones";
  Record();
  PlayUntilHeard();
}

// A piece the synth renders as silence (a drum channel's note on a key no drum sits on) is
// found by the worker after the open; the poll then fails quietly, so the game never restarts
// it.
TEST_F(MediaPlayerTest, APieceTheSynthCannotPlayIsNeverRestarted) {
  std::vector<std::uint8_t> mute = ShortPiece();
  mute[23] = 0x99, mute[24] = 1, mute[27] = 0x89, mute[28] = 1;  // channel 10, key 1
  const fs::path file = dir / "mute.mid";
  WriteFile(file, mute);
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(Send(OpenOf(file)), 0);
  ASSERT_EQ(Send("play bgm notify"), 0);
  const auto start = Clock::now();
  char answer[80] = {};
  while (player->SendString("status bgm mode", answer, 80) == 0 &&
         Clock::now() - start < kPatience) {
    EXPECT_STREQ(answer, "playing");
    std::this_thread::sleep_for(milliseconds(5));
  }
  for (int tick = 0; tick < 20; ++tick)
    EXPECT_NE(player->SendString("status bgm mode", answer, 80), 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(Send("close bgm"), 0);
}

// Rendered a stretch at a time, as the worker keeps it ahead of the play, a piece comes out
// sample for sample as rendered whole: no frame rendered twice or skipped at a stretch's edge.
TEST(SynthRenderTest, AStretchAtATimeIsTheWholeRenderSampleForSample) {
  if (!fs::exists(MediaPlayer::kSoundFont)) GTEST_SKIP() << "no soundfont";
  SynthSettings settings;
  settings.SetRate(44100);
  const std::uint64_t pass = 44100, room = pass + 5 * 44100;
  RenderedTune whole(Piece(1), pass, room), paced(Piece(1), pass, room);
  RenderTune(whole, settings, MediaPlayer::kSoundFont);
  ASSERT_TRUE(whole.finished);
  SynthRender render(paced, settings, MediaPlayer::kSoundFont);
  int stretches = 1;
  for (std::uint64_t until = 777; !render.RenderUntil(until); until += 3001 + until % 1000) {
    EXPECT_GE(paced.ready.load(), std::min(until, room));
    ++stretches;
  }
  EXPECT_GT(stretches, 10);
  ASSERT_TRUE(paced.finished);
  ASSERT_EQ(paced.total.load(), whole.total.load());
  EXPECT_GT(whole.total.load(), pass) << "no ring-out";
  EXPECT_TRUE(std::equal(whole.pcm.get(), whole.pcm.get() + 2 * whole.total, paced.pcm.get()));
}

TEST(MediaPlayerSilentTest, WithoutSoundfontMusicFailsQuietlyAndTheClickStillPlays) {
  const fs::path dir = fs::temp_directory_path() / "sofnar-media-nofont";
  const fs::path piece = dir / "p.mid", click = dir / "c.wav", broken = dir / "broken.sf2";
  WriteFile(piece, ShortPiece());
  WriteFile(click, OneSecondWave());
  WriteFile(broken, std::vector<std::uint8_t>(4096, 0x5A));
  for (const fs::path& font : {dir / "none.sf2", broken}) {
    SCOPED_TRACE(font);
    MediaPlayer player(font.string());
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

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- The cache of rendered tunes ----

// Which file of the cache the worker keeps a piece in, and what it checks it against.
TuneId CacheIdOf(const fs::path& file) {
  const auto bytes = ReadBytes(file);
  const auto pass = static_cast<std::uint64_t>(std::llround(*MidiLengthSeconds(bytes) * 44100));
  return {file.filename().string(), *TuneKey(bytes, MediaPlayer::kSoundFont, 44100), 44100, pass,
          pass + 5 * 44100};
}

// The samples the cache holds for a piece, when it holds a good file of it.
std::optional<std::vector<std::int16_t>> Cached(const fs::path& cache, const fs::path& file) {
  const TuneId id = CacheIdOf(file);
  RenderedTune tune(ReadBytes(file), id.pass, id.room, id.name);
  if (!TuneCache(cache.string()).Load(tune, id)) return std::nullopt;
  return std::vector<std::int16_t>(tune.pcm.get(), tune.pcm.get() + 2 * tune.total);
}

// The piece rendered whole at once, without the cache.
std::vector<std::int16_t> RenderedWhole(const fs::path& file) {
  const TuneId id = CacheIdOf(file);
  SynthSettings settings;
  settings.SetRate(44100);
  RenderedTune tune(ReadBytes(file), id.pass, id.room);
  RenderTune(tune, settings, MediaPlayer::kSoundFont);
  return {tune.pcm.get(), tune.pcm.get() + 2 * tune.total};
}

fs::path CacheFileOf(const fs::path& cache, const fs::path& file) {
  return TuneCache(cache.string()).PathOf(CacheIdOf(file));
}

std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    names.insert(entry.path().filename().string());
  return names;
}

// A piece rendered once is kept, and the next open of it anywhere reads it back instead of
// starting a synth: the same samples come out, frame for frame.
TEST_F(MediaPlayerTest, APieceRenderedOnceIsPlayedFromTheCacheWithTheSameSamples) {
  ASSERT_EQ(Send(OpenOf(piece)), 0);
  Record();
  PlayUntilHeard();
  WaitForTally([](const MusicTally& t) { return t.cached == 1; });
  const std::size_t span = 44100 / 2;
  WaitForFrame(recorder.FirstSound() + span);
  const auto cold = recorder.Left(recorder.FirstSound());
  ASSERT_EQ(Send("close bgm"), 0);
  EXPECT_EQ(player->Tally().synthesized, 1);
  EXPECT_EQ(player->Tally().fromCache, 0);
  EXPECT_EQ(FilesIn(cache), std::set<std::string>{CacheFileOf(cache, piece).filename()});
  EXPECT_EQ(Cached(cache, piece), RenderedWhole(piece));
  struct stat folder {};
  ASSERT_EQ(stat(cache.c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);

  // A new game: the cache is read, no synth starts.
  Mix_SetPostMix(nullptr, nullptr);
  player = std::make_unique<MediaPlayer>(MediaPlayer::kSoundFont, cache.string());
  recorder.frames = 0;
  std::fill(recorder.samples.begin(), recorder.samples.end(), std::int16_t{0});
  ASSERT_EQ(Send(OpenOf(piece)), 0);
  Record();
  PlayUntilHeard();
  WaitForFrame(recorder.FirstSound() + span);
  EXPECT_EQ(player->Tally().synthesized, 0);
  EXPECT_EQ(player->Tally().fromCache, 1);
  const auto warm = recorder.Left(recorder.FirstSound());
  ASSERT_GE(cold.size(), span);
  ASSERT_GE(warm.size(), span);
  EXPECT_TRUE(std::equal(cold.begin(), cold.begin() + span, warm.begin()));
}

// A cache file that is not exactly the tune it claims to be is never played: the piece is
// synthesized anew, and its file replaced by a good one.
TEST_F(MediaPlayerTest, ADamagedCacheFileIsIgnoredAndReplaced) {
  ASSERT_EQ(Send(OpenOf(piece)), 0);
  WaitForTally([](const MusicTally& t) { return t.cached == 1; });
  ASSERT_EQ(Send("close bgm"), 0);
  const fs::path file = CacheFileOf(cache, piece);
  const std::vector<std::uint8_t> good = ReadBytes(file);
  ASSERT_GT(good.size(), kTuneHeaderBytes + 4000);
  auto header = [&good](auto change) {
    TuneFileHeader h = *DecodeTuneHeader(good.data());
    change(h);
    std::vector<std::uint8_t> out = good;
    const auto head = EncodeTuneHeader(h);
    std::copy(head.begin(), head.end(), out.begin());
    return out;
  };
  std::vector<std::uint8_t> magic = good, sample = good, extra = good;
  magic[2] ^= 0x20;
  sample[kTuneHeaderBytes + 2001] ^= 0x10;  // the header is right, a sample is not
  extra.insert(extra.end(), {1, 2, 3, 4});
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;  // nothing: a pipe in the file's place
    bool pipe = false;
  } cases[] = {
      {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 400)},
      {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + kTuneHeaderBytes)},
      {"empty", {}},
      {"wrong magic", magic},
      {"wrong key", header([](TuneFileHeader& h) { h.key ^= 1; })},
      {"wrong pass length", header([](TuneFileHeader& h) { h.pass += 1; })},
      {"wrong rate", header([](TuneFileHeader& h) { h.rate = 22050; })},
      {"more frames than its room", header([](TuneFileHeader& h) { h.total = ~0ULL / 2; })},
      {"a sample changed", sample},
      {"extra bytes", extra},
      {"a pipe, unreadable", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(file);
    if (c.pipe) {
      ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    } else {
      WriteFile(file, c.bytes);
    }
    player = std::make_unique<MediaPlayer>(MediaPlayer::kSoundFont, cache.string());
    ASSERT_EQ(Send(OpenOf(piece)), 0);
    WaitForTally([](const MusicTally& t) { return t.cached == 1; });
    EXPECT_EQ(player->Tally().fromCache, 0);
    EXPECT_EQ(player->Tally().synthesized, 1);
    ASSERT_EQ(Send("close bgm"), 0);
    EXPECT_EQ(ReadBytes(file), good) << "not replaced by a good file";
  }
}

// A changed MIDI file is a new tune: it is synthesized, and the file of the old one goes.
TEST_F(MediaPlayerTest, AChangedMidiFileIsRenderedAnewAndTheOldFileRemoved) {
  const fs::path other = dir / "other.mid";
  WriteFile(other, Piece(0.4));
  for (const fs::path& p : {piece, other}) {
    ASSERT_EQ(Send(OpenOf(p)), 0);
    ASSERT_EQ(Send("close bgm"), 0);
  }
  WaitForTally([](const MusicTally& t) { return t.cached == 2; });
  const fs::path before = CacheFileOf(cache, piece);
  WriteFile(piece, Piece(0.5));
  ASSERT_NE(CacheFileOf(cache, piece), before);
  player = std::make_unique<MediaPlayer>(MediaPlayer::kSoundFont, cache.string());
  ASSERT_EQ(Send(OpenOf(piece)), 0);
  WaitForTally([](const MusicTally& t) { return t.cached == 1; });
  EXPECT_EQ(player->Tally().synthesized, 1);
  EXPECT_EQ(FilesIn(cache), (std::set<std::string>{CacheFileOf(cache, piece).filename(),
                                                   CacheFileOf(cache, other).filename()}));
  EXPECT_EQ(Cached(cache, piece), RenderedWhole(piece));
}

// A folder that cannot be made costs the player nothing but one line on stderr.
TEST_F(MediaPlayerTest, WithoutACacheFolderTheMusicStillPlays) {
  WriteFile(dir / "a file", {'x'});
  cache = dir / "a file" / "cache";
  player = std::make_unique<MediaPlayer>(MediaPlayer::kSoundFont, cache.string());
  ::testing::internal::CaptureStderr();
  const fs::path other = dir / "other.mid";
  WriteFile(other, Piece(0.4));
  ASSERT_EQ(Send(OpenOf(other)), 0);
  ASSERT_EQ(Send("close bgm"), 0);
  ASSERT_EQ(Send(OpenOf(piece)), 0);
  Record();
  PlayUntilHeard();
  ASSERT_EQ(Send("close bgm"), 0);
  player.reset();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// Left after a moment, a piece is rendered to its end all the same, for the cache only, while
// the next one plays; the next game then reads it.
TEST_F(MediaPlayerTest, APieceLeftEarlyIsCompletedInTheBackgroundAndFoundInTheCache) {
  const fs::path longer = dir / "five seconds.mid";
  WriteFile(longer, Piece(5));
  ASSERT_EQ(Send(OpenOf(longer)), 0);
  Record();
  PlayUntilHeard();
  ASSERT_EQ(Send("close bgm"), 0);
  ASSERT_EQ(Send(OpenOf(piece)), 0);
  ASSERT_EQ(Send("play bgm notify"), 0);
  // The short piece at once, the one left once it is rendered again whole.
  WaitForTally([](const MusicTally& t) { return t.cached == 2; });
  EXPECT_EQ(player->Tally().synthesized, 3);
  EXPECT_EQ(Cached(cache, longer), RenderedWhole(longer));
  ASSERT_EQ(Send("close bgm"), 0);

  player = std::make_unique<MediaPlayer>(MediaPlayer::kSoundFont, cache.string());
  ASSERT_EQ(Send(OpenOf(longer)), 0);
  WaitForTally([](const MusicTally& t) { return t.fromCache == 1; });
  EXPECT_EQ(player->Tally().synthesized, 0);
}

}  // namespace
}  // namespace sofnar
