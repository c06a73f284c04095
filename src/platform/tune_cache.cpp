/*
 * Keeps rendered tunes as files in one folder. TuneKey hashes everything the samples depend on
 * with 64-bit FNV-1a, and PathOf turns the tune's name and that key into a file name. A Writer
 * streams samples to a temporary file behind a blank header. Commit then fills in the header with
 * the frame count and sample sum, renames the file into place and deletes other renderings of the
 * same name. Load checks the header against the TuneId and the file's size, reads the samples,
 * then checks the sum and that nothing follows. Errors while writing are reported on stderr at
 * most once per cache.
 */
#include "platform/tune_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/synth_renderer.h"

namespace sofnar {

namespace {

constexpr char kMagic[8] = {'S', 'O', 'F', 'N', 'T', 'U', 'N', 'E'};
constexpr std::uint64_t kFnvBasis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;
// Frames converted and read or written at a time.
constexpr std::uint64_t kChunkFrames = 16384;
// A temporary file this old belongs to a game that ended before it was done with it.
constexpr std::time_t kStaleSeconds = 3600;

// FNV-1a: each byte is XORed in, then the whole is multiplied by the prime, wrapping modulo 2^64.
void Hash(std::uint64_t& h, const void* data, std::size_t n) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < n; ++i)
    h = (h ^ p[i]) * kFnvPrime;
}
// The number as 8 little-endian bytes, so the key does not depend on the machine's byte order.
void HashNumber(std::uint64_t& h, std::uint64_t v) {
  std::uint8_t bytes[8];
  for (int i = 0; i < 8; ++i)
    bytes[i] = static_cast<std::uint8_t>(v >> (8 * i));
  Hash(h, bytes, 8);
}

// The samples' sum, a frame at a time: the same however the frames are split into pieces.
void SumFrames(std::uint64_t& h, const std::uint8_t* le, std::uint64_t frames) {
  // One XOR-and-multiply per 4-byte frame, read as a little-endian 32-bit value with the left
  // sample in the low half.
  for (std::uint64_t i = 0; i < frames; ++i, le += 4) {
    const std::uint32_t frame =
        le[0] | le[1] << 8 | le[2] << 16 | static_cast<std::uint32_t>(le[3]) << 24;
    h = (h ^ frame) * kFnvPrime;
  }
}

// Little-endian into the given number of bytes; bits of v above them are dropped.
void Put(std::uint8_t* at, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint64_t Get(const std::uint8_t* at, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i)
    v |= static_cast<std::uint64_t>(at[i]) << (8 * i);
  return v;
}

