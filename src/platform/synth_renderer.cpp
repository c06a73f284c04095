#include "platform/synth_renderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace sofnar {

namespace {

constexpr int kBlock = 1024;  // frames rendered and published at a time
// The ring-out has died away after this many frames of digital silence in a row.
constexpr std::uint64_t kQuietFrames = 4096;

// FluidSynth speaks on stderr by default; its errors go to the tune's reason instead.
thread_local std::string* lastError = nullptr;
void KeepError(int, const char* message, void*) {
  if (lastError != nullptr && message != nullptr) *lastError = message;
}
void QuietSynth() {
  static std::once_flag once;
  std::call_once(once, [] {
    fluid_set_log_function(FLUID_PANIC, &KeepError, nullptr);
    fluid_set_log_function(FLUID_ERR, &KeepError, nullptr);
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  });
}

struct Synth {
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  ~Synth() {
    if (player != nullptr) delete_fluid_player(player);
    if (synth != nullptr) delete_fluid_synth(synth);
  }
};

void Fail(RenderedTune& tune, const std::string& why) {
  tune.reason = why;
  tune.failed.store(true, std::memory_order_release);
}

// Writes frames [from, from + n) of the tune; true when they are all exact silence.
bool WriteBlock(Synth& s, RenderedTune& tune, std::uint64_t from, int n) {
  float left[kBlock], right[kBlock];
  fluid_synth_write_float(s.synth, n, left, 0, 1, right, 0, 1);
  std::int16_t* out = tune.pcm.get() + 2 * from;
  bool quiet = true;
  for (int i = 0; i < n; ++i) {
    const auto l = static_cast<std::int16_t>(std::lrintf(std::clamp(left[i], -1.0f, 1.0f) * 32767));
    const auto r =
        static_cast<std::int16_t>(std::lrintf(std::clamp(right[i], -1.0f, 1.0f) * 32767));
    out[2 * i] = l;
    out[2 * i + 1] = r;
    quiet = quiet && l == 0 && r == 0;
  }
  return quiet;
}

}  // namespace

SynthSettings::SynthSettings() : settings_((QuietSynth(), new_fluid_settings())) {
  // The player follows the samples written, not the wall clock: rendering runs ahead of time.
  fluid_settings_setnum(settings_, "synth.gain", kSynthGain);
  fluid_settings_setstr(settings_, "player.timing-source", "sample");
  fluid_settings_setint(settings_, "synth.lock-memory", 0);
  // Only the instruments a piece plays are loaded: a few megabytes less while it renders.
  fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
}

SynthSettings::~SynthSettings() {
  delete_fluid_settings(settings_);
}

void SynthSettings::SetRate(int rate) {
  fluid_settings_setnum(settings_, "synth.sample-rate", rate);
}

void RenderTune(RenderedTune& tune, const SynthSettings& settings, const std::string& soundFont) {
  std::string error = "the synth refuses it";
  lastError = &error;
  Synth s;
  s.synth = new_fluid_synth(settings.get());
  if (s.synth == nullptr || fluid_synth_sfload(s.synth, soundFont.c_str(), 1) == FLUID_FAILED) {
    lastError = nullptr;
    return Fail(tune, "cannot load the soundfont " + soundFont + ": " + error);
  }
  s.player = new_fluid_player(s.synth);
  if (s.player == nullptr ||
      fluid_player_add_mem(s.player, tune.midi.data(), tune.midi.size()) == FLUID_FAILED ||
      fluid_player_play(s.player) == FLUID_FAILED) {
    lastError = nullptr;
    return Fail(tune, error);
  }

  std::uint64_t at = 0, quietRun = 0;
  bool heard = false;
  while (at < tune.capacity && !tune.cancelled.load(std::memory_order_relaxed)) {
    // A block never straddles the end of the pass, so the ring-out is judged on its own.
    const std::uint64_t limit = at < tune.pass ? tune.pass : tune.capacity;
    const int n = static_cast<int>(std::min<std::uint64_t>(kBlock, limit - at));
    const bool quiet = WriteBlock(s, tune, at, n);
    at += static_cast<std::uint64_t>(n);
    tune.ready.store(at, std::memory_order_release);
    heard = heard || !quiet;
    if (at == tune.pass && !heard) break;
    if (at > tune.pass) {
      quietRun = quiet ? quietRun + static_cast<std::uint64_t>(n) : 0;
      if (quietRun >= kQuietFrames) break;
    }
  }
  lastError = nullptr;
  if (!heard) return Fail(tune, "the synth plays nothing of it: " + error);
  tune.total.store(at, std::memory_order_relaxed);
  tune.finished.store(true, std::memory_order_release);
}

}  // namespace sofnar
