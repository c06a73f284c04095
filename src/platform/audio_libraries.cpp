/*
 * Looks up the SDL2_mixer and FluidSynth functions the game calls, by name while it runs, once per
 * process. Libraries() loads both under a once-flag into one static Loaded record, the mixer first
 * and then the synth, and the mixer's failure does not stop the synth's load. Mixer and Synth hand
 * out a table only when its error is empty. AudioLibraryPreload starts the same load on its own
 * thread, so a later call either finds it done or waits for it.
 */
#include "platform/audio_libraries.h"

#include <dlfcn.h>

#include <mutex>

namespace sofnar {

namespace {

// Fills each member of `table` with the function of that name, or says which one is missing.
class Loader {
 public:
  // RTLD_NOW resolves every symbol at open, so a missing dependency fails here rather than at a
  // later call; RTLD_LOCAL keeps the library's symbols out of the global namespace.
  explicit Loader(const char* soname) : soname_(soname) {
    // The library stays loaded until the program ends: the audio thread runs its code to the last.
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) Fail(dlerror());
  }
  template <class F>
  void Find(F& function, const char* name) {
    // Cleared first, so that a member is null rather than left unset when the library did not
    // open.
    function = nullptr;
    if (handle_ == nullptr) return;
    function = reinterpret_cast<F>(dlsym(handle_, name));
    if (function == nullptr) Fail(std::string(name) + " is missing from it");
  }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  // Only the first failure is kept, so the message names the failed open or the first missing
  // function.
  void Fail(const std::string& why) {
    if (error_.empty()) error_ = std::string("cannot load ") + soname_ + ": " + why;
  }
  const char* soname_;
  void* handle_ = nullptr;
  std::string error_;
};

// The value-initialised tables start all null; an empty error string marks a library as usable.
struct Loaded {
  MixerLibrary mixer{};
  SynthLibrary synth{};
  std::string mixerError, synthError;
};

void LoadMixer(Loaded& l) {
  Loader lib(SOFNAR_MIXER_SONAME);
  MixerLibrary& t = l.mixer;
  lib.Find(t.OpenAudio, "Mix_OpenAudio");
  lib.Find(t.CloseAudio, "Mix_CloseAudio");
  lib.Find(t.QuerySpec, "Mix_QuerySpec");
  lib.Find(t.ReserveChannels, "Mix_ReserveChannels");
  lib.Find(t.HookMusic, "Mix_HookMusic");
  lib.Find(t.LoadWAV_RW, "Mix_LoadWAV_RW");
  lib.Find(t.FreeChunk, "Mix_FreeChunk");
  lib.Find(t.PlayChannelTimed, "Mix_PlayChannelTimed");
  lib.Find(t.HaltChannel, "Mix_HaltChannel");
  l.mixerError = lib.error();
}

void LoadSynth(Loaded& l) {
  Loader lib(SOFNAR_FLUIDSYNTH_SONAME);
  SynthLibrary& t = l.synth;
  lib.Find(t.set_log_function, "fluid_set_log_function");
  lib.Find(t.new_settings, "new_fluid_settings");
  lib.Find(t.delete_settings, "delete_fluid_settings");
  lib.Find(t.settings_setnum, "fluid_settings_setnum");
  lib.Find(t.settings_setstr, "fluid_settings_setstr");
  lib.Find(t.settings_setint, "fluid_settings_setint");
  lib.Find(t.new_synth, "new_fluid_synth");
  lib.Find(t.delete_synth, "delete_fluid_synth");
  lib.Find(t.synth_sfload, "fluid_synth_sfload");
  lib.Find(t.synth_write_float, "fluid_synth_write_float");
  lib.Find(t.new_player, "new_fluid_player");
  lib.Find(t.delete_player, "delete_fluid_player");
  lib.Find(t.player_add_mem, "fluid_player_add_mem");
  lib.Find(t.player_play, "fluid_player_play");
  l.synthError = lib.error();
}

const Loaded& Libraries() {
  static Loaded loaded;
  static std::once_flag once;
  // A thread that arrives while the load runs blocks until it ends, so the record is complete when
  // returned and is not written again.
  std::call_once(once, [] {
    LoadMixer(loaded);
    LoadSynth(loaded);
  });
  return loaded;
}

}  // namespace

const MixerLibrary* Mixer(std::string* error) {
  const Loaded& l = Libraries();
  if (error != nullptr) *error = l.mixerError;
  return l.mixerError.empty() ? &l.mixer : nullptr;
}

const SynthLibrary* Synth(std::string* error) {
  const Loaded& l = Libraries();
  if (error != nullptr) *error = l.synthError;
  return l.synthError.empty() ? &l.synth : nullptr;
}

AudioLibraryPreload::AudioLibraryPreload() : thread_([] { Libraries(); }) {}

// The join means that destroying the preload blocks until both libraries have been tried.
AudioLibraryPreload::~AudioLibraryPreload() {
  thread_.join();
}

}  // namespace sofnar
