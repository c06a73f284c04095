#pragma once
// Plays a rendered piece in a loop, frame by frame on the audio thread. Each pass begins on the
// very frame at which the one before ends musically, and that pass's ring-out (the frames the
// synth went on sounding after its end) is mixed over the new pass's first frames, as if the
// piece were played on. Stopping, letting go or starting again fades what sounds out over a few
// milliseconds rather than cutting it to zero.
#include <cstdint>
#include <mutex>

#include "platform/rendered_tune.h"

namespace sofnar {

class PcmLooper {
 public:
  explicit PcmLooper(int fadeFrames);

  // From the thread that runs the game; each holds the looper's lock only for a moment.
  void Start(const RenderedTune* tune);        // from its first frame; what sounded fades out
  void Pause();                                // fades out and keeps its place
  void Resume();                               // fades in from that place
  void Release();                              // fades out and lets go of the tune
  std::uint64_t PassesEnded() const;           // passes finished since the last Start
  bool Holds(const RenderedTune* tune) const;  // still reading its samples
  bool Silent() const;                         // nothing sounds, nothing fades
  // How far into the tune's frames its voices have read (a pass's ring-out lies beyond the
  // pass): the worker renders a few seconds ahead of this.
  std::uint64_t Furthest(const RenderedTune* tune) const;

  // On the audio thread: writes `frames` frames of `channels` interleaved samples. Left and
  // right go to the first two channels (their mean to a single one), the others stay silent.
  // A frame the worker has not rendered yet (of the pass or of a ring-out over it) is silence,
  // and the piece waits for it.
  void Mix(std::int16_t* out, int frames, int channels);

 private:
  struct Voice {
    const RenderedTune* tune = nullptr;
    std::uint64_t pos = 0;      // frame within the pass
    std::uint64_t before = 0;   // passes played before this one: their ring-outs sound on
    int level = 0, target = 0;  // steps of the fade up from silence: steps_ is full loudness
    bool release = false;       // let go once faded out
    bool Held() const { return level == 0 && target == 0; }
  };
  void FadeAway(Voice& v);
  void AddVoice(Voice& v, std::int32_t* acc, int frames, bool counts);
  static std::uint64_t Ringing(const Voice& v, std::uint64_t end);
  int SteadyFrames(const Voice& v, std::uint64_t ringing, std::uint64_t ready, int most) const;
  static void AddSteady(const Voice& v, std::uint64_t ringing, std::int32_t* acc, int frames);

  const int steps_;
  mutable std::mutex lock_;
  Voice main_;
  Voice fading_[2];
  std::uint64_t passes_ = 0;
};

}  // namespace sofnar
