#pragma once
// The threads that render the pieces and free them, so that the game's own thread only hands
// work over. The worker runs at a low priority: a render must never delay a tick. A piece is
// read from the cache of rendered tunes when it is there, and otherwise rendered a few seconds
// ahead of where the looper plays it, so a change of music costs only those seconds at once.
// A piece left before it was rendered to its end is rendered once more, whole, by a second
// thread at the lowest priority in the time the worker does not need, into the cache, so that
// the next time it is only read.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/pcm_looper.h"
#include "platform/rendered_tune.h"
#include "platform/synth_renderer.h"
#include "platform/tune_cache.h"

namespace sofnar {

// What the worker has done since it started, for the tests and the curious.
struct MusicTally {
  int synthesized = 0;  // synths started: paced renders and renders for the cache
  int fromCache = 0;    // tunes read from the cache
  int cached = 0;       // tunes written to the cache
};

class MusicWorker {
 public:
  // cacheFolder empty: nothing is kept on disk.
  MusicWorker(const PcmLooper& looper, const SynthSettings& settings, std::string soundFont,
              std::string cacheFolder);
  // Stops a render under way and frees what is left. The looper must be silent by now (the
  // audio device closed), or it could still read a tune freed here.
  ~MusicWorker();
  MusicWorker(const MusicWorker&) = delete;
  MusicWorker& operator=(const MusicWorker&) = delete;

  // Reads the tune from the cache, or renders it kept a few seconds ahead of the looper.
  void Render(std::shared_ptr<RenderedTune> tune);
  // Frees the tune once the looper has let go of it; a render of it stops at once.
  void Dispose(std::shared_ptr<RenderedTune> tune);
  MusicTally Tally() const;

 private:
  struct Job {
    std::shared_ptr<RenderedTune> tune;
    bool render = false;
  };
  struct Rendering {
    std::shared_ptr<RenderedTune> tune;
    std::unique_ptr<SynthRender> render;
    std::optional<TuneId> id;  // where it is kept once rendered
  };
  // A piece to render for the cache only.
  struct Piece {
    std::vector<std::uint8_t> midi;
    TuneId id;
  };
  void Run();
  void Start(std::shared_ptr<RenderedTune> tune);
  void Pace();  // renders on each piece that has fallen behind its lead
  void Keep(Rendering& r);
  void Let(std::shared_ptr<RenderedTune> tune);
  std::optional<TuneId> IdOf(const RenderedTune& tune) const;

  void Complete();                                                      // the second thread
  void Later(const std::vector<std::uint8_t>& midi, const TuneId& id);  // for the second thread
  void RenderLater(const Piece& later);
  bool WaitForCalm();  // false when the render for the cache is to stop

  std::vector<Rendering> rendering_;  // on the worker's thread only

  const PcmLooper& looper_;
  const SynthSettings& settings_;
  const std::string soundFont_;
  TuneCache cache_;
  std::atomic<int> synthesized_{0}, fromCache_{0}, cached_{0};

  mutable std::mutex lock_;
  std::condition_variable wake_;  // work for the worker
  std::condition_variable calm_;  // work for the second thread, or the worker idle
  std::deque<Job> jobs_;
  std::deque<Piece> later_;
  std::string completing_;       // the name the second thread renders
  bool dropCompleting_ = false;  // that piece is rendered by the worker now
  bool busy_ = false;            // the worker has work in hand
  bool quit_ = false;
  std::thread thread_, completer_;
};

}  // namespace sofnar
