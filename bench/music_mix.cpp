// What the audio thread does for the music each time the device asks: mixing one buffer of a
// rendered piece. `mix_plain` is a stretch of a pass with nothing ringing over it, as nearly all
// of a piece is; `mix_ring_out` a pass whose every frame has the ring-out of the one before over
// it, the most a frame can cost.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/media_player.h"
#include "platform/pcm_looper.h"

namespace sofnar::bench {
namespace {

constexpr int kRate = 44100;

std::unique_ptr<RenderedTune> SineTune(std::uint64_t passFrames, std::uint64_t ringOutFrames) {
  const std::uint64_t total = passFrames + ringOutFrames;
  auto tune = std::make_unique<RenderedTune>(std::vector<std::uint8_t>{}, passFrames, total);
  for (std::uint64_t i = 0; i < total; ++i) {
    const auto s = static_cast<std::int16_t>(std::lround(8000 * std::sin(0.05 * i)));
    tune->pcm[2 * i] = s;
    tune->pcm[2 * i + 1] = static_cast<std::int16_t>(-s);
  }
  tune->ready = total;
  tune->total = total;
  tune->finished = true;
  return tune;
}

void MixBuffers(benchmark::State& state, const RenderedTune& tune) {
  PcmLooper looper(kRate / 100);
  looper.Start(&tune);
  std::vector<std::int16_t> out(2 * MediaPlayer::kBufferFrames);
  for (auto _ : state) {
    looper.Mix(out.data(), MediaPlayer::kBufferFrames, 2);
    benchmark::DoNotOptimize(out.data());
  }
}

void mix_plain(benchmark::State& state) {
  // A minute a pass and no ring-out: every buffer is plain.
  const auto tune = SineTune(60 * kRate, 0);
  MixBuffers(state, *tune);
}
BENCHMARK(mix_plain);

void mix_ring_out(benchmark::State& state) {
  // Passes of a second under a ring-out of three: past the first pass, three passes sound at once.
  const auto tune = SineTune(kRate, 3 * kRate);
  MixBuffers(state, *tune);
}
BENCHMARK(mix_ring_out);

}  // namespace
}  // namespace sofnar::bench
