#include "batch/ordered_run_pool.h"

#include <utility>

#include "engine/uniform_source.h"

namespace {
// Queued runs per thread: enough that a thread never waits for the writer behind a slow run,
// few enough that the reports in hand stay small.
constexpr std::size_t kWindowPerThread = 64;
// A batch writes the measured values of its runs; the tables and theory it formats once per
// setting itself.
ReportContents measuredOnly(std::optional<Warmup> warmup) {
  return {false, false, false, warmup};
}
}  // namespace

OrderedRunPool::OrderedRunPool(int threads, std::uint32_t seed, Deliver deliver,
                               std::optional<Warmup> warmup)
    : seed_(seed), deliver_(std::move(deliver)), contents_(measuredOnly(warmup)) {
  if (threads <= 1) {
    return;
  }
  slots_.resize(kWindowPerThread * static_cast<std::size_t>(threads));
  workers_.reserve(static_cast<std::size_t>(threads));
  for (int i = 0; i < threads; ++i) {
    workers_.emplace_back([this] { work(); });
  }
}

OrderedRunPool::OrderedRunPool(UniformSource& classic, Deliver deliver,
                               std::optional<Warmup> warmup)
    : classic_(&classic), deliver_(std::move(deliver)), contents_(measuredOnly(warmup)) {}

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

RunOutcome OrderedRunPool::make(const RunJob& job) const {
  if (job.notice) {
    return std::nullopt;
  }
  if (classic_ != nullptr) {
    return makeRun(job.parameters, *classic_, {}, contents_);
  }
  UniformSource random = UniformSource::independentStream(seed_, job.runIndex);
  return makeRun(job.parameters, random, {}, contents_);
}

bool OrderedRunPool::submit(RunJob job) {
  if (workers_.empty()) {
    if (!ended_) {
      ended_ = !deliver_(job, make(job));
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
  slot.job = std::move(job);
  slot.outcome.reset();
  ++submitted_;
  lock.unlock();
  workQueued_.notify_one();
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
    workDone_.wait(lock, [&] { return head->done; });
  }
  while (!ended_ && delivered_ < submitted_ && head->done) {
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
    workQueued_.wait(lock, [this] { return stopping_ || claimed_ < submitted_; });
    if (stopping_) {
      return;
    }
    const std::uint64_t sequence = claimed_++;
    Slot& slot = slots_[sequence % slots_.size()];
    const RunJob job = slot.job;
    lock.unlock();
    RunOutcome outcome = make(job);
    lock.lock();
    slot.outcome = std::move(outcome);
    slot.done = true;
    workDone_.notify_all();
  }
}
