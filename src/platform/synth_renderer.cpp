/*
 * Drives FluidSynth through the SynthLibrary table to turn a MIDI piece into 16-bit stereo samples
 * in a RenderedTune. SynthSettings holds the shared settings. SynthStream owns one synth and
 * player and yields blocks of frames, tracking the pass, the ring-out after it, and whether
 * anything was heard. SynthRender writes those blocks into the tune's buffer and publishes
 * progress through the tune's atomics. FluidSynth's error messages reach the string lastError
 * points at; a stream points it at its own error_ only around its calls.
 */
#include "platform/synth_renderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

#include "platform/audio_libraries.h"

namespace sofnar {

namespace {

// The ring-out has died away after this many frames of digital silence in a row.
constexpr std::uint64_t kQuietFrames = 4096;

// FluidSynth speaks on stderr by default; its errors go to the tune's reason instead.
thread_local std::string* lastError = nullptr;
// Hooked for the panic and error levels; the message is dropped when no stream on this thread is
// listening.
void KeepError(int, const char* message, void*) {
  if (lastError != nullptr && message != nullptr) *lastError = message;
}
// The synth's functions; the media player makes no settings when the library is missing.
const SynthLibrary& Fluid() {
  // Throws when the library could not be loaded, with the reason a second call to Synth fills in.
  if (const SynthLibrary* fluid = Synth()) return *fluid;
  std::string why;
  Synth(&why);
  throw std::runtime_error(why);
}

const SynthLibrary& QuietSynth() {
  const SynthLibrary& f = Fluid();
  static std::once_flag once;
  // FluidSynth's log hooks are process-wide, so they are installed once. Warnings and the lower
  // levels are silenced.
  std::call_once(once, [&f] {
    f.set_log_function(FLUID_PANIC, &KeepError, nullptr);
    f.set_log_function(FLUID_ERR, &KeepError, nullptr);
    f.set_log_function(FLUID_WARN, nullptr, nullptr);
    f.set_log_function(FLUID_INFO, nullptr, nullptr);
    f.set_log_function(FLUID_DBG, nullptr, nullptr);
  });
  return f;
}

void Fail(RenderedTune& tune, const std::string& why) {
  tune.reason = why;
  // Release store: a reader that sees failed set also sees reason.
  tune.failed.store(true, std::memory_order_release);
}

// Writes n frames to out; true when they are all exact silence.
bool WriteBlock(fluid_synth_t* synth, std::int16_t* out, int n) {
  // n is at most kSynthBlock; the synth writes float samples into one array per channel.
  float left[kSynthBlock], right[kSynthBlock];
  Fluid().synth_write_float(synth, n, left, 0, 1, right, 0, 1);
  bool quiet = true;
  for (int i = 0; i < n; ++i) {
    // Clamped to [-1, 1] and scaled to 16 bits. For example, 0.5 gives 16383.5, which lrintf
    // rounds to 16384, and -1.0 gives -32767.
    const auto l = static_cast<std::int16_t>(std::lrintf(std::clamp(left[i], -1.0f, 1.0f) * 32767));
    const auto r =
        static_cast<std::int16_t>(std::lrintf(std::clamp(right[i], -1.0f, 1.0f) * 32767));
    out[2 * i] = l;
    out[2 * i + 1] = r;
    // Quiet means every sample rounded to exactly 0, so output below half a step still counts as
    // silence.
    quiet = quiet && l == 0 && r == 0;
  }
  return quiet;
}

}  // namespace

SynthSettings::SynthSettings() : settings_(QuietSynth().new_settings()) {
  const SynthLibrary& f = Fluid();
  // The player follows the samples written, not the wall clock: rendering runs ahead of time.
  f.settings_setnum(settings_, "synth.gain", kSynthGain);
  f.settings_setstr(settings_, "player.timing-source", "sample");
  f.settings_setint(settings_, "synth.lock-memory", 0);
  // Only the instruments a piece plays are loaded: a few megabytes less while it renders.
  f.settings_setint(settings_, "synth.dynamic-sample-loading", 1);
}

SynthSettings::~SynthSettings() {
  Fluid().delete_settings(settings_);
}

void SynthSettings::SetRate(int rate) {
  rate_ = rate;
  Fluid().settings_setnum(settings_, "synth.sample-rate", rate);
}

struct SynthStream::Synth {
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  ~Synth() {
    if (player != nullptr) Fluid().delete_player(player);
    if (synth != nullptr) Fluid().delete_synth(synth);
  }
};

SynthStream::SynthStream(const std::vector<std::uint8_t>& midi, std::uint64_t pass,
                         std::uint64_t room, const SynthSettings& settings,
                         const std::string& soundFont)
    : synth_(std::make_unique<Synth>()), pass_(pass), room_(room) {
  // Errors FluidSynth logs while loading land in error_, so their text can become the reason.
  lastError = &error_;
  Synth& s = *synth_;
  const SynthLibrary& f = Fluid();
  s.synth = f.new_synth(settings.get());
  if (s.synth == nullptr || f.synth_sfload(s.synth, soundFont.c_str(), 1) == FLUID_FAILED) {
    // error_ holds either a logged message or its default sentence; it is prefixed with the
    // soundfont's path.
    error_ = "cannot load the soundfont " + soundFont + ": " + error_;
  } else {
    s.player = f.new_player(s.synth);
    // Loading needs a player, the MIDI bytes accepted and playback started. Any failure leaves the
    // reason in error_.
    loaded_ = s.player != nullptr &&
              f.player_add_mem(s.player, midi.data(), midi.size()) != FLUID_FAILED &&
              f.player_play(s.player) != FLUID_FAILED;
  }
  lastError = nullptr;
  // A stream that did not load is over from the start, and Failed then holds because nothing was
  // heard.
  over_ = !loaded_;
}

SynthStream::~SynthStream() = default;

std::string SynthStream::Reason() const {
  // A loaded stream fails only by staying silent through its whole pass.
  return loaded_ ? "the synth plays nothing of it: " + error_ : error_;
}

int SynthStream::Next(std::int16_t* out) {
  if (over_) return 0;
  // room_ is the hard limit on frames; a room of 0 ends the stream on the first call.
  if (at_ >= room_) {
    over_ = true;
    return 0;
  }
  lastError = &error_;
  // A block never straddles the end of the pass, so the ring-out is judged on its own.
  const std::uint64_t limit = at_ < pass_ ? pass_ : room_;
  // For example, with pass 5000 and at 4096, the limit is 5000 and n is 904, so the next block
  // starts exactly at the pass's end. Past the pass, blocks run up to room_.
  const int n = static_cast<int>(std::min<std::uint64_t>(kSynthBlock, limit - at_));
  const bool quiet = WriteBlock(synth_->synth, out, n);
  lastError = nullptr;
  at_ += static_cast<std::uint64_t>(n);
  heard_ = heard_ || !quiet;
  // A pass that produced no audible sample ends the stream, and Failed then reports it.
  if (at_ == pass_ && !heard_) over_ = true;
  if (at_ > pass_) {
    // Counted only after the pass. A run of silent frames reaching 4096, for example four silent
    // blocks of 1024, ends the ring-out; any audible block resets the run.
    quietRun_ = quiet ? quietRun_ + static_cast<std::uint64_t>(n) : 0;
    if (quietRun_ >= kQuietFrames) over_ = true;
  }
  if (at_ >= room_) over_ = true;
  return n;
}

SynthRender::SynthRender(RenderedTune& tune, const SynthSettings& settings,
                         const std::string& soundFont)
    : tune_(tune), stream_(tune.midi, tune.pass, tune.capacity, settings, soundFont) {
  // A stream that failed to load is over at once, so the tune is marked failed before any
  // rendering.
  if (stream_.Over()) {
    done_ = true;
    Fail(tune, stream_.Reason());
  }
}

SynthRender::~SynthRender() = default;

bool SynthRender::RenderUntil(std::uint64_t until) {
  if (done_) return true;
  RenderedTune& tune = tune_;
  // Never past the tune's capacity, which is also the stream's room.
  until = std::min(until, tune.capacity);
  while (!stream_.Over() && stream_.At() < until) {
    // Checked between blocks; a cancelled tune is left neither finished nor failed.
    if (tune.cancelled.load(std::memory_order_relaxed)) {
      done_ = true;
      return true;
    }
    // Each frame is two int16 samples, so frame At() starts at pcm + 2 * At().
    stream_.Next(tune.pcm.get() + 2 * stream_.At());
    // Release store: a reader that sees ready also sees the frames below it.
    tune.ready.store(stream_.At(), std::memory_order_release);
  }
  // Stopped at until with the piece still going; the synth stays loaded for the next call.
  if (!stream_.Over()) return false;
  done_ = true;
  if (stream_.Failed()) {
    Fail(tune, stream_.Reason());
    return true;
  }
  // total is stored before finished's release, so a reader that sees finished reads the right
  // total.
  tune.total.store(stream_.At(), std::memory_order_relaxed);
  tune.finished.store(true, std::memory_order_release);
  return true;
}

void RenderTune(RenderedTune& tune, const SynthSettings& settings, const std::string& soundFont) {
  // The temporary render, and with it the synth, is destroyed at the end of this statement.
  SynthRender(tune, settings, soundFont).RenderUntil(tune.capacity);
}

}  // namespace sofnar
