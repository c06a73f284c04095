#include "platform/media_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <vector>

#include "sound/media_command.h"
#include "sound/midi_length.h"

namespace sofnar {

namespace {

// The click has a channel of its own, so a new click cuts the one before it short.
constexpr int kClickChannel = 0;

// A fresh synth is loaded this many seconds after a start, away from the restart itself, so
// that the restart needs no load at all.
constexpr double kSpareAfter = 0.1;

struct FreeMusic {
  void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};
using Music = std::unique_ptr<Mix_Music, FreeMusic>;

struct FreeChunk {
  void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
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

}  // namespace

struct MediaPlayer::Impl {
  enum class Readiness { kUntried, kReady, kFailed };
  // Where the piece stands. kEnded: its music is over, though the synth may still ring out.
  enum class Position { kStart, kPlaying, kStopped, kEnded };

  std::string soundFont;
  Readiness audio = Readiness::kUntried;
  Readiness synth = Readiness::kUntried;
  bool logged = false;

  bool open = false;
  std::vector<std::uint8_t> bytes;  // the whole file: a restart never reads the disk again
  std::optional<double> length;     // seconds of music, when the file says
  Music music, spare, retired;
  Position position = Position::kStart;

  // Playing time is counted in frames the mixer has produced, the clock the music itself runs
  // on: an audio device that goes a little slower or faster than the wall clock (SDL's disk
  // driver by 1 to 3 per cent) then cannot end the piece early or late.
  std::atomic<std::uint64_t> mixed{0};
  int frameBytes = 4;
  int rate = 44100;
  std::uint64_t played = 0;  // frames of music before the current run
  std::uint64_t since = 0;   // the mixer's count when the current run began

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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log(std::string("no audio: ") + SDL_GetError());
      return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      Log(std::string("no audio device: ") + Mix_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_ReserveChannels(kClickChannel + 1);
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    Mix_RegisterEffect(MIX_CHANNEL_POST, &Impl::CountMixed, nullptr, this);
    audio = Readiness::kReady;
    return true;
  }

  // Without the soundfont chosen here the synth takes whatever the system calls its default.
  bool SynthReady() {
    if (!AudioReady()) return false;
    if (synth != Readiness::kUntried) return synth == Readiness::kReady;
    synth = Readiness::kFailed;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(soundFont, ec)) {
      Log("no soundfont " + soundFont);
      return false;
    }
    if (Mix_SetSoundFonts(soundFont.c_str()) == 0) {
      Log("cannot use the soundfont " + soundFont + ": " + Mix_GetError());
      return false;
    }
    synth = Readiness::kReady;
    return true;
  }

  Music Load() {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) return nullptr;
    return Music(Mix_LoadMUS_RW(rw, 1));
  }

  // Runs on the audio thread after every buffer. A piece started or stopped between two
  // buffers starts or stops sounding at the next one, so it is counted from there exactly.
  static void CountMixed(int, void*, int bytes, void* self) {
    auto& me = *static_cast<Impl*>(self);
    me.mixed += static_cast<std::uint64_t>(bytes / me.frameBytes);
  }

  std::uint64_t Played() const {
    return position == Position::kPlaying ? played + (mixed - since) : played;
  }
  double PlayedSeconds() const { return static_cast<double>(Played()) / rate; }

  // The synth itself says so only seconds later, so the piece's own length decides.
  void NoteTheEnd() {
    if (position != Position::kPlaying) return;
    const bool over = length.has_value() && PlayedSeconds() >= *length;
    if (over || Mix_PlayingMusic() == 0) {
      played = Played();
      position = Position::kEnded;
    }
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
    auto file = ReadFile(path);
    if (!file) {
      reason = "cannot read " + path;
      return kMediaFileUnreadable;
    }
    bytes = std::move(*file);
    length = MidiLengthSeconds(bytes);
    music = Load();
    if (!music) {
      reason = "cannot load " + path + ": " + Mix_GetError();
      bytes.clear();
      return kMediaCannotLoad;
    }
    open = true;
    position = Position::kStart;
    played = 0;
    return kMediaOk;
  }

  MediaError Play(std::string& reason) {
    NoteTheEnd();
    switch (position) {
      case Position::kPlaying:
        return kMediaOk;
      case Position::kStopped:
        Mix_ResumeMusic();
        since = mixed;
        position = Position::kPlaying;
        return kMediaOk;
      case Position::kEnded:
        // Played on from its end, a piece starts over rather than stay silent.
        if (MediaError e = Rewind(reason); e != kMediaOk) return e;
        break;
      case Position::kStart:
        break;
    }
    if (!music || Mix_PlayMusic(music.get(), 0) != 0) {
      reason = std::string("cannot play: ") + Mix_GetError();
      return kMediaCannotPlay;
    }
    since = mixed;
    played = 0;
    position = Position::kPlaying;
    retired.reset();  // freed only now, so that freeing it never delays the start
    return kMediaOk;
  }

  // Halted and played again, the synth would go on from where it was; only a fresh one starts
  // at the top.
  MediaError Rewind(std::string& reason) {
    if (position == Position::kStart) return kMediaOk;
    Mix_HaltMusic();
    retired = std::move(music);
    music = spare ? std::move(spare) : Load();
    position = Position::kStart;
    played = 0;
    if (!music) {
      reason = std::string("cannot load the music again: ") + Mix_GetError();
      return kMediaCannotLoad;
    }
    return kMediaOk;
  }

  void Stop() {
    NoteTheEnd();
    if (position == Position::kPlaying) {
      Mix_PauseMusic();
      played = Played();
      position = Position::kStopped;
    } else if (position == Position::kEnded) {
      Mix_HaltMusic();  // the synth's ring-out
    }
  }

  void Close() {
    Mix_HaltMusic();
    music.reset();
    spare.reset();
    retired.reset();
    bytes.clear();
    length.reset();
    open = false;
  }

  std::string Mode() {
    NoteTheEnd();
    if (position == Position::kPlaying && !spare && PlayedSeconds() >= kSpareAfter) spare = Load();
    return position == Position::kPlaying ? "playing" : "stopped";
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
        return Play(reason);
      case MediaVerb::kStatusMode:
        answer = Mode();
        return kMediaOk;
      case MediaVerb::kSeekToStart:
        return Rewind(reason);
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

MediaPlayer::MediaPlayer(std::string soundFont) : impl_(std::make_unique<Impl>()) {
  impl_->soundFont = std::move(soundFont);
}

MediaPlayer::~MediaPlayer() {
  if (impl_->open) impl_->Close();
  if (impl_->audio == Impl::Readiness::kReady) {
    Mix_HaltChannel(-1);
    Mix_UnregisterEffect(MIX_CHANNEL_POST, &Impl::CountMixed);
    impl_->clicks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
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
    Chunk chunk(Mix_LoadWAV(path.c_str()));
    if (!chunk) return;  // tried again next time: the file may yet appear
    found = impl_->clicks.emplace(path, std::move(chunk)).first;
  }
  Mix_PlayChannel(kClickChannel, found->second.get(), 0);
}

}  // namespace sofnar
