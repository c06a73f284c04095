// Plays a piece through the media layer the way the game does, polling every 50 ms and starting
// it again when it is over, and tells how late each restart came.
//
//   sofnar-render-music SECONDS FILE.MID   loops the piece for SECONDS
//   sofnar-render-music SECONDS FILE.WAV   plays the sound once, then waits
//
// With SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE=out.raw the mixer's output (44100 Hz, 16 bit,
// stereo) is written to out.raw for listening and measuring. Every tune is synthesized: nothing
// is read from or kept in the cache of rendered tunes.
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/media_player.h"
#include "sound/midi_length.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

// Frames the mixer has produced, and how many it had when each piece began to sound.
std::atomic<std::uint64_t> mixedFrames{0};
void CountFrames(void*, Uint8*, int len) {
  mixedFrames += static_cast<std::uint64_t>(len) / 4;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SECONDS FILE\n", argv[0]);
    return 2;
  }
  const double seconds = std::atof(argv[1]);
  const std::string path = argv[2];
  sofnar::MediaPlayer player(sofnar::MediaPlayer::kSoundFont, "");
  const auto begin = Clock::now();
  const auto until =
      begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));

  if (path.size() > 4 && (path.ends_with(".WAV") || path.ends_with(".wav"))) {
    player.PlaySound(path);
    std::this_thread::sleep_until(until);
    return 0;
  }

  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  const auto length = sofnar::MidiLengthSeconds(bytes);
  if (!length) {
    std::fprintf(stderr, "%s: not a MIDI file this reader can time\n", path.c_str());
    return 1;
  }
  std::printf("%s: %.3f s of music\n", path.c_str(), *length);
  std::fflush(stdout);
  const auto openStart = Clock::now();
  if (player.SendString("open \"" + path + "\" alias bgm", nullptr, 0) != 0) {
    std::fprintf(stderr, "%s: the player cannot open it\n", path.c_str());
    return 1;
  }
  const double openMs = Ms(Clock::now() - openStart).count();
  Mix_SetPostMix(&CountFrames, nullptr);

  // A piece begins to sound with the first buffer mixed after its start, so its first frame
  // lies between the mixer's counts just before and just after the start.
  auto playStart = Clock::now();
  std::uint64_t firstFrom = mixedFrames;
  player.SendString("play bgm notify", nullptr, 0);
  std::uint64_t firstTo = mixedFrames;
  std::printf("open %.1f ms\n", openMs);

  // The game's tick: every 50 ms from its start, whatever each tick cost.
  const auto tick = std::chrono::milliseconds(50);
  std::vector<double> lateMs, statusMs;
  for (auto next = begin + tick; next < until; next += tick) {
    std::this_thread::sleep_until(next);
    const auto polled = Clock::now();
    char answer[80] = {};
    if (player.SendString("status bgm mode", answer, 80) != 0) continue;
    statusMs.push_back(Ms(Clock::now() - polled).count());
    if (std::string(answer, 7) == "playing") continue;
    const auto restart = Clock::now();
    const std::uint64_t from = mixedFrames;
    std::string error;
    player.Execute("seek bgm to start", error);
    player.Execute("play bgm notify", error);
    const auto played = Clock::now();
    const std::uint64_t to = mixedFrames;
    const double late = Ms(restart - playStart).count() - *length * 1000;
    auto ms = [](std::uint64_t frames) { return static_cast<double>(frames) / 44.1; };
    lateMs.push_back(late);
    std::printf(
        "restart %zu: after the musical end by %.1f..%.1f ms of mixed audio (%.1f ms by the wall "
        "clock); seek and play took %.2f ms\n",
        lateMs.size(), ms(from - firstTo) - *length * 1000, ms(to - firstFrom) - *length * 1000,
        late, Ms(played - restart).count());
    playStart = played;
    firstFrom = from;
    firstTo = to;
  }
  double worst = 0, total = 0;
  for (double s : statusMs) {
    worst = std::max(worst, s);
    total += s;
  }
  const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
  std::printf("status polls: %zu, mean %.3f ms, slowest %.1f ms (it loads the spare synth)\n",
              statusMs.size(), statusMs.empty() ? 0.0 : total / statusMs.size(), worst);
  std::printf("mixer: %.0f frames a second of wall clock\n",
              static_cast<double>(mixedFrames) / wall);
  Mix_SetPostMix(nullptr, nullptr);
  return 0;
}
