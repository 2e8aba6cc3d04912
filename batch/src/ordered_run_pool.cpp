#include "batch/ordered_run_pool.h"

#include <system_error>
#include <utility>

#include "engine/run_progress.h"
#include "engine/uniform_source.h"

namespace {
// Queued runs per thread: enough that a thread never waits for the writer behind a slow run,
// few enough that the reports in hand stay small.
constexpr std::size_t kWindowPerThread = 64;
// A batch writes the measured values of its runs; the tables and theory it formats once per
// setting itself.
// The spread of the waits is counted over whole runs only: with a warm-up the trials measure
// only the rest of each run.
ReportContents measuredOnly(const OrderedRunPool::Measures& measures) {
  return {false,
          false,
          false,
          measures.warmup,
          !measures.warmup.has_value(),
          measures.serviceLevelTarget,
          false};
}

// Asks the interruption whether the run in hand is still wanted.
class InterruptionWatch : public RunProgress {
 public:
  explicit InterruptionWatch(const OrderedRunPool::Interrupted& interrupted)
      : interrupted_(interrupted) {}
  bool clockAt(double /*now*/) override {
    cut_ = interrupted_();
    return !cut_;
  }
  bool cut() const { return cut_; }

 private:
  const OrderedRunPool::Interrupted& interrupted_;
  bool cut_ = false;
};
}  // namespace

OrderedRunPool::OrderedRunPool(int threads, std::uint32_t seed, Deliver deliver,
                               const Measures& measures, Interrupted interrupted)
    : seed_(seed),
      deliver_(std::move(deliver)),
      contents_(measuredOnly(measures)),
      interrupted_(std::move(interrupted)) {
  if (threads <= 1) {
    return;
  }
  slots_.resize(kWindowPerThread * static_cast<std::size_t>(threads));
  workers_.reserve(static_cast<std::size_t>(threads));
  for (int i = 0; i < threads; ++i) {
    try {
      workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      // The system lets no more threads start (a limit on threads or memory): the runs are
      // made on those that did, or on the queuing thread.
      break;
    }
  }
}

OrderedRunPool::OrderedRunPool(UniformSource& classic, Deliver deliver, const Measures& measures,
                               Interrupted interrupted)
    : classic_(&classic),
      deliver_(std::move(deliver)),
      contents_(measuredOnly(measures)),
      interrupted_(std::move(interrupted)) {}

OrderedRunPool::~OrderedRunPool() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  workQueued_.notify_all();
  for (std::thread& worker : workers_) {
    worker.join();
  }
}

RunOutcome OrderedRunPool::make(const RunJob& job, bool& cut) const {
  cut = false;
  if (job.notice) {
    return std::nullopt;
  }
  InterruptionWatch watch(interrupted_);
  RunObservers observers;
  if (interrupted_) {
    observers.progress = &watch;
  }
  RunOutcome outcome;
  if (classic_ != nullptr) {
    outcome = makeRun(job.parameters, *classic_, observers, contents_);
  } else {
    UniformSource random = UniformSource::independentStream(seed_, job.runIndex);
    outcome = makeRun(job.parameters, random, observers, contents_);
  }
  cut = watch.cut();
  return outcome;
}

bool OrderedRunPool::submit(RunJob job) {
  if (workers_.empty()) {
    if (!ended_) {
      bool cut = false;
      RunOutcome outcome = make(job, cut);
      cutShort_ = cut;
      ended_ = cut || !deliver_(job, outcome);
    }
    return !ended_;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  while (!ended_ && submitted_ - delivered_ == slots_.size()) {
    deliverFinished(lock, true);
  }
  if (ended_) {
    return false;
  }
  Slot& slot = slots_[submitted_ % slots_.size()];
  slot.done = false;
  slot.cut = false;
  slot.job = std::move(job);
  slot.outcome.reset();
  ++submitted_;
  const bool someoneIdle = idleWorkers_ > 0;
  lock.unlock();
  if (someoneIdle) {
    workQueued_.notify_one();
  }
  return true;
}

bool OrderedRunPool::drain() {
  if (workers_.empty()) {
    return !ended_;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  while (!ended_ && delivered_ < submitted_) {
    deliverFinished(lock, true);
  }
  return !ended_;
}

void OrderedRunPool::deliverFinished(std::unique_lock<std::mutex>& lock, bool wait) {
  Slot* head = &slots_[delivered_ % slots_.size()];
  if (wait) {
    // With the window full, the runs are handed over half a window at a time: one wake-up for
    // many runs instead of one each.
    const std::uint64_t queued = submitted_ - delivered_;
    awaited_ = delivered_ + (queued == slots_.size() ? queued / 2 : 1) - 1;
    const Slot& last = slots_[awaited_ % slots_.size()];
    awaitingHead_ = true;
    workDone_.wait(lock, [&] { return head->done && last.done; });
    awaitingHead_ = false;
  }
  while (!ended_ && delivered_ < submitted_ && head->done) {
    if (head->cut) {
      // The runs before it were whole; nothing after it is delivered.
      cutShort_ = true;
      ended_ = true;
      return;
    }
    RunJob job = std::move(head->job);
    RunOutcome outcome = std::move(head->outcome);
    head->done = false;
    ++delivered_;
    lock.unlock();
    // The window has room again for the queuing thread, which is this one.
    const bool goOn = deliver_(job, outcome);
    lock.lock();
    ended_ = !goOn;
    head = &slots_[delivered_ % slots_.size()];
  }
}

void OrderedRunPool::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    ++idleWorkers_;
    workQueued_.wait(lock, [this] { return stopping_ || claimed_ < submitted_; });
    --idleWorkers_;
    if (stopping_) {
      return;
    }
    const std::uint64_t sequence = claimed_++;
    Slot& slot = slots_[sequence % slots_.size()];
    const RunJob job = slot.job;
    lock.unlock();
    bool cut = false;
    RunOutcome outcome = make(job, cut);
    lock.lock();
    slot.outcome = std::move(outcome);
    slot.cut = cut;
    slot.done = true;
    if (awaitingHead_ && (sequence == delivered_ || sequence == awaited_)) {
      workDone_.notify_one();
    }
  }
}
