#pragma once
// `taluvo-cli batch`: the batch of the experiment tab run headless. It writes the same result
// file, byte for byte, as the window with the same settings and seed.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_entries.h"
#include "results/warmup.h"

/// Threads a batch may take: more than that only wait for one another (and their queues take
/// memory).
inline constexpr long long kMostJobs = 1024;

struct BatchCommandOptions {
  BatchEntries entries;
  std::optional<std::uint32_t> seed;  ///< the clock when absent
  bool progress = false;              ///< draw a progress bar on the error stream
  /// The summary file; beside the result file when absent.
  std::optional<std::string> summaryFileName;
  bool noSummary = false;            ///< write no summary file
  bool independentStreams = false;   ///< a stream of its own per run, on `jobs` threads
  std::optional<long long> jobs;     ///< threads; none for one per core
  std::optional<std::string> shard;  ///< "i/n": only the i-th of n blocks of the runs
  std::optional<Warmup> warmup;      ///< what the summary leaves out at the start of each run
  /// The τ of the summary's service level SL; a mean service time when absent.
  std::optional<double> serviceLevelTarget;
};

struct MergeCommandOptions {
  std::vector<std::string> parts;
  std::string resultFile;
  std::optional<std::string> summaryFileName;  ///< beside the result file when absent
  bool noSummary = false;
};

/// Ticks the sweep box named by "NAME=FROM:TO:STEP" and fills its three fields with the texts.
/// NAME is one of r, lambda, k, mu, min, max, s, N. False when the text has another form.
bool applySweepOption(const std::string& option, BatchEntries& entries);

/// Runs the batch; notices and the progress bar go to `err`. Returns the exit status.
int batchCommand(const BatchCommandOptions& options, std::ostream& err);

/// `taluvo-cli merge`: the parts of a sharded batch put back together. Returns the exit status.
int mergeCommand(const MergeCommandOptions& options, std::ostream& err);
