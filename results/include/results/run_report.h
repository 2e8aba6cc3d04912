#pragma once
// The home of one run: from its parameters to everything it reports, each value computed once.
// The window, the command line, the zoom's replay and the batch's runs all make their runs here
// and only show or write what comes back.
//
//   const Expected<RunReport> report = makeRun(parameters, random, observers, contents);

#include <optional>

#include "engine/run_observers.h"
#include "engine/run_parameters.h"
#include "engine/run_totals.h"
#include "engine/uniform_source.h"
#include "input/problem.h"
#include "results/batch_means.h"
#include "results/measured_results.h"
#include "results/model_theory.h"
#include "results/results_table.h"
#include "results/run_length_theory.h"
#include "results/theoretical_values.h"
#include "results/warmup.h"

/// The notice of a run that admitted nobody by its end time.
inline constexpr const char* kNobodyAdmittedNotice = "来客数=0です！！パラメータを変えてください。";

/// The moments over [0, T] at which a report gives the expected waiting line, less one.
inline constexpr int kExpectedLinePoints = 200;

/// What a run reports beyond its totals and measured values.
struct ReportContents {
  bool table = true;        ///< the results table, beside the theory of its classic models
  bool modelTheory = true;  ///< the theory of every model, and of a run of this length from empty
  bool intervals = true;    ///< the batch-means intervals of L, Lq, W and Wq
  /// What the intervals leave out at the start; none measures them over the whole run.
  std::optional<Warmup> warmup;
  /// The histograms of the waits and stays of those served by T, and the measures read from
  /// them against the service-level target (none: the mean service time).
  bool waits = true;
  std::optional<double> serviceLevelTarget;
  /// Whether the report keeps the histograms themselves, not only the measures read from them.
  bool histograms = true;
};

struct RunReport {
  RunParameters parameters;
  /// At the first event at which the clock reached T, or where a display stopped the run
  /// before T.
  RunTotals totals;
  bool reachedEndTime = false;
  /// The clock when the run ended: once those present at T were served, or at the stop.
  double endedAt = 0.0;
  /// What the run measured up to T; none when it stopped before T or admitted nobody.
  std::optional<MeasuredResults> measured;
  /// When asked for and the run reached T: the waits of those whose service started by T and
  /// the stays of those who left by T.
  std::optional<WaitHistogram> waits;
  std::optional<WaitHistogram> sojourns;
  /// The results table's theory (with the table, or asked for alone).
  std::optional<TheoreticalValues> tableTheory;
  /// With the measured values, when asked for.
  std::optional<ResultsTable> table;
  /// When asked for and the run reached T.
  std::optional<ModelTheory> theory;
  /// With the theory: the expected values of a run of this length from empty, and its expected
  /// waiting line at kExpectedLinePoints + 1 even times from 0 to T.
  std::optional<RunLengthTheory> runLengthTheory;
  std::optional<BatchMeans> intervals;
  std::optional<Warmup> warmup;  ///< as asked for
  /// With a warm-up: the measured values of the stretch after it (the maxima the whole run's),
  /// when it admitted somebody.
  std::optional<MeasuredResults> measuredAfterWarmup;
  /// With a warm-up: the time left out, on the record's grid; none where the record left too
  /// little for the batches (the intervals then say so).
  std::optional<double> warmupTime;

  /// A run that reached T without admitting anybody.
  bool nobodyAdmitted() const { return reachedEndTime && !measured; }
  /// The quantities whose interval misses the steady state but holds the expected value of a
  /// run of this length from empty: measured right, below the steady state by the start-up.
  std::vector<TheoryQuantity> startUpBiased() const;

  /// A quantity whose interval misses its steady-state theory, and the likely cause.
  struct IntervalMiss {
    enum class Cause {
      StartUp,        ///< the expected value of a run of this length from empty is inside
      Approximation,  ///< the theory is an approximation
      Chance,         ///< exact theory: a 95 % interval misses one time in twenty
    };
    TheoryQuantity quantity;
    Cause cause;
  };
  /// Every interval that misses its steady-state theory, with its likely cause.
  std::vector<IntervalMiss> intervalMisses() const;
  /// Why the run has no intervals beside the theory; empty when it has some, or was not asked.
  std::string intervalAbsence() const;
};

/// Runs the parameters, drawing from `random`, followed by the observers, and reports what
/// `contents` asks for; with intervals the run keeps its totals at the ends of their batches,
/// so the observers then name no checkpoints of their own. A broken run or memory that could
/// not be had is the problem.
Expected<RunReport> makeRun(const RunParameters& parameters, UniformSource& random,
                            const RunObservers& observers = {}, ReportContents contents = {});

/// The report of totals taken at T by a run made elsewhere, with the totals it kept for the
/// intervals: at the ends of the batches (batchEndTimes), or with a warm-up at
/// warmupCheckpoints.
RunReport reportTotals(const RunParameters& parameters, const RunTotals& totals,
                       const ReportContents& contents, const std::vector<RunTotals>& record = {});

/// The results table of a run's totals taken at T beside its theory; none when it admitted
/// nobody.
std::optional<ResultsTable> reportRun(const RunParameters& parameters, const RunTotals& totals);
