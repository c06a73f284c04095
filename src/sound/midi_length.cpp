/*
 * Measures a standard MIDI file's playing time and counts its note-ons. TimeMidi reads the header
 * and hands each track chunk to ReadTrack, which collects tempo changes and the tick of the
 * track's last event. TimeMidi then converts the longest track's ticks to seconds by walking the
 * sorted tempo changes, starting from 120 bpm. Every read goes through Reader, which reports
 * running out of bytes instead of reading past the end. MidiLengthSeconds keeps only the seconds.
 */
#include "sound/midi_length.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace sofnar {

namespace {

constexpr std::uint32_t kDefaultTempo = 500000;  // microseconds per quarter: 120 bpm

// Reads big-endian fields and variable-length numbers without ever running past the end.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::size_t Left() const { return bytes_.size() - pos_; }
  bool Byte(std::uint8_t& out) {
    if (AtEnd()) return false;
    out = bytes_[pos_++];
    return true;
  }
  bool Peek(std::uint8_t& out) const {
    if (AtEnd()) return false;
    out = bytes_[pos_];
    return true;
  }
  bool BigEndian(int size, std::uint32_t& out) {
    if (Left() < static_cast<std::size_t>(size)) return false;
    out = 0;
    for (int i = 0; i < size; ++i)
      out = (out << 8) | bytes_[pos_++];
    return true;
  }
  // At most four bytes, as the file format allows.
  bool Number(std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t b = 0;
      if (!Byte(b)) return false;
      // Seven bits per byte, with the high bit set meaning more bytes follow: 0x81 0x00 gives 128.
      out = (out << 7) | (b & 0x7Fu);
      if ((b & 0x80) == 0) return true;
    }
    // A fourth byte with its high bit set makes the number too long, and it is refused.
    return false;
  }
  bool Skip(std::size_t n) {
    if (Left() < n) return false;
    pos_ += n;
    return true;
  }
  // Callers make sure n bytes are left, as each call here checks Left first.
  std::span<const std::uint8_t> Take(std::size_t n) {
    const auto part = bytes_.subspan(pos_, n);
    pos_ += n;
    return part;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

using Tempo = std::pair<std::uint64_t, std::uint32_t>;  // tick, microseconds per quarter

bool Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return false;
}

// Walks one track chunk; its tempo changes go into tempos, the tick of its last event into end.
bool ReadTrack(std::span<const std::uint8_t> body, std::vector<Tempo>& tempos, std::uint64_t& end,
               int& notes, std::string* error) {
  Reader r(body);
  std::uint64_t tick = 0;
  std::uint8_t running = 0;
  while (!r.AtEnd()) {
    std::uint32_t delta = 0;
    std::uint8_t status = 0;
    // Peek, not Byte: a byte below 0x80 here is the first data byte of a running-status message
    // and must stay unread.
    if (!r.Number(delta) || !r.Peek(status)) return Fail(error, "a track event is cut off");
    tick += delta;
    // end follows every event, so it holds the last event's tick whenever the track stops.
    end = tick;
    if (status == 0xFF) {
      std::uint8_t kind = 0;
      std::uint32_t size = 0;
      r.Skip(1);
      if (!r.Byte(kind) || !r.Number(size) || r.Left() < size) {
        return Fail(error, "a meta event is cut off");
      }
      const auto data = r.Take(size);
      if (kind == 0x2F) return true;  // the track ends here, whatever follows in the chunk
      if (kind == 0x51) {
        if (size != 3) return Fail(error, "a tempo event does not hold three bytes");
        // Three bytes, most significant first: 07 A1 20 gives 500000 microseconds, 120 bpm.
        const std::uint32_t us = (std::uint32_t{data[0]} << 16) | (data[1] << 8) | data[2];
        if (us == 0) return Fail(error, "a tempo of zero");
        tempos.emplace_back(tick, us);
      }
    } else if (status == 0xF0 || status == 0xF7) {
      std::uint32_t size = 0;
      r.Skip(1);
      if (!r.Number(size) || !r.Skip(size)) return Fail(error, "a system exclusive is cut off");
    } else {
      if (status & 0x80) {
        if (status >= 0xF0) return Fail(error, "a system message has no place in a file");
        running = status;
        r.Skip(1);
      } else if (running == 0) {
        return Fail(error, "data bytes without a status byte");
      }
      const int kind = running & 0xF0;
      // Program change and channel pressure carry one data byte; all other channel messages carry
      // two.
      const std::size_t size = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
      if (r.Left() < size) return Fail(error, "a channel message is cut off");
      const auto data = r.Take(size);
      for (const std::uint8_t b : data)
        if (b & 0x80) return Fail(error, "a status byte where a data byte belongs");
      // A note-on with velocity 0 acts as a note-off and is not counted.
      if (kind == 0x90 && data[1] != 0) ++notes;
    }
  }
  return true;  // no end-of-track: the last event still ends the track
}

}  // namespace

