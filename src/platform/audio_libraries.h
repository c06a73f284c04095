#pragma once
// SDL2_mixer and FluidSynth, opened while the game runs rather than linked: with the libraries
// they bring they take longer to load than SDL itself, and the first frame does not wait for them.
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <string>
#include <thread>

namespace sofnar {

// The functions of SDL2_mixer the game calls.
struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_QuerySpec) QuerySpec;
  decltype(&Mix_ReserveChannels) ReserveChannels;
  decltype(&Mix_HookMusic) HookMusic;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_HaltChannel) HaltChannel;
};

// The functions of FluidSynth the music is rendered with.
struct SynthLibrary {
  decltype(&fluid_set_log_function) set_log_function;
  decltype(&new_fluid_settings) new_settings;
  decltype(&delete_fluid_settings) delete_settings;
  decltype(&fluid_settings_setnum) settings_setnum;
  decltype(&fluid_settings_setstr) settings_setstr;
  decltype(&fluid_settings_setint) settings_setint;
  decltype(&new_fluid_synth) new_synth;
  decltype(&delete_fluid_synth) delete_synth;
  decltype(&fluid_synth_sfload) synth_sfload;
  decltype(&fluid_synth_write_float) synth_write_float;
  decltype(&new_fluid_player) new_player;
  decltype(&delete_fluid_player) delete_player;
  decltype(&fluid_player_add_mem) player_add_mem;
  decltype(&fluid_player_play) player_play;
};

// Each library, loaded on the first call (which waits for a load already under way on another
// thread), or nullptr when it or a library it needs cannot be loaded; `error` then says why.
const MixerLibrary* Mixer(std::string* error = nullptr);
const SynthLibrary* Synth(std::string* error = nullptr);

// Loads both on a thread of its own from its construction; the destructor waits for it.
class AudioLibraryPreload {
 public:
  AudioLibraryPreload();
  ~AudioLibraryPreload();
  AudioLibraryPreload(const AudioLibraryPreload&) = delete;
  AudioLibraryPreload& operator=(const AudioLibraryPreload&) = delete;

 private:
  std::thread thread_;
};

}  // namespace sofnar
