#pragma once
// The thread that renders the pieces and frees them, so that the game's own thread only hands
// work over. It runs at a low priority: a render must never delay a tick. A piece is rendered
// a few seconds ahead of where the looper plays it, so a change of music costs only those
// seconds at once and a piece cut short is never rendered to its end.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/pcm_looper.h"
#include "platform/rendered_tune.h"
#include "platform/synth_renderer.h"

namespace sofnar {

class MusicWorker {
 public:
  MusicWorker(const PcmLooper& looper, const SynthSettings& settings, std::string soundFont);
  // Stops a render under way and frees what is left. The looper must be silent by now (the
  // audio device closed), or it could still read a tune freed here.
  ~MusicWorker();
  MusicWorker(const MusicWorker&) = delete;
  MusicWorker& operator=(const MusicWorker&) = delete;

  // Renders the tune, kept a few seconds ahead of the looper.
  void Render(std::shared_ptr<RenderedTune> tune);
  // Frees the tune once the looper has let go of it; a render of it stops at once.
  void Dispose(std::shared_ptr<RenderedTune> tune);

 private:
  struct Job {
    std::shared_ptr<RenderedTune> tune;
    bool render = false;
  };
  struct Rendering {
    std::shared_ptr<RenderedTune> tune;
    std::unique_ptr<SynthRender> render;
  };
  void Run();
  void Pace();  // renders on each piece that has fallen behind its lead

  std::vector<Rendering> rendering_;  // on the worker's thread only

  const PcmLooper& looper_;
  const SynthSettings& settings_;
  const std::string soundFont_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace sofnar
