#pragma once
// Renders a MIDI piece to samples with FluidSynth, faster than it plays, on whatever thread
// calls it.
#include <fluidsynth/types.h>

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
  fluid_settings_t* get() const { return settings_; }

 private:
  fluid_settings_t* settings_;
};

// The synth's loudness: the gain at which SDL2_mixer played our tunes through the same synth.
constexpr float kSynthGain = 1.2f;

// Renders tune.midi at the settings' rate into tune: its pass, then its ring-out until it
// has died away or the room ends. Publishes frames as they are written. On failure (the
// soundfont or the file refused, no sound at all) marks the tune failed with the reason.
void RenderTune(RenderedTune& tune, const SynthSettings& settings, const std::string& soundFont);

}  // namespace sofnar
