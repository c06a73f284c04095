#include "platform/pcm_looper.h"

#include <algorithm>
#include <cmath>

namespace sofnar {

namespace {

constexpr int kChunk = 256;  // frames mixed at a time in a buffer on the stack

std::int16_t Clamp(std::int32_t s) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(s, -32768, 32767));
}

}  // namespace

PcmLooper::PcmLooper(int fadeFrames) : steps_(std::max(fadeFrames, 1)) {}

// The voice moves to a fading slot and dies away there; the quietest fade is dropped when both
// slots are taken (only restarts a few milliseconds apart get there).
void PcmLooper::FadeAway(Voice& v) {
  if (v.tune == nullptr || v.Held()) {
    v = Voice{};
    return;
  }
  Voice* slot = &fading_[0];
  for (Voice& f : fading_) {
    if (f.tune == nullptr) {
      slot = &f;
      break;
    }
    if (f.level < slot->level) slot = &f;
  }
  *slot = v;
  slot->target = 0;
  slot->release = true;
  v = Voice{};
}

void PcmLooper::Start(const RenderedTune* tune) {
  std::lock_guard hold(lock_);
  FadeAway(main_);
  main_.tune = tune;
  main_.level = main_.target = steps_;
  passes_ = 0;
}

void PcmLooper::Pause() {
  std::lock_guard hold(lock_);
  main_.target = 0;
}

void PcmLooper::Resume() {
  std::lock_guard hold(lock_);
  main_.target = steps_;
}

void PcmLooper::Release() {
  std::lock_guard hold(lock_);
  FadeAway(main_);
}

std::uint64_t PcmLooper::PassesEnded() const {
  std::lock_guard hold(lock_);
  return passes_;
}

bool PcmLooper::Holds(const RenderedTune* tune) const {
  std::lock_guard hold(lock_);
  if (main_.tune == tune) return true;
  return std::any_of(std::begin(fading_), std::end(fading_),
                     [tune](const Voice& f) { return f.tune == tune; });
}

bool PcmLooper::Silent() const {
  std::lock_guard hold(lock_);
  if (main_.tune != nullptr && !main_.Held()) return false;
  return std::all_of(std::begin(fading_), std::end(fading_),
                     [](const Voice& f) { return f.tune == nullptr; });
}

std::uint64_t PcmLooper::Furthest(const RenderedTune* tune) const {
  std::lock_guard hold(lock_);
  std::uint64_t most = 0;
  for (const Voice* v : {&main_, &fading_[0], &fading_[1]})
    if (v->tune == tune) most = std::max(most, v->pos + v->before * tune->pass);
  return most;
}

// How many earlier passes still ring over the voice's frame: pass k back sounds its frame
// pos + k * pass until the ring-out ends.
std::uint64_t PcmLooper::Ringing(const Voice& v, std::uint64_t end) {
  const std::uint64_t pass = v.tune->pass;
  if (v.before == 0 || v.pos + pass >= end) return 0;
  return std::min(v.before, (end - 1 - v.pos) / pass);
}

// How many of the next frames, at most `most`, the voice adds at full loudness with the same
// passes ringing over each, all of them rendered and in this pass. That is nearly every frame of
// a piece, so they are added a pass at a time in vectorized loops, not frame by frame.
int PcmLooper::SteadyFrames(const Voice& v, std::uint64_t ringing, std::uint64_t ready,
                            int most) const {
  if (v.level != steps_ || v.target != steps_) return 0;
  const std::uint64_t pass = v.tune->pass;
  const std::uint64_t need = v.pos + ringing * pass;  // the furthest frame the first one reads
  if (need >= ready) return 0;
  // Nothing is rendered past the end of the ring-out, so the oldest pass ringing stops there too.
  return static_cast<int>(std::min({static_cast<std::uint64_t>(most), pass - v.pos, ready - need}));
}

void PcmLooper::AddSteady(const Voice& v, std::uint64_t ringing, std::int32_t* __restrict acc,
                          int frames) {
  const RenderedTune& t = *v.tune;
  for (std::uint64_t k = 0; k <= ringing; ++k) {
    const std::int16_t* __restrict pcm = t.pcm.get() + 2 * (v.pos + k * t.pass);
    for (int i = 0; i < 2 * frames; ++i)
      acc[i] += pcm[i];
  }
}

// Adds up to `frames` frames of the voice into acc. A held voice stays where it is; one that
// reaches a frame not yet rendered waits there.
void PcmLooper::AddVoice(Voice& v, std::int32_t* acc, int frames, bool counts) {
  if (v.tune == nullptr) return;
  const RenderedTune& t = *v.tune;
  const bool finished = t.finished.load(std::memory_order_acquire);
  // Frames past the end of the ring-out never sound; until it is known, the room for it counts.
  const std::uint64_t end = finished ? t.total.load(std::memory_order_relaxed) : t.capacity;
  const std::uint64_t ready = t.ready.load(std::memory_order_acquire);
  const std::int16_t* pcm = t.pcm.get();
  for (int i = 0; i < frames;) {
    if (v.Held()) break;
    if (v.pos == t.pass) {
      // The next pass begins here, on this very frame; the ring-out is rendered as it plays.
      v.pos = 0;
      ++v.before;
      if (counts) ++passes_;
    }
    const std::uint64_t ringing = Ringing(v, end);
    if (const int n = SteadyFrames(v, ringing, ready, frames - i); n > 0) {
      AddSteady(v, ringing, acc + 2 * i, n);
      v.pos += static_cast<std::uint64_t>(n);
      i += n;
      continue;
    }
    // A frame of a fade. The furthest frame it needs: the oldest pass still ringing over it.
    if (v.pos + ringing * t.pass >= ready) break;
    std::int32_t left = 0, right = 0;
    for (std::uint64_t k = 0; k <= ringing; ++k) {
      const std::uint64_t at = v.pos + k * t.pass;
      left += pcm[2 * at];
      right += pcm[2 * at + 1];
    }
    if (v.level == steps_) {
      acc[2 * i] += left;
      acc[2 * i + 1] += right;
    } else {
      const float gain = static_cast<float>(v.level) / static_cast<float>(steps_);
      acc[2 * i] += static_cast<std::int32_t>(std::lrintf(static_cast<float>(left) * gain));
      acc[2 * i + 1] += static_cast<std::int32_t>(std::lrintf(static_cast<float>(right) * gain));
    }
    ++v.pos;
    v.level += v.level < v.target ? 1 : v.level > v.target ? -1 : 0;
    ++i;
  }
  if (v.release && v.Held()) v = Voice{};
}

void PcmLooper::Mix(std::int16_t* out, int frames, int channels) {
  std::lock_guard hold(lock_);
  std::int32_t acc[2 * kChunk];
  for (int done = 0; done < frames;) {
    const int n = std::min(kChunk, frames - done);
    std::fill_n(acc, 2 * n, 0);
    AddVoice(main_, acc, n, true);
    for (Voice& f : fading_)
      AddVoice(f, acc, n, false);
    std::int16_t* o = out + static_cast<std::ptrdiff_t>(done) * channels;
    for (int i = 0; i < n; ++i, o += channels) {
      if (channels == 1) {
        o[0] = Clamp((acc[2 * i] + acc[2 * i + 1]) / 2);
        continue;
      }
      o[0] = Clamp(acc[2 * i]);
      o[1] = Clamp(acc[2 * i + 1]);
      std::fill(o + 2, o + channels, std::int16_t{0});
    }
    done += n;
  }
}

}  // namespace sofnar
