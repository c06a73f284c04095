// What rendering each tune costs the music worker: CPU time, frames, ring-out and the memory its
// samples take.
//   sofnar-render-tunes FILE.MID...
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/media_player.h"
#include "platform/synth_renderer.h"
#include "sound/midi_length.h"

namespace {

// CPU time of the calling thread alone, in milliseconds, so RenderTune's cost is counted only for
// the work it does on this thread.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Wall time on the monotonic clock, in milliseconds, reported beside the CPU time.
double WallMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr int kRate = 44100;
  sofnar::SynthSettings settings;
  settings.SetRate(kRate);
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    const auto timing = sofnar::TimeMidi(bytes);
    if (!timing) {
      std::printf("%s: not a MIDI file the game plays\n", argv[i]);
      continue;
    }
    // One pass rounded to the nearest sample; 2.5 s at 44100 Hz gives 110250 samples.
    const auto pass = static_cast<std::uint64_t>(timing->seconds * kRate + 0.5);
    // Passes the pass length and a limit five seconds beyond it, leaving room for the ring-out.
    sofnar::RenderedTune tune(bytes, pass, pass + 5 * kRate);
    const double cpu = ThreadCpuMs(), wall = WallMs();
    sofnar::RenderTune(tune, settings, sofnar::MediaPlayer::kSoundFont);
    const double cpuMs = ThreadCpuMs() - cpu, wallMs = WallMs() - wall;
    // The ring-out is the rendered total beyond one pass, and the memory figure takes four bytes
    // per sample, so 441000 samples give 1.764 MB.
    const double total = static_cast<double>(tune.total.load());
    std::printf(
        "%s: %.3f s a pass, ring-out %.2f s; rendered in %.0f ms of CPU (%.0f ms wall), %.0fx "
        "faster than it plays; samples %.1f MB%s\n",
        argv[i], timing->seconds, (total - static_cast<double>(pass)) / kRate, cpuMs, wallMs,
        timing->seconds * 1000 / cpuMs, total * 4 / 1e6,
        tune.failed ? (" FAILED: " + tune.reason).c_str() : "");
  }
  return 0;
}