std::optional<MidiTiming> TimeMidi(std::span<const std::uint8_t> bytes, std::string* error) {
  Reader r(bytes);
  std::uint32_t id = 0, size = 0, format = 0, tracks = 0, division = 0;
  // The header may be longer than 6 bytes; the extra bytes are skipped.
  if (!r.BigEndian(4, id) || id != 0x4D546864 || !r.BigEndian(4, size) || size < 6 ||
      !r.BigEndian(2, format) || !r.BigEndian(2, tracks) || !r.BigEndian(2, division) ||
      !r.Skip(size - 6)) {
    Fail(error, "no MIDI file header");
    return std::nullopt;
  }
  if (format > 2) {
    Fail(error, "unknown MIDI file format " + std::to_string(format));
    return std::nullopt;
  }
  // Bit 15 set means SMPTE time, which this reader does not convert; zero would divide by zero at
  // the end.
  if ((division & 0x8000) != 0 || division == 0) {
    Fail(error, "the time division is not in ticks per quarter note");
    return std::nullopt;
  }

  std::vector<Tempo> tempos;
  std::uint64_t end = 0;
  int notes = 0;
  for (std::uint32_t found = 0; found < tracks;) {
    if (!r.BigEndian(4, id) || !r.BigEndian(4, size) || r.Left() < size) {
      Fail(error, "track " + std::to_string(found + 1) + " of " + std::to_string(tracks) +
                      " is missing or cut off");
      return std::nullopt;
    }
    const auto body = r.Take(size);
    // A chunk of another kind is skipped without counting toward tracks, so found counts track
    // chunks only.
    if (id != 0x4D54726B) continue;  // a chunk of a kind this reader does not know
    std::uint64_t trackEnd = 0;
    if (!ReadTrack(body, tempos, trackEnd, notes, error)) return std::nullopt;
    end = std::max(end, trackEnd);
    ++found;
  }

  // Tempo changes of all tracks apply to all of them; at one tick, the last one read wins.
  std::stable_sort(tempos.begin(), tempos.end(),
                   [](const Tempo& a, const Tempo& b) { return a.first < b.first; });
  // For example, at 480 ticks per quarter, with a change to 250000 at tick 960 and end at 1920:
  // 960*500000 + 960*250000 = 720000000, which divided by 480 and 1e6 gives 1.5 seconds. Changes
  // at or after end are left out.
  double micros = 0.0;
  std::uint64_t from = 0;
  std::uint32_t tempo = kDefaultTempo;
  for (const auto& [tick, us] : tempos) {
    if (tick >= end) break;
    micros += static_cast<double>(tick - from) * tempo;
    from = tick;
    tempo = us;
  }
  micros += static_cast<double>(end - from) * tempo;
  return MidiTiming{micros / division / 1e6, notes};
}

std::optional<double> MidiLengthSeconds(std::span<const std::uint8_t> bytes, std::string* error) {
  const auto timing = TimeMidi(bytes, error);
  if (!timing) return std::nullopt;
  return timing->seconds;
}

}  // namespace sofnar
