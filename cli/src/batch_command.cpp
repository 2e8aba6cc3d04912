#include "cli/batch_command.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <ostream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "batch/batch_experiment.h"
#include "batch/shard_merge.h"
#include "cli/exit_codes.h"
#include "cli/text_progress.h"
#include "input/text_conversion.h"

namespace {

// The signal that asked the batch to stop, 0 while none has; read by the threads that make
// the runs.
std::atomic<int> stopSignal = 0;
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

extern "C" void askToStop(int signal) {
  // The first signal names the stop. A second one (`timeout -s INT` sends two: to the child,
  // then to its group) changes nothing: the stop is already as quick as it can be while
  // leaving the files whole.
  int none = 0;
  stopSignal.compare_exchange_strong(none, signal);
}

// While a batch runs, Ctrl-C (SIGINT) or SIGTERM ends it at once: the runs in hand are cut
// short and dropped, and the file keeps the whole lines of the runs before them. The handlers
// before are restored afterwards.
class StopOnSignal {
 public:
  StopOnSignal() {
    stopSignal = 0;
    before_[0] = std::signal(SIGINT, askToStop);
    before_[1] = std::signal(SIGTERM, askToStop);
  }
  ~StopOnSignal() {
    std::signal(SIGINT, before_[0]);
    std::signal(SIGTERM, before_[1]);
  }
  StopOnSignal(const StopOnSignal&) = delete;
  StopOnSignal& operator=(const StopOnSignal&) = delete;

 private:
  std::array<void (*)(int), 2> before_{};
};

// Runs done of planned, with the time elapsed and left.
class TextProgressBar : public BatchProgress {
 public:
  TextProgressBar(std::ostream& err, bool shown) : line_(err, shown) {}

  void setRange(int maximum) override {
    maximum_ = maximum;
    draw(true);
  }
  void advance() override {
    ++done_;
    draw(done_ == maximum_);
  }

  bool stopRequested() override { return stopSignal != 0; }
  bool interruptRequested() const override { return stopSignal != 0; }

  std::int64_t done() const { return done_; }
  int planned() const { return maximum_; }
  /// Ends the bar's line, so that a notice starts on a line of its own.
  void breakLine() { line_.breakLine(); }
  void finish() {
    draw(true);
    line_.breakLine();
  }

 private:
  void draw(bool now) {
    const double share =
        maximum_ > 0 ? static_cast<double>(done_) / static_cast<double>(maximum_) : 1.0;
    line_.show(share, std::to_string(done_) + "/" + std::to_string(maximum_) + " runs", now);
  }

  TextProgress line_;
  int maximum_ = 0;
  std::int64_t done_ = 0;
};

// Notices go to the error stream and do not hold the batch; the tables are in the file. The
// problem that ended the batch is kept for the exit status.
class BatchCliDisplay : public BatchDisplay {
 public:
  BatchCliDisplay(std::ostream& err, TextProgressBar& bar) : err_(err), bar_(bar) {}

  void trialMeasured(const ResultsTable& /*table*/) override {}
  void showNotice(const std::string& text) override {
    bar_.breakLine();
    err_ << text << '\n' << std::flush;
  }
  void showProblem(const Problem& problem) override {
    showNotice(problem.message);
    problem_ = problem;
  }

  const std::optional<Problem>& problem() const { return problem_; }

 private:
  std::ostream& err_;
  TextProgressBar& bar_;
  std::optional<Problem> problem_;
};

SweepEntries* namedSweep(const std::string& name, BatchEntries& entries) {
  for (const SweepParameterInfo& info : kSweepParameters) {
    if (name == info.optionName) {
      return &entries.sweep(info.parameter);
    }
  }
  return nullptr;
}

// A batch that ended on a problem exits as the problem says; one whose file could not be written
// in full, with a broken run's status.
int exitStatus(BatchOutcome outcome, const std::optional<Problem>& problem) {
  if (problem) {
    return exitStatusOf(*problem);
  }
  switch (outcome) {
    case BatchOutcome::Done:
      return kExitOk;
    case BatchOutcome::Stopped:
      return stopSignal == SIGTERM ? kExitTerminated : kExitInterrupted;
    default:
      break;
  }
  return kExitBrokenRun;
}

}  // namespace

