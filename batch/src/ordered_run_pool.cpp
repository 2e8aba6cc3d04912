#include "batch/ordered_run_pool.h"

#include <utility>

#include "engine/simulation_run.h"
#include "engine/uniform_source.h"
#include "results/run_report.h"

namespace {
// Queued runs per thread: enough that a thread never waits for the writer behind a slow run,
// few enough that the tables in hand stay small.
constexpr std::size_t kWindowPerThread = 64;
}  // namespace

OrderedRunPool::OrderedRunPool(int threads, std::uint32_t seed, Deliver deliver)
    : seed_(seed), deliver_(std::move(deliver)) {
  if (threads <= 1) {
    return;
  }
  slots_.resize(kWindowPerThread * static_cast<std::size_t>(threads));
  workers_.reserve(static_cast<std::size_t>(threads));
  for (int i = 0; i < threads; ++i) {
    workers_.emplace_back([this] { work(); });
  }
}

OrderedRunPool::OrderedRunPool(UniformSource& classic, Deliver deliver)
    : classic_(&classic), deliver_(std::move(deliver)) {}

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
  RunOutcome outcome;
  if (job.notice) {
    return outcome;
  }
  try {
    RunTotals totals;
    if (classic_ != nullptr) {
      SimulationRun run(job.parameters, *classic_);
      totals = run.run();
    } else {
      UniformSource random = UniformSource::independentStream(seed_, job.runIndex);
      SimulationRun run(job.parameters, random);
      totals = run.run();
    }
    outcome.table = reportRun(job.parameters, totals);
    if (outcome.table) {
      outcome.measured = measureResults(totals);
    }
  } catch (...) {
    outcome.error = std::current_exception();
  }
  return outcome;
}

void OrderedRunPool::submit(RunJob job) {
  if (workers_.empty()) {
    RunOutcome outcome = make(job);
    deliver_(job, outcome);
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  while (submitted_ - delivered_ == slots_.size()) {
    deliverFinished(lock, true);
  }
  Slot& slot = slots_[submitted_ % slots_.size()];
  slot.done = false;
  slot.job = std::move(job);
  slot.outcome = {};
  ++submitted_;
  lock.unlock();
  workQueued_.notify_one();
}

void OrderedRunPool::drain() {
  if (workers_.empty()) {
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  while (delivered_ < submitted_) {
    deliverFinished(lock, true);
  }
}

void OrderedRunPool::deliverFinished(std::unique_lock<std::mutex>& lock, bool wait) {
  Slot* head = &slots_[delivered_ % slots_.size()];
  if (wait) {
    workDone_.wait(lock, [&] { return head->done; });
  }
  while (delivered_ < submitted_ && head->done) {
    RunJob job = std::move(head->job);
    RunOutcome outcome = std::move(head->outcome);
    head->done = false;
    ++delivered_;
    lock.unlock();
    // The window has room again for the queuing thread, which is this one.
    deliver_(job, outcome);
    lock.lock();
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
