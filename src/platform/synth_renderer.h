#pragma once
// Renders a MIDI piece to samples with FluidSynth, faster than it plays, on whatever thread
// calls it.
#include <fluidsynth/types.h>

#include <cstdint>
#include <memory>
#include <string>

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
  struct Synth;
  RenderedTune& tune_;
  std::unique_ptr<Synth> synth_;
  std::string error_ = "the synth refuses it";
  std::uint64_t at_ = 0, quietRun_ = 0;
  bool heard_ = false, done_ = false;
};

// The whole tune at once.
void RenderTune(RenderedTune& tune, const SynthSettings& settings, const std::string& soundFont);

}  // namespace sofnar