bool applySweepOption(const std::string& option, BatchEntries& entries) {
  const std::size_t equals = option.find('=');
  if (equals == std::string::npos) {
    return false;
  }
  SweepEntries* sweep = namedSweep(option.substr(0, equals), entries);
  const std::size_t firstColon = option.find(':', equals + 1);
  const std::size_t secondColon =
      firstColon == std::string::npos ? firstColon : option.find(':', firstColon + 1);
  if (sweep == nullptr || secondColon == std::string::npos ||
      option.find(':', secondColon + 1) != std::string::npos) {
    return false;
  }
  sweep->swept = true;
  sweep->from = option.substr(equals + 1, firstColon - equals - 1);
  sweep->to = option.substr(firstColon + 1, secondColon - firstColon - 1);
  sweep->step = option.substr(secondColon + 1);
  return true;
}

int batchCommand(const BatchCommandOptions& options, std::ostream& err) {
  const std::uint32_t seed =
      options.seed ? *options.seed : static_cast<std::uint32_t>(std::time(nullptr));
  UniformSource random(seed);
  if (options.jobs && *options.jobs < 1) {
    err << "--jobs must be at least 1" << '\n';
    return kExitRefused;
  }
  if (options.jobs && *options.jobs > kMostJobs) {
    err << "--jobs must be at most " << kMostJobs
        << ": more threads than that only wait for one another" << '\n';
    return kExitRefused;
  }
  IndependentStreams streams{seed, 1, std::nullopt};
  streams.jobs = options.jobs ? static_cast<int>(*options.jobs)
                              : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (options.shard) {
    if (!options.independentStreams) {
      err << "--shard needs --streams independent: the classic stream runs through every run "
             "in turn, so no run can be made without all those before it"
          << '\n';
      return kExitRefused;
    }
    if (!options.seed) {
      err << "--shard needs --seed: every shard must draw from the same streams" << '\n';
      return kExitRefused;
    }
    if (options.warmup) {
      err << "--shard takes no --warmup: the merge summarizes the runs as the parts recorded "
             "them, whole"
          << '\n';
      return kExitRefused;
    }
    streams.shard = parseShard(*options.shard);
    if (!streams.shard) {
      err << "--shard: '" << *options.shard << "' is not i/n with 0 <= i < n" << '\n';
      return kExitRefused;
    }
  }
  TextProgressBar bar(err, options.progress);
  BatchCliDisplay display(err, bar);
  const StopOnSignal stopOnSignal;
  Expected<BatchPlan> plan = readBatchPlan(options.entries);
  if (!plan) {
    display.showProblem(plan.problem());
    return exitStatusOf(plan.problem());
  }
  plan->summaryWarmup = options.warmup;
  plan->summaryServiceLevelTarget = options.serviceLevelTarget;
  if (options.noSummary) {
    plan->summaryFileName.clear();
  } else if (options.summaryFileName) {
    plan->summaryFileName = *options.summaryFileName;
  }
  BatchExperiment experiment = options.independentStreams
                                   ? BatchExperiment(std::move(*plan), streams)
                                   : BatchExperiment(std::move(*plan), random);
  const BatchOutcome outcome = experiment.run(display, bar);
  bar.finish();
  if (outcome == BatchOutcome::Stopped) {
    err << "interrupted after " << bar.done() << " of " << bar.planned() << " runs" << '\n';
  }
  return exitStatus(outcome, display.problem());
}

int mergeCommand(const MergeCommandOptions& options, std::ostream& err) {
  std::string summary;
  if (!options.noSummary) {
    summary = options.summaryFileName.value_or(options.resultFile + kSummarySuffix);
  }
  if (const auto problem = mergeShards(options.parts, options.resultFile, summary)) {
    err << problem->message << '\n';
    return exitStatusOf(*problem);
  }
  return kExitOk;
}
