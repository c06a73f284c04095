#include "platform/music_worker.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace sofnar {

MusicWorker::MusicWorker(const PcmLooper& looper, const SynthSettings& settings,
                         std::string soundFont, std::string cacheFolder)
    : looper_(looper),
      settings_(settings),
      soundFont_(std::move(soundFont)),
      cache_(std::move(cacheFolder)) {
  // Each thread that allocates would otherwise get a heap of its own, and the synths' many small
  // blocks leave some megabytes in each (4 MB more at the peak with both renderers): the game's
  // few threads share one, and seldom allocate at the same time.
  mallopt(M_ARENA_MAX, 1);
  thread_ = std::thread([this] { Run(); });
  completer_ = std::thread([this] { Complete(); });
}

MusicWorker::~MusicWorker() {
  {
    std::lock_guard hold(lock_);
    quit_ = true;
    for (Job& job : jobs_)
      job.tune->cancelled = true;
  }
  wake_.notify_one();
  calm_.notify_all();
  thread_.join();
  completer_.join();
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

MusicTally MusicWorker::Tally() const {
  return {synthesized_.load(), fromCache_.load(), cached_.load()};
}

namespace {

// How far ahead of the play position a piece is rendered: more than any stall of a busy
// machine, and a few seconds of rendering when the music changes.
constexpr double kLeadSeconds = 4;
// How often the worker looks at the play position while a piece is still rendering.
constexpr auto kPaceEvery = std::chrono::milliseconds(50);

}  // namespace

std::optional<TuneId> MusicWorker::IdOf(const RenderedTune& tune) const {
  if (!cache_.Enabled() || tune.name.empty()) return std::nullopt;
  const auto key = TuneKey(tune.midi, soundFont_, settings_.Rate());
  if (!key) return std::nullopt;
  return TuneId{tune.name, *key, settings_.Rate(), tune.pass, tune.capacity};
}

void MusicWorker::Start(std::shared_ptr<RenderedTune> tune) {
  auto id = IdOf(*tune);
  if (tune->cancelled) {
    // Let go of before its render began: it is still rendered, for the cache only.
    if (id) Later(tune->midi, *id);
    return;
  }
  if (id) {
    {
      // The worker renders it now: a render of it for the cache only would be work twice.
      std::lock_guard hold(lock_);
      std::erase_if(later_, [&id](const Piece& l) { return l.id.name == id->name; });
      if (completing_ == id->name) dropCompleting_ = true;
    }
    if (cache_.Load(*tune, *id)) {
      ++fromCache_;
      return;
    }
  }
  ++synthesized_;
  auto render = std::make_unique<SynthRender>(*tune, settings_, soundFont_);
  rendering_.push_back({std::move(tune), std::move(render), std::move(id)});
}

// A render done is kept on disk; one left before its end is rendered again, whole, for the
// cache, when the worker has nothing to do.
void MusicWorker::Keep(Rendering& r) {
  const RenderedTune& tune = *r.tune;
  if (!r.id || tune.failed.load(std::memory_order_acquire)) return;
  if (tune.finished.load(std::memory_order_acquire)) {
    if (cache_.Store(tune, *r.id)) ++cached_;
    return;
  }
  Later(tune.midi, *r.id);
}

void MusicWorker::Later(const std::vector<std::uint8_t>& midi, const TuneId& id) {
  {
    std::lock_guard hold(lock_);
    std::erase_if(later_, [&id](const Piece& l) { return l.id.name == id.name; });
    later_.push_back({midi, id});
  }
  calm_.notify_all();
}

void MusicWorker::Pace() {
  for (auto r = rendering_.begin(); r != rendering_.end();) {
    RenderedTune& tune = *r->tune;
    const auto lead = static_cast<std::uint64_t>(kLeadSeconds * settings_.Rate());
    if (r->render->RenderUntil(looper_.Furthest(&tune) + lead)) {
      Keep(*r);
      r = rendering_.erase(r);  // the synth's many small blocks go back to the system
      malloc_trim(0);
    } else {
      ++r;
    }
  }
}

void MusicWorker::Let(std::shared_ptr<RenderedTune> tune) {
  // Its render stops here; a tune let go of fades out for some milliseconds before the looper
  // leaves it.
  auto r = std::find_if(rendering_.begin(), rendering_.end(),
                        [&tune](const Rendering& r) { return r.tune == tune; });
  if (r != rendering_.end()) {
    Keep(*r);
    rendering_.erase(r);
  }
  while (looper_.Holds(tune.get())) {
    {
      std::lock_guard hold(lock_);
      if (quit_) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  tune.reset();
  malloc_trim(0);
}

void MusicWorker::Run() {
  // On Linux a thread has a niceness of its own: the tick's thread comes first.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
  pthread_setname_np(pthread_self(), "sofnar-music");  // for top -H and /proc
  while (true) {
    Job job;
    {
      std::unique_lock hold(lock_);
      if (jobs_.empty()) {
        busy_ = false;
        calm_.notify_all();
      }
      auto ready = [this] { return quit_ || !jobs_.empty(); };
      if (rendering_.empty()) {
        wake_.wait(hold, ready);
      } else {
        wake_.wait_for(hold, kPaceEvery, ready);
      }
      if (quit_) break;
      busy_ = true;
      if (!jobs_.empty()) {
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
    }
    if (job.tune == nullptr) {
      Pace();
    } else if (job.render) {
      Start(std::move(job.tune));
      Pace();
    } else {
      Let(std::move(job.tune));
    }
  }
  rendering_.clear();
}

void MusicWorker::Complete() {
  // Below everything else in the game, the worker included, which it also waits for.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
  pthread_setname_np(pthread_self(), "sofnar-cache");
  while (true) {
    Piece later;
    {
      std::unique_lock hold(lock_);
      calm_.wait(hold, [this] { return quit_ || !later_.empty(); });
      if (quit_) return;
      later = std::move(later_.front());
      later_.pop_front();
      completing_ = later.id.name;
      dropCompleting_ = false;
    }
    RenderLater(later);
    {
      std::lock_guard hold(lock_);
      completing_.clear();
    }
    malloc_trim(0);
  }
}

bool MusicWorker::WaitForCalm() {
  std::unique_lock hold(lock_);
  calm_.wait(hold, [this] { return quit_ || dropCompleting_ || !busy_; });
  return !quit_ && !dropCompleting_;
}

// Block by block, each only once the worker has nothing in hand, streamed to the file rather
// than held whole.
void MusicWorker::RenderLater(const Piece& later) {
  if (!WaitForCalm() || cache_.Has(later.id)) return;
  auto writer = cache_.Begin(later.id);
  if (!writer) return;
  ++synthesized_;
  SynthStream stream(later.midi, later.id.pass, later.id.room, settings_, soundFont_);
  std::int16_t block[2 * kSynthBlock];
  while (!stream.Over()) {
    if (!WaitForCalm()) return;
    const int n = stream.Next(block);
    if (n > 0 && !writer->Append(block, static_cast<std::uint64_t>(n))) return;
  }
  if (!stream.Failed() && WaitForCalm() && writer->Commit()) ++cached_;
}

}  // namespace sofnar
