#pragma once
// Renders a MIDI piece to samples with FluidSynth, faster than it plays, on whatever thread
// calls it.
#include <string>

#include "platform/rendered_tune.h"

namespace sofnar {

// The synth's loudness: the gain at which SDL2_mixer played our tunes through the same synth.
constexpr float kSynthGain = 1.2f;

// Renders tune.midi at `rate` frames a second into tune: its pass, then its ring-out until it
// has died away or the room ends. Publishes frames as they are written. On failure (the
// soundfont or the file refused, no sound at all) marks the tune failed with the reason.
void RenderTune(RenderedTune& tune, const std::string& soundFont, int rate);

}  // namespace sofnar
