#pragma once
// Runs of a batch made on worker threads, each on its own independent stream, and handed back
// in the order they were queued: whatever the number of threads, the caller sees exactly the
// sequence one thread would give it. A bounded window of queued runs keeps the memory flat
// however long the batch.

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/run_parameters.h"
#include "engine/uniform_source.h"
#include "results/measured_results.h"
#include "results/results_table.h"

/// One queued item: a run, or a notice that must keep its place among the runs' notices.
struct RunJob {
  RunParameters parameters;
  std::int64_t runIndex = 0;      ///< in plan order; keys the run's stream
  int trial = 0;                  ///< from 0, within its setting
  std::shared_ptr<void> context;  ///< the caller's, handed back with the outcome
  std::optional<std::string> notice;
};

struct RunOutcome {
  std::optional<ResultsTable> table;        ///< none when the run admitted nobody
  std::optional<MeasuredResults> measured;  ///< with the table
  std::exception_ptr error;                 ///< a run that broke or ran out of memory
};

class OrderedRunPool {
 public:
  /// Called on the queuing thread, in queue order; may throw to end the batch.
  using Deliver = std::function<void(const RunJob&, RunOutcome&)>;

  /// Runs on independent streams keyed by `seed`; `threads` ≤ 1 makes every run on the
  /// queuing thread, as it is queued.
  OrderedRunPool(int threads, std::uint32_t seed, Deliver deliver);
  /// Runs one after another on the queuing thread, all drawing from the one `classic` source.
  OrderedRunPool(UniformSource& classic, Deliver deliver);
  /// Waits for the runs in hand (a run cannot be cut short) and drops the rest undelivered.
  ~OrderedRunPool();
  OrderedRunPool(const OrderedRunPool&) = delete;
  OrderedRunPool& operator=(const OrderedRunPool&) = delete;

  /// Queues a job; delivers finished ones first while the window is full.
  void submit(RunJob job);
  /// Delivers every job queued.
  void drain();

 private:
  struct Slot {
    RunJob job;
    RunOutcome outcome;
    bool done = false;
  };

  void work();
  RunOutcome make(const RunJob& job) const;
  /// Delivers the finished jobs at the head of the queue; waits for one when `wait`.
  void deliverFinished(std::unique_lock<std::mutex>& lock, bool wait);

  UniformSource* classic_ = nullptr;
  std::uint32_t seed_ = 0;
  Deliver deliver_;
  std::vector<Slot> slots_;
  std::uint64_t submitted_ = 0;
  std::uint64_t claimed_ = 0;
  std::uint64_t delivered_ = 0;
  bool stopping_ = false;
  std::mutex mutex_;
  std::condition_variable workQueued_;
  std::condition_variable workDone_;
  std::vector<std::thread> workers_;
};
