#pragma once
// Rendered tunes kept on disk, so that each tune is synthesized once per machine and then read
// back instead of synthesized on every change of screen. One file per tune name:
// NAME-KEY.pcm, KEY the hash of everything the samples depend on. A file is written to a
// temporary name beside it and renamed into place only when whole, and read as untrusted: one
// that is short, long, of another tune or damaged is ignored and replaced.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rendered_tune.h"

namespace sofnar {

// What the samples of a tune depend on: the MIDI file's bytes, the soundfont (its path, size and
// time of modification), the rate and kRenderVersion. None when the soundfont cannot be looked at.
std::optional<std::uint64_t> TuneKey(const std::vector<std::uint8_t>& midi,
                                     const std::string& soundFont, int rate);

// The file begins with this, little-endian, then holds total frames of 16-bit little-endian
// samples, left and right.
struct TuneFileHeader {
  std::uint32_t version = 0;
  std::uint32_t rate = 0;
  std::uint32_t channels = 0;
  std::uint32_t bits = 0;
  std::uint64_t pass = 0;   // frames of one pass
  std::uint64_t total = 0;  // frames in the file: the pass and its ring-out
  std::uint64_t key = 0;
  std::uint64_t sum = 0;  // of the samples: a file renamed into place but never written shows
};
constexpr std::size_t kTuneHeaderBytes = 64;
constexpr std::uint32_t kTuneFileVersion = 1;
std::array<std::uint8_t, kTuneHeaderBytes> EncodeTuneHeader(const TuneFileHeader& header);
// Checks the magic; the fields are the caller's to judge.
std::optional<TuneFileHeader> DecodeTuneHeader(const std::uint8_t* bytes);

// Which rendering of which tune a file holds, and the room the tune has for it.
struct TuneId {
  std::string name;  // the MIDI file's name, without its folder
  std::uint64_t key = 0;
  int rate = 0;
  std::uint64_t pass = 0, room = 0;
};

class TuneCache {
 public:
  // folder empty: nothing is kept.
  explicit TuneCache(std::string folder);
  bool Enabled() const { return !folder_.empty(); }
  std::string PathOf(const TuneId& id) const;

  // Reads the tune's file into tune and publishes it whole (ready, total, finished) when the
  // file holds exactly that tune; otherwise false, with nothing published.
  bool Load(RenderedTune& tune, const TuneId& id) const;
  // Whether a file of the tune is there with the right header and size (its samples unread).
  bool Has(const TuneId& id) const;

  // Writes a tune a piece at a time to a temporary file; Commit puts it in place and removes the
  // files of older renderings of the same name. Dropped uncommitted, it leaves nothing behind.
  class Writer {
   public:
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    bool Append(const std::int16_t* samples, std::uint64_t frames);
    bool Commit();

   private:
    friend class TuneCache;
    Writer(TuneCache& cache, TuneId id, int fd, std::string temp);
    TuneCache& cache_;
    const TuneId id_;
    int fd_;
    std::string temp_;
    std::uint64_t frames_ = 0, sum_;
    bool ok_ = true;
  };
  // Null when there is no cache or its folder cannot be made or written.
  std::unique_ptr<Writer> Begin(const TuneId& id);
  // The whole of a finished render at once.
  bool Store(const RenderedTune& tune, const TuneId& id);

 private:
  bool MakeFolder();
  void Say(const std::string& why);  // one line on stderr, once
  void RemoveOlder(const TuneId& id) const;

  const std::string folder_;
  std::atomic<bool> said_{false};
};

}  // namespace sofnar
