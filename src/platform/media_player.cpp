#include "platform/media_player.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/audio_libraries.h"
#include "platform/music_worker.h"
#include "platform/pcm_looper.h"
#include "sound/media_command.h"
#include "sound/midi_length.h"

namespace sofnar {

namespace {

// The click has a channel of its own, so a new click cuts the one before it short.
constexpr int kClickChannel = 0;
// Stopping, closing or changing the music fades it out over this long.
constexpr int kFadeMillis = 10;
// Room for the ring-out after a pass: the synth's reverb dies away well within it.
constexpr int kRingOutSeconds = 5;

// Chunks exist only once the mixer is loaded.
struct FreeChunk {
  void operator()(Mix_Chunk* c) const { Mixer()->FreeChunk(c); }
};
using Chunk = std::unique_ptr<Mix_Chunk, FreeChunk>;

std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// A SoundFont 2 file begins "RIFF", a size, "sfbk". Anything else the synth would try to read
// as other kinds of instrument file, with messages of its own on stderr.
bool IsSoundFont(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  char head[12] = {};
  std::ifstream in(path, std::ios::binary);
  return in.read(head, 12) && std::memcmp(head, "RIFF", 4) == 0 &&
         std::memcmp(head + 8, "sfbk", 4) == 0;
}

}  // namespace

struct MediaPlayer::Impl {
  enum class Readiness { kUntried, kReady, kFailed };
  // Where the piece stands for the game. kEnded: its pass is over, though the looper already
  // plays the next one, so that a restart asked for now costs nothing and comes on time.
  enum class Position { kStart, kPlaying, kPaused, kEnded };

  std::string soundFont;
  std::string cacheFolder;
  const MixerLibrary* mix = nullptr;
  const SynthLibrary* fluid = nullptr;
  Readiness audio = Readiness::kUntried;
  Readiness synth = Readiness::kUntried;
  bool logged = false;
  std::set<std::string> refused;  // files already said to be damaged
  int rate = 44100;
  int channels = 2;

  std::optional<SynthSettings> settings;
  std::optional<PcmLooper> looper;
  std::optional<MusicWorker> worker;

  bool open = false;
  std::shared_ptr<RenderedTune> tune;
  std::shared_ptr<RenderedTune> kept;  // the piece last closed, for an open of the same file
  Position position = Position::kStart;
  bool carryOn = false;        // at kStart: the next pass already sounds, from its first frame
  std::uint64_t passMark = 0;  // the looper's count of passes when this pass began

  std::unordered_map<std::string, Chunk> clicks;

  // One line on stderr explains a silent game; the player sees no message.
  void Log(const std::string& text) {
    if (logged) return;
    logged = true;
    std::fprintf(stderr, "Sofnar: %s; the game runs without sound\n", text.c_str());
  }

