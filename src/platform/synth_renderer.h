#pragma once
// Renders a MIDI piece to samples with FluidSynth, faster than it plays, on whatever thread
// calls it.
#include <fluidsynth/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rendered_tune.h"

namespace sofnar {

// FluidSynth's settings, shared by every render. Making them asks the audio drivers FluidSynth
// knows for their devices, SDL's among them, so they are made once on the game's thread before
// SDL's audio starts: on the worker that would race with SDL.
class SynthSettings {
 public:
  SynthSettings();
  ~SynthSettings();
  SynthSettings(const SynthSettings&) = delete;
  SynthSettings& operator=(const SynthSettings&) = delete;
  void SetRate(int rate);
  int Rate() const { return rate_; }
  fluid_settings_t* get() const { return settings_; }

 private:
  fluid_settings_t* settings_;
  int rate_ = 44100;
};

// The synth's loudness: the gain at which SDL2_mixer played our tunes through the same synth.
constexpr float kSynthGain = 1.2f;
// Kept with every rendered tune on disk: a different number makes every kept tune stale. Raise it
// whenever the synth's settings, its gain or the way the samples are made change.
constexpr std::uint32_t kRenderVersion = 1;
// Frames rendered at a time.
constexpr int kSynthBlock = 1024;

// The synth playing a piece from its start, a block at a time: its pass of `pass` frames, then
// its ring-out until it has died away or `room` frames are written.
class SynthStream {
 public:
  SynthStream(const std::vector<std::uint8_t>& midi, std::uint64_t pass, std::uint64_t room,
              const SynthSettings& settings, const std::string& soundFont);
  ~SynthStream();
  SynthStream(const SynthStream&) = delete;
  SynthStream& operator=(const SynthStream&) = delete;
  // Writes the next block (at most kSynthBlock frames, left and right) to out; the frames
  // written, 0 once the piece is over.
  int Next(std::int16_t* out);
  std::uint64_t At() const { return at_; }  // frames written so far
  bool Over() const { return over_; }
  // The soundfont or the file refused, or nothing heard in the whole pass.
  bool Failed() const { return over_ && !heard_; }
  std::string Reason() const;

 private:
  struct Synth;
  std::unique_ptr<Synth> synth_;
  const std::uint64_t pass_, room_;
  std::string error_ = "the synth refuses it";
  bool loaded_ = false;
  std::uint64_t at_ = 0, quietRun_ = 0;
  bool heard_ = false, over_ = false;
};

// Renders tune.midi at the settings' rate into tune, a stretch at a time: its pass, then its
// ring-out until it has died away or the room ends. Publishes frames as they are written. On
// failure (the soundfont or the file refused, no sound at all) marks the tune failed with the
// reason. The synth stays loaded between stretches, so nothing is rendered twice.
class SynthRender {
 public:
  SynthRender(RenderedTune& tune, const SynthSettings& settings, const std::string& soundFont);
  ~SynthRender();
  SynthRender(const SynthRender&) = delete;
  SynthRender& operator=(const SynthRender&) = delete;
  // Renders on until frame `until` is written or the tune is done; true once it is done
  // (finished, failed or cancelled) and the synth can go.
  bool RenderUntil(std::uint64_t until);

 private:
  RenderedTune& tune_;
  SynthStream stream_;
  bool done_ = false;
};

// The whole tune at once.
void RenderTune(RenderedTune& tune, const SynthSettings& settings, const std::string& soundFont);

}  // namespace sofnar