// Reads exactly n bytes; false on an error or an early end.
bool ReadAll(int fd, void* to, std::size_t n) {
  auto* p = static_cast<char*>(to);
  while (n > 0) {
    const ssize_t got = ::read(fd, p, n);
    // A read interrupted before any data is retried. A return of 0 means the file ended early.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteAll(int fd, const void* from, std::size_t n) {
  const auto* p = static_cast<const char*>(from);
  while (n > 0) {
    const ssize_t put = ::write(fd, p, n);
    // A write of 0 bytes counts as a failure, so the loop cannot spin.
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    p += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

// Closes the descriptor when it leaves scope, so every early return in Load and Has closes it.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Only lowercase hex digits, as PathOf writes them; false when s is too short.
bool IsHex(const std::string& s, std::size_t from, std::size_t n) {
  if (s.size() < from + n) return false;
  return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(from),
                     s.begin() + static_cast<std::ptrdiff_t>(from + n),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

std::optional<std::uint64_t> TuneKey(const std::vector<std::uint8_t>& midi,
                                     const std::string& soundFont, int rate) {
  // The soundfont must exist. Its size and modification time stand for its contents, so replacing
  // or touching it gives a new key.
  struct stat font {};
  if (::stat(soundFont.c_str(), &font) != 0) return std::nullopt;
  std::uint64_t h = kFnvBasis;
  // Each length is hashed before its bytes, so a MIDI file and soundfont path split at a different
  // place cannot give the same stream.
  HashNumber(h, midi.size());
  Hash(h, midi.data(), midi.size());
  HashNumber(h, soundFont.size());
  Hash(h, soundFont.data(), soundFont.size());
  HashNumber(h, static_cast<std::uint64_t>(font.st_size));
  HashNumber(h, static_cast<std::uint64_t>(font.st_mtim.tv_sec));
  HashNumber(h, static_cast<std::uint64_t>(font.st_mtim.tv_nsec));
  HashNumber(h, static_cast<std::uint64_t>(rate));
  // kRenderVersion is part of every key, so raising it makes every kept file's key differ.
  HashNumber(h, kRenderVersion);
  return h;
}

std::array<std::uint8_t, kTuneHeaderBytes> EncodeTuneHeader(const TuneFileHeader& header) {
  std::array<std::uint8_t, kTuneHeaderBytes> out{};
  // Layout: 8 magic bytes, four 4-byte fields at 8 to 23, four 8-byte fields at 24 to 55; bytes 56
  // to 63 stay zero.
  std::memcpy(out.data(), kMagic, 8);
  Put(&out[8], header.version, 4);
  Put(&out[12], header.rate, 4);
  Put(&out[16], header.channels, 4);
  Put(&out[20], header.bits, 4);
  Put(&out[24], header.pass, 8);
  Put(&out[32], header.total, 8);
  Put(&out[40], header.key, 8);
  Put(&out[48], header.sum, 8);
  return out;
}

// Reads kTuneHeaderBytes from bytes, so the caller must supply that many.
std::optional<TuneFileHeader> DecodeTuneHeader(const std::uint8_t* bytes) {
  if (std::memcmp(bytes, kMagic, 8) != 0) return std::nullopt;
  TuneFileHeader h;
  h.version = static_cast<std::uint32_t>(Get(bytes + 8, 4));
  h.rate = static_cast<std::uint32_t>(Get(bytes + 12, 4));
  h.channels = static_cast<std::uint32_t>(Get(bytes + 16, 4));
  h.bits = static_cast<std::uint32_t>(Get(bytes + 20, 4));
  h.pass = Get(bytes + 24, 8);
  h.total = Get(bytes + 32, 8);
  h.key = Get(bytes + 40, 8);
  h.sum = Get(bytes + 48, 8);
  return h;
}

TuneCache::TuneCache(std::string folder) : folder_(std::move(folder)) {}

std::string TuneCache::PathOf(const TuneId& id) const {
  char key[17];
  // Sixteen lowercase hex digits with leading zeros, plus the terminator: key 0x2a gives
  // 000000000000002a. Every name therefore has the same length, which RemoveOlder relies on.
  std::snprintf(key, sizeof key, "%016" PRIx64, id.key);
  return folder_ + "/" + id.name + "-" + key + ".pcm";
}

namespace {

// Opens the tune's file and reads its header; the header when it is the header of exactly that
// tune and the file's size fits it.
std::optional<TuneFileHeader> OpenTune(const std::string& path, const TuneId& id, Fd& in) {
  // Non-blocking: a pipe put in the file's place must not hold the worker up.
  in.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  // Only a regular file; a folder, device or pipe put in its place counts as absent.
  if (in.fd < 0 || ::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::uint8_t head[kTuneHeaderBytes];
  if (!ReadAll(in.fd, head, kTuneHeaderBytes)) return std::nullopt;
  const auto h = DecodeTuneHeader(head);
  // The size must be exactly the header plus 4 bytes per frame, so 1000 frames make 4064 bytes.
  // total must lie between pass and room.
  if (!h || h->version != kTuneFileVersion || h->channels != 2 || h->bits != 16 ||
      h->rate != static_cast<std::uint32_t>(id.rate) || h->key != id.key || h->pass != id.pass ||
      h->total < h->pass || h->total > id.room ||
      static_cast<std::uint64_t>(st.st_size) != kTuneHeaderBytes + 4 * h->total) {
    return std::nullopt;
  }
  return h;
}

}  // namespace

bool TuneCache::Has(const TuneId& id) const {
  Fd in{-1};
  return Enabled() && !id.name.empty() && OpenTune(PathOf(id), id, in).has_value();
}

bool TuneCache::Load(RenderedTune& tune, const TuneId& id) const {
  // Up to room frames are read into the tune, so room must fit its buffer.
  if (!Enabled() || id.name.empty() || id.room > tune.capacity) return false;
  Fd in{-1};
  const auto h = OpenTune(PathOf(id), id, in);
  if (!h) return false;
  std::uint64_t sum = kFnvBasis;
  std::int16_t* pcm = tune.pcm.get();
  // Read straight into the tune's buffer, 16384 frames (64 KiB) at a time, then converted in
  // place.
  for (std::uint64_t at = 0; at < h->total; at += kChunkFrames) {
    const std::uint64_t n = std::min(kChunkFrames, h->total - at);
    // Each sample's two bytes are read before the sample is written over them, so converting in
    // place loses nothing.
    auto* bytes = reinterpret_cast<std::uint8_t*>(pcm + 2 * at);
    if (!ReadAll(in.fd, bytes, 4 * n)) return false;
    SumFrames(sum, bytes, n);
    // Little-endian on disk: turned into the machine's order in place.
    for (std::uint64_t i = 0; i < 2 * n; ++i)
      pcm[2 * at + i] = static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  }
  std::uint8_t extra;
  // A wrong sum, or any byte past the frames, rejects the file. The buffer may then hold some of
  // its samples, but nothing is published.
  if (sum != h->sum || ::read(in.fd, &extra, 1) != 0) return false;
  tune.total.store(h->total, std::memory_order_relaxed);
  // total is stored before ready and finished, so a reader that acquires either sees the right
  // total.
  tune.ready.store(h->total, std::memory_order_release);
  tune.finished.store(true, std::memory_order_release);
  return true;
}

void TuneCache::Say(const std::string& why) {
  // exchange lets only the first caller print, even with several threads writing.
  if (said_.exchange(true)) return;
  std::fprintf(stderr, "Sofnar: cannot keep rendered music in %s: %s; it is synthesized anew\n",
               folder_.c_str(), why.c_str());
}

// Made with its missing parents, for the player's eyes only.
bool TuneCache::MakeFolder() {
  // Calls mkdir at each slash and at the end: for a/b/c it makes a, then a/b, then a/b/c. Starting
  // at 1 skips the root of an absolute path, and parts that already exist are fine.
  for (std::size_t at = 1; at <= folder_.size(); ++at) {
    if (at < folder_.size() && folder_[at] != '/') continue;
    const std::string part = folder_.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      Say(part + ": " + std::strerror(errno));
      return false;
    }
  }
  struct stat st {};
  // EEXIST also arises when the last part is a file, hence the check that it is a folder.
  if (::stat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    Say("not a folder");
    return false;
  }
  return true;
}

std::unique_ptr<TuneCache::Writer> TuneCache::Begin(const TuneId& id) {
  if (!Enabled() || id.name.empty() || !MakeFolder()) return nullptr;
  std::string temp = PathOf(id) + ".XXXXXX";
  // mkostemp replaces the XXXXXX with a unique suffix, so a temporary name is 7 characters longer
  // than the final one; RemoveOlder recognises leftovers by this.
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    Say(std::strerror(errno));
    return nullptr;
  }
  std::unique_ptr<Writer> writer(new Writer(*this, id, fd, std::move(temp)));
  // Room for the header, written last.
  const std::array<std::uint8_t, kTuneHeaderBytes> blank{};
  // If the blank header cannot be written, ok_ is false, and Append and Commit then fail without
  // writing more.
  writer->ok_ = WriteAll(fd, blank.data(), blank.size());
  return writer;
}

TuneCache::Writer::Writer(TuneCache& cache, TuneId id, int fd, std::string temp)
    : cache_(cache), id_(std::move(id)), fd_(fd), temp_(std::move(temp)), sum_(kFnvBasis) {}

TuneCache::Writer::~Writer() {
  if (fd_ >= 0) ::close(fd_);
  // temp_ is cleared only after a successful rename, so an uncommitted or failed file is removed
  // here.
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

bool TuneCache::Writer::Append(const std::int16_t* samples, std::uint64_t frames) {
  // 4 bytes per frame: 64 KiB on the stack.
  std::uint8_t bytes[4 * kChunkFrames];
  for (std::uint64_t at = 0; ok_ && at < frames; at += kChunkFrames) {
    const std::uint64_t n = std::min(kChunkFrames, frames - at);
    for (std::uint64_t i = 0; i < 2 * n; ++i) {
      // Going through uint16 keeps the two's-complement bits: -2 becomes 0xfffe, written as fe
      // then ff.
      const auto s = static_cast<std::uint16_t>(samples[2 * at + i]);
      bytes[2 * i] = static_cast<std::uint8_t>(s);
      bytes[2 * i + 1] = static_cast<std::uint8_t>(s >> 8);
    }
    SumFrames(sum_, bytes, n);
    ok_ = WriteAll(fd_, bytes, 4 * n);
  }
  // frames_ also counts frames after a failure, but Commit then refuses because ok_ is false.
  frames_ += frames;
  if (!ok_) cache_.Say(std::string("writing: ") + std::strerror(errno));
  return ok_;
}

bool TuneCache::Writer::Commit() {
  if (!ok_) return false;
  TuneFileHeader h;
  h.version = kTuneFileVersion;
  h.rate = static_cast<std::uint32_t>(id_.rate);
  h.channels = 2;
  h.bits = 16;
  h.pass = id_.pass;
  h.total = frames_;
  h.key = id_.key;
  h.sum = sum_;
  const auto head = EncodeTuneHeader(h);
  const std::string path = cache_.PathOf(id_);
  // The header goes over the blank one at offset 0. close is checked too, since a late write error
  // can surface there.
  ok_ = ::lseek(fd_, 0, SEEK_SET) == 0 && WriteAll(fd_, head.data(), head.size()) &&
        ::close(fd_) == 0;
  // The descriptor is released whether or not close succeeded, so the destructor must not close it
  // again.
  fd_ = -1;
  // rename replaces any file already at the path in one step, so a reader finds either the old
  // whole file or the new one.
  if (ok_ && ::rename(temp_.c_str(), path.c_str()) != 0) ok_ = false;
  if (!ok_) {
    cache_.Say(path + ": " + std::strerror(errno));
    return false;
  }
  temp_.clear();
  cache_.RemoveOlder(id_);
  return true;
}

bool TuneCache::Store(const RenderedTune& tune, const TuneId& id) {
  auto writer = Begin(id);
  // Stops at the first failing step; the writer's destructor then removes the temporary file.
  return writer && writer->Append(tune.pcm.get(), tune.total.load()) && writer->Commit();
}

// Another rendering of the same tune (an older file, soundfont or synth) is of no more use, and a
// temporary file of the same name left for an hour was left by a game that ended.
void TuneCache::RemoveOlder(const TuneId& id) const {
  DIR* dir = ::opendir(folder_.c_str());
  if (dir == nullptr) return;
  // The name of the file just committed, without the folder and its slash.
  const std::string keep = PathOf(id).substr(folder_.size() + 1);
  const std::string prefix = id.name + "-";
  // For example, the name x.mid gives the prefix x.mid- of 6 characters, so base is 6 + 16 + 4 =
  // 26.
  const std::size_t base = prefix.size() + 16 + 4;  // NAME-KEY.pcm
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string file = entry->d_name;
    // Only this tune's names, with a 16-digit hex key and .pcm, are considered; other files in the
    // folder are left alone.
    if (file == keep || !file.starts_with(prefix) || !IsHex(file, prefix.size(), 16) ||
        file.compare(prefix.size() + 16, 4, ".pcm") != 0) {
      continue;
    }
    const std::string path = folder_ + "/" + file;
    // st is filled only for a possible temporary. lstat judges a link as itself rather than its
    // target, and age is measured from the last modification.
    struct stat st {};
    // A final name with another key is an older rendering and is removed at once.
    if (file.size() == base) {
      ::unlink(path.c_str());
    } else if (file.size() == base + 7 && file[base] == '.' && ::lstat(path.c_str(), &st) == 0 &&
               S_ISREG(st.st_mode) && now - st.st_mtime > kStaleSeconds) {
      ::unlink(path.c_str());
    }
  }
  ::closedir(dir);
}

}  // namespace sofnar