  bool AudioReady() {
    if (audio != Readiness::kUntried) return audio == Readiness::kReady;
    audio = Readiness::kFailed;
    std::string why;
    mix = Mixer(&why);
    if (mix == nullptr) {
      Log(why);
      return false;
    }
    // Without the synth the click still plays; the music fails at its open.
    fluid = Synth(&why);
    if (fluid == nullptr) {
      synth = Readiness::kFailed;
      std::fprintf(stderr, "Sofnar: %s; the game runs without music\n", why.c_str());
    } else {
      settings.emplace();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log(std::string("no audio: ") + SDL_GetError());
      return false;
    }
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, MediaPlayer::kBufferFrames) != 0) {
      Log(std::string("no audio device: ") + SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    mix->ReserveChannels(kClickChannel + 1);
    Uint16 format = 0;
    mix->QuerySpec(&rate, &format, &channels);
    audio = Readiness::kReady;
    if (format != AUDIO_S16SYS) synth = Readiness::kFailed;  // the looper writes 16-bit samples
    return true;
  }

  static void MixMusic(void* self, Uint8* stream, int bytes) {
    auto& me = *static_cast<Impl*>(self);
    const int frameBytes = 2 * me.channels;
    me.looper->Mix(reinterpret_cast<std::int16_t*>(stream), bytes / frameBytes, me.channels);
  }

  // The music plays through the mixer's music hook; the synth itself runs on the worker.
  bool SynthReady() {
    if (!AudioReady()) return false;
    if (synth != Readiness::kUntried) return synth == Readiness::kReady;
    synth = Readiness::kFailed;
    if (!IsSoundFont(soundFont)) {
      Log("no soundfont " + soundFont);
      return false;
    }
    settings->SetRate(rate);
    looper.emplace(rate * kFadeMillis / 1000);
    worker.emplace(*looper, *settings, soundFont, cacheFolder);
    mix->HookMusic(&Impl::MixMusic, this);
    synth = Readiness::kReady;
    return true;
  }

  // A damaged file is refused once and for all: nothing is left open for the poll to restart.
  MediaError Refuse(const std::string& path, const std::string& why, std::string& reason) {
    reason = "cannot play " + path + ": " + why;
    if (refused.insert(path).second) {
      std::fprintf(stderr, "Sofnar: %s; that music stays silent\n", reason.c_str());
    }
    return kMediaCannotLoad;
  }

  MediaError Open(const std::string& path, std::string& reason) {
    if (open) {
      reason = "bgm is open already";
      return kMediaAlreadyOpen;
    }
    if (!SynthReady()) {
      reason = "no music device";
      return kMediaNoDevice;
    }
    auto bytes = ReadFile(path);
    if (!bytes) {
      reason = "cannot read " + path;
      return kMediaFileUnreadable;
    }
    std::string why;
    const auto timing = TimeMidi(*bytes, &why);
    if (!timing) return Refuse(path, why, reason);
    if (timing->notes == 0) return Refuse(path, "it holds no note", reason);
    const auto pass = static_cast<std::uint64_t>(std::llround(timing->seconds * rate));
    if (pass == 0) return Refuse(path, "it lasts no time", reason);

    if (kept && kept->midi == *bytes && !kept->failed) {
      tune = std::move(kept);  // the same piece again: its samples are still here
    } else {
      if (kept) worker->Dispose(std::move(kept));
      kept.reset();
      const auto room = pass + static_cast<std::uint64_t>(kRingOutSeconds) * rate;
      tune = std::make_shared<RenderedTune>(std::move(*bytes), pass, room,
                                            std::filesystem::path(path).filename().string());
      worker->Render(tune);
    }
    open = true;
    position = Position::kStart;
    carryOn = false;
    return kMediaOk;
  }

  // The looper says when a pass is over, counted in the frames it has played.
  void NoteTheEnd() {
    if (position == Position::kPlaying && looper->PassesEnded() > passMark) {
      position = Position::kEnded;
    }
  }

  MediaError Play() {
    NoteTheEnd();
    switch (position) {
      case Position::kPlaying:
        break;
      case Position::kPaused:
        looper->Resume();
        break;
      case Position::kEnded:
        // Played on from its end, a piece goes on with the pass that already sounds.
        passMark = looper->PassesEnded();
        break;
      case Position::kStart:
        if (carryOn) {
          passMark = looper->PassesEnded();
        } else {
          looper->Start(tune.get());
          passMark = 0;
        }
        break;
    }
    carryOn = false;
    position = Position::kPlaying;
    return kMediaOk;
  }

  // Right after the end the next pass is already under way on its exact frame: the seek only
  // takes it as the new start. At any other moment the piece starts again from its first frame.
  void Rewind() {
    NoteTheEnd();
    switch (position) {
      case Position::kEnded:
        carryOn = true;
        break;
      case Position::kPlaying:
        looper->Pause();
        carryOn = false;
        break;
      case Position::kPaused:
        carryOn = false;
        break;
      case Position::kStart:
        break;
    }
    position = Position::kStart;
  }

  void Stop() {
    NoteTheEnd();
    switch (position) {
      case Position::kPlaying:
        looper->Pause();
        position = Position::kPaused;
        break;
      case Position::kEnded:
        looper->Pause();
        position = Position::kStart;
        break;
      case Position::kStart:
        if (carryOn) looper->Pause();
        carryOn = false;
        break;
      case Position::kPaused:
        break;
    }
  }

  void Close() {
    looper->Release();
    if (tune->failed) {
      worker->Dispose(std::move(tune));
    } else {
      if (kept) worker->Dispose(std::move(kept));
      kept = std::move(tune);
    }
    tune.reset();
    open = false;
  }

  MediaError Mode(std::string& answer, std::string& reason) {
    if (tune->failed.load(std::memory_order_acquire)) {
      // Said once; the poll then fails quietly and nothing restarts.
      reason = "the synth cannot play it: " + tune->reason;
      if (refused.insert("synth:" + tune->reason).second) {
        std::fprintf(stderr, "Sofnar: %s; that music stays silent\n", reason.c_str());
      }
      return kMediaCannotPlay;
    }
    NoteTheEnd();
    answer = position == Position::kPlaying ? "playing" : "stopped";
    return kMediaOk;
  }

  MediaError Run(const std::string& text, std::string& answer, std::string& reason) {
    MediaError code = kMediaOk;
    const auto command = ParseMediaCommand(text, code, reason);
    if (!command) return code;
    if (command->verb == MediaVerb::kOpen) return Open(command->path, reason);
    if (!open) {
      reason = "nothing is open under bgm";
      return kMediaNotOpen;
    }
    switch (command->verb) {
      case MediaVerb::kPlay:
        return Play();
      case MediaVerb::kStatusMode:
        return Mode(answer, reason);
      case MediaVerb::kSeekToStart:
        Rewind();
        return kMediaOk;
      case MediaVerb::kStop:
        Stop();
        return kMediaOk;
      case MediaVerb::kClose:
        Close();
        return kMediaOk;
      case MediaVerb::kOpen:
        break;
    }
    return kMediaOk;
  }
};

MediaPlayer::MediaPlayer(std::string soundFont, std::string cacheFolder)
    : impl_(std::make_unique<Impl>()) {
  impl_->soundFont = std::move(soundFont);
  impl_->cacheFolder = std::move(cacheFolder);
}

MusicTally MediaPlayer::Tally() const {
  return impl_->worker ? impl_->worker->Tally() : MusicTally{};
}

MediaPlayer::~MediaPlayer() {
  Impl& me = *impl_;
  if (me.open) me.Close();
  if (me.audio == Impl::Readiness::kReady) {
    // The last fade is heard out rather than cut off by closing the device.
    for (int waited = 0; me.looper && !me.looper->Silent() && waited < 100; waited += 5)
      SDL_Delay(5);
    me.mix->HookMusic(nullptr, nullptr);
    me.mix->HaltChannel(-1);
    me.clicks.clear();
    me.mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  me.worker.reset();
}

int MediaPlayer::SendString(const std::string& command, char* answer, int answerLength) {
  std::string word, reason;
  const MediaError code = impl_->Run(command, word, reason);
  if (code != kMediaOk || answer == nullptr || answerLength <= 0) return code;
  const std::size_t room = static_cast<std::size_t>(answerLength) - 1;
  const std::size_t n = std::min(word.size(), room);
  std::memcpy(answer, word.data(), n);
  answer[n] = '\0';
  return word.size() > room ? kMediaAnswerTooLong : kMediaOk;
}

bool MediaPlayer::Execute(const std::string& command, std::string& error) {
  std::string word;
  return impl_->Run(command, word, error) == kMediaOk;
}

void MediaPlayer::PlaySound(const std::string& path) {
  if (!impl_->AudioReady()) return;
  auto found = impl_->clicks.find(path);
  if (found == impl_->clicks.end()) {
    Chunk chunk(impl_->mix->LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1));
    if (!chunk) return;  // tried again next time: the file may yet appear
    found = impl_->clicks.emplace(path, std::move(chunk)).first;
  }
  impl_->mix->PlayChannelTimed(kClickChannel, found->second.get(), 0, -1);
}

}  // namespace sofnar
