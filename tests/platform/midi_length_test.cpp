/*
 * Tests that MidiLengthSeconds times a standard MIDI file by its tempo map and the last event of
 * its longest track, and that it refuses, with a non-empty error, what it cannot time. The files
 * are built byte by byte: Chunk wraps a body in a four-letter id and a length, Smf writes the
 * header chunk and then one track chunk per body, and Join concatenates events. Length wraps the
 * call so that a refusal fails the test and yields -1.
 */
#include "sound/midi_length.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace sofnar {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The length goes out as four big-endian bytes, shifts 24, 16, 8 and 0, so a six-byte body gets 0,
// 0, 0, 6.
Bytes Chunk(const char* id, const Bytes& body) {
  Bytes out(id, id + 4);
  const auto n = static_cast<std::uint32_t>(body.size());
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(n >> shift));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The header body is six bytes: a zero high byte before the format, then the track count and the
// division as two big-endian bytes each, so 480 becomes 0x01, 0xE0.
Bytes Smf(int format, int division, const std::vector<Bytes>& tracks) {
  const auto n = tracks.size();
  Bytes out =
      Chunk("MThd", {0, static_cast<std::uint8_t>(format), static_cast<std::uint8_t>(n >> 8),
                     static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(division >> 8),
                     static_cast<std::uint8_t>(division)});
  for (const Bytes& t : tracks) {
    const Bytes chunk = Chunk("MTrk", t);
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  return out;
}

// Track events; delta times as variable-length numbers.
const Bytes kEnd = {0xFF, 0x2F, 0x00};
// A tempo meta event holds microseconds per quarter in three bytes: 600000 is 100 bpm, 300000 is
// 200 bpm.
Bytes Tempo(std::uint32_t us) {
  return {0xFF,
          0x51,
          0x03,
          static_cast<std::uint8_t>(us >> 16),
          static_cast<std::uint8_t>(us >> 8),
          static_cast<std::uint8_t>(us)};
}
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A refusal gives -1, which no case expects, so the EXPECT_NEAR that follows fails as well.
double Length(const Bytes& smf) {
  std::string error;
  const auto seconds = MidiLengthSeconds(smf, &error);
  EXPECT_TRUE(seconds.has_value()) << error;
  return seconds.value_or(-1);
}

TEST(MidiLengthTest, TimesThePieceByItsTempoMapAndLastEvent) {
  // Deltas are variable-length: 0x87 0x40 is 7*128+64 = 960 ticks, one second at 480 a quarter and
  // 120 bpm. In the tempo-change case the second track's 960 ticks are 480 at 0.6 s a quarter plus
  // 480 at 0.3 s, giving 0.9 s. In the longest-track case, at 96 ticks a quarter, 96 ticks are 0.5
  // s and 192 ticks are 1.0 s.
  struct Case {
    const char* what;
    Bytes smf;
    double seconds;
  } cases[] = {
      // 960 ticks at 480 a quarter and the default 120 bpm.
      {"default tempo",
       Smf(0, 480, {Join({{0x00, 0x90, 60, 100, 0x87, 0x40, 0x80, 60, 0, 0x00}, kEnd})}), 1.0},
      // The end-of-track after a rest still counts: the loop keeps its bar.
      {"rest before the end",
       Smf(0, 480, {Join({{0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0}, {0x87, 0x40}, kEnd})}),
       1.5},
      // 100 bpm for a quarter, then 200 bpm for a quarter; the tempo sits in the first track
      // and applies to the second.
      {"tempo change in another track",
       Smf(1, 480,
           {Join({{0x00}, Tempo(600000), {0x83, 0x60}, Tempo(300000), {0x00}, kEnd}),
            Join({{0x87, 0x40}, kEnd})}),
       0.9},
      {"longest track wins", Smf(1, 96, {Join({{0x60}, kEnd}), Join({{0x81, 0x40}, kEnd})}), 1.0},
      {"tempo after the end is ignored",
       Smf(1, 480,
           {Join({{0x83, 0x60}, kEnd}), Join({{0x87, 0x40}, Tempo(1000000), {0x00}, kEnd})}),
       1.0},
      // Running status, a sysex and an unknown meta event must not throw the timing off.
      {"running status and skipped events",
       Smf(0, 480,
           {Join({{0x00, 0xF0, 0x03, 0x7E, 0x09, 0xF7},
                  {0x00, 0xFF, 0x7F, 0x02, 1, 2},
                  {0x00, 0x90, 60, 100, 0x83, 0x60, 60, 0, 0x00, 0xC0, 5, 0x00, 0xE0, 0, 64},
                  {0x83, 0x60},
                  kEnd})}),
       1.0},
      {"no end-of-track", Smf(0, 480, {{0x87, 0x40, 0x90, 60, 100}}), 1.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Length(c.smf), c.seconds, 1e-9) << c.what;
}

TEST(MidiLengthTest, SkipsChunksOfUnknownKinds) {
  Bytes smf = Smf(0, 480, {Join({{0x87, 0x40}, kEnd})});
  const Bytes odd = Chunk("XFIH", {1, 2, 3});
  // Offset 14 is just past the header chunk (8 bytes of id and length, 6 of body), so the unknown
  // chunk sits before the track.
  smf.insert(smf.begin() + 14, odd.begin(), odd.end());
  EXPECT_NEAR(Length(smf), 1.0, 1e-9);
}

TEST(MidiLengthTest, RefusesWhatItCannotTime) {
  const Bytes good =
      Smf(0, 480, {Join({{0x00, 0x90, 60, 100, 0x87, 0x40, 0x80, 60, 0, 0x00}, kEnd})});
  const Bytes empty = Join({{0x00}, kEnd});
  Bytes oneOfTwo = Smf(1, 480, {empty});
  // Byte 11 is the low byte of the header's track count.
  oneOfTwo[11] = 2;  // two tracks announced, one there
  struct Case {
    const char* what;
    Bytes smf;
  } cases[] = {
      {"empty", {}},
      {"a wave file", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"SMPTE division", Smf(0, 0xE728, {empty})},
      {"format 3", Smf(3, 480, {empty})},
      {"missing track", oneOfTwo},
      {"data without status", Smf(0, 480, {Join({{0x00, 60, 100}, kEnd})})},
      {"short tempo", Smf(0, 480, {Join({{0x00, 0xFF, 0x51, 0x02, 1, 2}, kEnd})})},
      {"zero tempo", Smf(0, 480, {Join({{0x00}, Tempo(0), {0x00}, kEnd})})},
      {"five-byte delta", Smf(0, 480, {Join({{0x81, 0x81, 0x81, 0x81, 0x01}, kEnd})})},
      {"system message", Smf(0, 480, {Join({{0x00, 0xF2, 0, 0}, kEnd})})},
  };
  // Each refused case must also say why. The loop after this one cuts the good file at every
  // length short of whole, and each cut must be refused.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(MidiLengthSeconds(c.smf, &error).has_value()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // Every cut of a good file is refused, and none is read past its end.
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(MidiLengthSeconds(std::span(good.data(), n)).has_value()) << n << " bytes";
}

// Files come from SOFNAR_DATA_DIR. Each expected length is bars × 4 beats × seconds a beat, so
// TITLE.MID at 120 bpm is 32 × 4 × 0.5 = 64 s.
TEST(MidiLengthTest, TimesTheGamesMusic) {
  // Bar counts and tempos the tunes are written with: 32 bars at 120, 24 at 96, 38 at 84 bpm.
  struct Case {
    const char* file;
    double seconds;
  } cases[] = {
      {"TITLE.MID", 32 * 4 * 0.5},
      {"SEL.MID", 24 * 4 * 0.625},
      {"GAME.MID", 38 * 4 * 0.714286},
  };
  for (const Case& c : cases) {
    std::ifstream in(std::string(SOFNAR_DATA_DIR) + "/" + c.file, std::ios::binary);
    ASSERT_TRUE(in) << c.file;
    const Bytes smf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NEAR(Length(smf), c.seconds, 1e-9) << c.file;
  }
}

}  // namespace
}  // namespace sofnar
