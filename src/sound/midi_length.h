#pragma once
// How long a Standard MIDI File plays, read from its tempo map and its last event. The synth
// reports the end of a piece seconds after the music is over, so the player times it itself.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace sofnar {

struct MidiTiming {
  double seconds = 0;  // from the first tick to the latest event of any track
  int notes = 0;       // note-ons that sound (velocity above zero)
};

// The piece's length and how many notes it plays. Empty when the bytes are no SMF this reader
// can time (truncated chunks, SMPTE division, a broken event); error then says why.
std::optional<MidiTiming> TimeMidi(std::span<const std::uint8_t> bytes,
                                   std::string* error = nullptr);

// Seconds from the first tick to the latest event of any track (its end-of-track included),
// with every tempo change of every track applied. Empty when the bytes are no SMF this reader
// can time (truncated chunks, SMPTE division, a broken event); error then says why.
std::optional<double> MidiLengthSeconds(std::span<const std::uint8_t> bytes,
                                        std::string* error = nullptr);

}  // namespace sofnar
