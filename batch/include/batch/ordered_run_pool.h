#pragma once
// Runs of a batch made on worker threads, each on its own independent stream, and handed back
// in the order they were queued: whatever the number of threads, the caller sees exactly the
// sequence one thread would give it. A bounded window of queued runs keeps the memory flat
// however long the batch.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/run_parameters.h"
#include "engine/uniform_source.h"
#include "results/run_report.h"

/// One queued item: a run, or a notice that must keep its place among the runs' notices.
struct RunJob {
  RunParameters parameters;
  std::int64_t runIndex = 0;      ///< in plan order; keys the run's stream
  int trial = 0;                  ///< from 0, within its setting
  std::shared_ptr<void> context;  ///< the caller's, handed back with the outcome
  std::optional<std::string> notice;
};

/// What a job gave: a run's report of its measured values (no table, no theory), or the problem
/// of a run that broke or ran out of memory; nothing for a notice.
using RunOutcome = std::optional<Expected<RunReport>>;

class OrderedRunPool {
 public:
  /// Called on the queuing thread, in queue order; false ends the batch there: the jobs after
  /// it are dropped undelivered.
  using Deliver = std::function<bool(const RunJob&, const RunOutcome&)>;
  /// Asked from the threads that make the runs, every 65,536 events of a run: true cuts the
  /// run in hand short; it and every job after it are dropped undelivered.
  using Interrupted = std::function<bool()>;

  /// What each report measures beyond the run's totals.
  struct Measures {
    /// With a warm-up every report also measures the stretch after it; without one, the spread
    /// of the waits over the whole run.
    std::optional<Warmup> warmup;
    /// The service level's τ; none for a mean service time.
    std::optional<double> serviceLevelTarget;
  };

  /// Runs on independent streams keyed by `seed`, on as many of `threads` threads as the
  /// system lets start; `threads` ≤ 1, or none started, makes every run on the queuing thread,
  /// as it is queued.
  OrderedRunPool(int threads, std::uint32_t seed, Deliver deliver, const Measures& measures = {},
                 Interrupted interrupted = {});
  /// Runs one after another on the queuing thread, all drawing from the one `classic` source.
  OrderedRunPool(UniformSource& classic, Deliver deliver, const Measures& measures = {},
                 Interrupted interrupted = {});
  /// Waits for the runs in hand (a run cannot be cut short) and drops the rest undelivered.
  ~OrderedRunPool();
  OrderedRunPool(const OrderedRunPool&) = delete;
  OrderedRunPool& operator=(const OrderedRunPool&) = delete;

  /// Queues a job; delivers finished ones first while the window is full. False once a
  /// delivery has ended the batch: nothing more is queued.
  bool submit(RunJob job);
  /// Delivers every job queued; false when a delivery ended the batch.
  bool drain();
  /// Whether a run was cut short by the interruption (the batch then ended there).
  bool cutShort() const { return cutShort_; }
  /// The threads that make runs; 0 when they are made on the queuing thread.
  std::size_t threadCount() const { return workers_.size(); }

 private:
  struct Slot {
    RunJob job;
    RunOutcome outcome;
    bool cut = false;
    bool done = false;
  };

  void work();
  /// `cut` tells whether the interruption cut the run short.
  RunOutcome make(const RunJob& job, bool& cut) const;
  /// Delivers the finished jobs at the head of the queue; when `wait`, first waits for the head
  /// and, with a full window, for half the window after it.
  void deliverFinished(std::unique_lock<std::mutex>& lock, bool wait);

  UniformSource* classic_ = nullptr;
  std::uint32_t seed_ = 0;
  Deliver deliver_;
  ReportContents contents_;
  Interrupted interrupted_;
  bool ended_ = false;  ///< a delivery or an interruption ended the batch
  bool cutShort_ = false;
  std::vector<Slot> slots_;
  std::uint64_t submitted_ = 0;
  std::uint64_t claimed_ = 0;
  std::uint64_t delivered_ = 0;
  bool stopping_ = false;
  // Who is asleep: a wake-up is a system call, so a thread is woken only when it waits for
  // what just happened (a worker for a queued job, the queuing thread for the head's run).
  int idleWorkers_ = 0;
  bool awaitingHead_ = false;
  std::uint64_t awaited_ = 0;  ///< the run whose end wakes the queuing thread
  std::mutex mutex_;
  std::condition_variable workQueued_;
  std::condition_variable workDone_;
  std::vector<std::thread> workers_;
};
