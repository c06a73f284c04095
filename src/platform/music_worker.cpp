#include "platform/music_worker.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

namespace sofnar {

MusicWorker::MusicWorker(const PcmLooper& looper, const SynthSettings& settings,
                         std::string soundFont)
    : looper_(looper),
      settings_(settings),
      soundFont_(std::move(soundFont)),
      thread_([this] { Run(); }) {}

MusicWorker::~MusicWorker() {
  {
    std::lock_guard hold(lock_);
    quit_ = true;
    for (Job& job : jobs_)
      job.tune->cancelled = true;
  }
  wake_.notify_one();
  thread_.join();
}

void MusicWorker::Render(std::shared_ptr<RenderedTune> tune) {
  {
    std::lock_guard hold(lock_);
    jobs_.push_back({std::move(tune), true});
  }
  wake_.notify_one();
}

void MusicWorker::Dispose(std::shared_ptr<RenderedTune> tune) {
  tune->cancelled = true;
  {
    std::lock_guard hold(lock_);
    jobs_.push_back({std::move(tune), false});
  }
  wake_.notify_one();
}

void MusicWorker::Run() {
  // On Linux a thread has a niceness of its own: the tick's thread comes first.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
  while (true) {
    Job job;
    {
      std::unique_lock hold(lock_);
      wake_.wait(hold, [this] { return quit_ || !jobs_.empty(); });
      if (quit_) break;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    if (job.render) {
      if (!job.tune->cancelled) RenderTune(*job.tune, settings_, soundFont_);
      // The synth's many small blocks are free again; without this the worker's heap keeps them.
      malloc_trim(0);
      continue;
    }
    // A tune let go of fades out for some milliseconds before the looper leaves it.
    while (looper_.Holds(job.tune.get())) {
      {
        std::lock_guard hold(lock_);
        if (quit_) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    job.tune.reset();
    malloc_trim(0);
  }
}

}  // namespace sofnar
