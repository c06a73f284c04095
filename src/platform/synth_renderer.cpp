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

void Fail(RenderedTune& tune, const std::string& why) {
  tune.reason = why;
  tune.failed.store(true, std::memory_order_release);
}

// Writes frames [from, from + n) of the tune; true when they are all exact silence.
bool WriteBlock(fluid_synth_t* synth, RenderedTune& tune, std::uint64_t from, int n) {
  float left[kBlock], right[kBlock];
  fluid_synth_write_float(synth, n, left, 0, 1, right, 0, 1);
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
  rate_ = rate;
  fluid_settings_setnum(settings_, "synth.sample-rate", rate);
}

struct SynthRender::Synth {
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  ~Synth() {
    if (player != nullptr) delete_fluid_player(player);
    if (synth != nullptr) delete_fluid_synth(synth);
  }
};

SynthRender::SynthRender(RenderedTune& tune, const SynthSettings& settings,
                         const std::string& soundFont)
    : tune_(tune), synth_(std::make_unique<Synth>()) {
  lastError = &error_;
  Synth& s = *synth_;
  s.synth = new_fluid_synth(settings.get());
  if (s.synth == nullptr || fluid_synth_sfload(s.synth, soundFont.c_str(), 1) == FLUID_FAILED) {
    lastError = nullptr;
    done_ = true;
    Fail(tune, "cannot load the soundfont " + soundFont + ": " + error_);
    return;
  }
  s.player = new_fluid_player(s.synth);
  if (s.player == nullptr ||
      fluid_player_add_mem(s.player, tune.midi.data(), tune.midi.size()) == FLUID_FAILED ||
      fluid_player_play(s.player) == FLUID_FAILED) {
    lastError = nullptr;
    done_ = true;
    Fail(tune, error_);
    return;
  }
  lastError = nullptr;
}

SynthRender::~SynthRender() = default;

bool SynthRender::RenderUntil(std::uint64_t until) {
  if (done_) return true;
  RenderedTune& tune = tune_;
  lastError = &error_;
  bool over = false;
  until = std::min(until, tune.capacity);
  while (at_ < until) {
    if (tune.cancelled.load(std::memory_order_relaxed)) {
      lastError = nullptr;
      done_ = true;
      return true;
    }
    // A block never straddles the end of the pass, so the ring-out is judged on its own.
    const std::uint64_t limit = at_ < tune.pass ? tune.pass : tune.capacity;
    const int n = static_cast<int>(std::min<std::uint64_t>(kBlock, limit - at_));
    const bool quiet = WriteBlock(synth_->synth, tune, at_, n);
    at_ += static_cast<std::uint64_t>(n);
    tune.ready.store(at_, std::memory_order_release);
    heard_ = heard_ || !quiet;
    if (at_ == tune.pass && !heard_) {
      over = true;
      break;
    }
    if (at_ > tune.pass) {
      quietRun_ = quiet ? quietRun_ + static_cast<std::uint64_t>(n) : 0;
      if (quietRun_ >= kQuietFrames) {
        over = true;
        break;
      }
    }
  }
  lastError = nullptr;
  if (!over && at_ < tune.capacity) return false;
  done_ = true;
  if (!heard_) {
    Fail(tune, "the synth plays nothing of it: " + error_);
    return true;
  }
  tune.total.store(at_, std::memory_order_relaxed);
  tune.finished.store(true, std::memory_order_release);
  return true;
}

void RenderTune(RenderedTune& tune, const SynthSettings& settings, const std::string& soundFont) {
  SynthRender(tune, settings, soundFont).RenderUntil(tune.capacity);
}

}  // namespace sofnar
