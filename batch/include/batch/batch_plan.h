#pragma once
// What a batch reads from its entries when it starts: the fixed values, the eight sweeps, the
// trials per setting and the result file; and the grid of settings the sweeps span, walked
// outermost first (r, λ, k, μ, Min, Max, s, N).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "batch/batch_entries.h"
#include "batch/sweep.h"
#include "engine/run_parameters.h"
#include "input/problem.h"
#include "results/warmup.h"

/// One setting of a batch: the values its runs are built from. Rates are always rates.
struct BatchSetting {
  int arrivalOrder = 1;                      ///< r
  double arrivalRate = 0.0;                  ///< λ
  int serviceOrder = 1;                      ///< k
  double serviceRate = 0.0;                  ///< μ
  double minRate = 0.0;                      ///< lower service-rate bound of the uniform model
  double maxRate = 0.0;                      ///< upper service-rate bound of the uniform model
  int windowCount = 1;                       ///< s
  int capacity = Capacity::kUnboundedCount;  ///< N as a count (Capacity::fromCount)
  double endTime = 0.0;                      ///< T, read as a whole number
  ServiceChoice service = ServiceChoice::Erlang;

  /// The setting's service model: Erlang of order 1 runs as Exponential.
  ServiceModel serviceModel() const;
  /// Whether the setting can run; a setting that cannot is skipped without trace.
  bool runnable() const;
  /// The runs' parameters, for a setting that can run (runnable()); takes the reciprocals of
  /// the four rates, refused where one faults.
  Expected<RunParameters> runParameters() const;
};

/// The sweep of every parameter, in loop order; an unswept one makes a single pass.
struct BatchSweeps {
  IntSweep arrivalOrder;
  RealSweep arrivalRate;
  IntSweep serviceOrder;
  RealSweep serviceRate;
  RealSweep minRate;
  RealSweep maxRate;
  IntSweep windowCount;
  IntSweep capacity;
};

struct BatchPlan {
  BatchSetting fixed;  ///< the values of the parameters that are not swept
  BatchSweeps sweeps;
  InputMode inputMode = InputMode::Rates;
  int trialCount = 0;
  std::string fileName;
  /// Where the summary of the trials goes, beside the result file; empty for none.
  std::string summaryFileName;
  /// What the summary's trials leave out at the start of each run (never the result file's).
  std::optional<Warmup> summaryWarmup;
  /// The τ of the summary's service level SL; none for a mean service time.
  std::optional<double> summaryServiceLevelTarget;
  /// Runs if every setting passes its check; saturates instead of overflowing.
  std::int64_t plannedRunCount = 0;

  /// Why the plan cannot be run as entered: a range that never ends or divides by zero, a rate
  /// sweep reaching 0 or below, a fixed rate of 0 or below; or a fixed rate whose reciprocal
  /// faults, found before the result file is opened rather than at the first setting.
  std::optional<Problem> refusal() const;
  /// plannedRunCount clamped to what a progress bar holds.
  int progressMaximum() const;
  /// Calls `visit` once per setting of the grid, in loop order. Every sweep must end
  /// (refusal() checks that).
  void walk(const std::function<void(const BatchSetting&)>& visit) const;
  /// The walk, ended as soon as `visit` returns false; false then.
  bool walkWhile(const std::function<bool(const BatchSetting&)>& visit) const;
  /// Whether the plan runs anything: some trials, and a setting that can run.
  bool makesARun() const;
};

/// Reads every input once, converting the fixed values of the settings tab (not the sweep
/// fields, which are rates) into rates by its unit mode, and plans the number of runs. Checks
/// nothing but the conversions: the first text that does not convert is the problem.
Expected<BatchPlan> readBatchPlan(const BatchEntries& entries);
