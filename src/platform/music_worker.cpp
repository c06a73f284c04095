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

namespace {

// How far ahead of the play position a piece is rendered: more than any stall of a busy
// machine, and a few seconds of rendering when the music changes.
constexpr double kLeadSeconds = 4;
// How often the worker looks at the play position while a piece is still rendering.
constexpr auto kPaceEvery = std::chrono::milliseconds(50);

}  // namespace

void MusicWorker::Pace() {
  for (auto r = rendering_.begin(); r != rendering_.end();) {
    RenderedTune& tune = *r->tune;
    const auto lead = static_cast<std::uint64_t>(kLeadSeconds * settings_.Rate());
    if (r->render->RenderUntil(looper_.Furthest(&tune) + lead)) {
      r = rendering_.erase(r);  // the synth's many small blocks go back to the system
      malloc_trim(0);
    } else {
      ++r;
    }
  }
}

void MusicWorker::Run() {
  // On Linux a thread has a niceness of its own: the tick's thread comes first.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
  while (true) {
    Job job;
    {
      std::unique_lock hold(lock_);
      auto ready = [this] { return quit_ || !jobs_.empty(); };
      if (rendering_.empty()) {
        wake_.wait(hold, ready);
      } else {
        wake_.wait_for(hold, kPaceEvery, ready);
      }
      if (quit_) break;
      if (jobs_.empty()) {
        hold.unlock();
        Pace();
        continue;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    if (job.render) {
      if (!job.tune->cancelled) {
        auto render = std::make_unique<SynthRender>(*job.tune, settings_, soundFont_);
        rendering_.push_back({std::move(job.tune), std::move(render)});
      }
      Pace();
      continue;
    }
    // Its render stops here; a tune let go of fades out for some milliseconds before the
    // looper leaves it.
    std::erase_if(rendering_, [&job](const Rendering& r) { return r.tune == job.tune; });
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
  rendering_.clear();
}

}  // namespace sofnar
