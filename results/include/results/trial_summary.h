#pragma once
// What the trials of one setting say together: for every measured quantity of the results
// table, the mean over the trials that measured it with its 95 % Student-t interval, beside
// the theory of the setting's model where there is one. Built from the runs' full-precision
// values, never from the table's rounded texts. Probabilities and busy shares are fractions
// 0…1, as the theory gives them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/run_parameters.h"
#include "results/interval_estimate.h"
#include "results/measured_results.h"
#include "results/model_theory.h"
#include "results/theoretical_values.h"
#include "results/wait_distribution.h"

struct QuantitySummary {
  /// The quantity's key: P0, loss, allBusy, busy1 … busyS, Lq, maxLq, L, maxL, Wq, maxWq,
  /// W, maxW (loss only where the line has a capacity), in the order of the results table;
  /// then, for trials of whole runs, the spread of the waits: P_wait, Wq_p50, Wq_p90, Wq_p95,
  /// Wq_p99 and SL, the share whose wait is at most the τ the trials measured it for (by
  /// default a mean service time).
  std::string key;
  IntervalEstimate estimate;
  std::optional<double> theory;
  std::string method;  ///< how the theory was found (methodKey); empty without theory
  /// The expected value of a run of the setting's length from empty, where the model has one.
  std::optional<double> theoryT;

  /// "inside" when the theory lies in the interval, else its distance in half-widths
  /// ("2.37", "inf"); empty without theory or interval.
  std::string verdict() const;
  /// The same against the expected value of a run of this length.
  std::string verdictT() const;
};

class TrialSummary {
 public:
  /// Solves the model's theory, steady and for a run of its length from empty, once, for every
  /// trial to come.
  explicit TrialSummary(const RunParameters& parameters);
  /// The same, with the classic closed forms of the results table already in hand; without the
  /// theory of a run from empty when the trials measure only part of each run.
  TrialSummary(const RunParameters& parameters, const TheoreticalValues& classic,
               bool wholeRuns = true);

  /// A trial that admitted somebody; one that did not is not counted.
  void addTrial(const MeasuredResults& measured);
  std::int64_t trialCount() const { return trialCount_; }
  std::vector<QuantitySummary> quantities() const;

 private:
  TrialSummary(const RunParameters& parameters, const ModelTheory& theory, bool wholeRuns);

  struct Tracked {
    std::string key;
    IntervalAccumulator trials;
    std::optional<double> theory;
    std::string method;
    std::optional<double> theoryT;
  };

  std::vector<Tracked> tracked_;
  bool finiteCapacity_ = false;
  bool waits_ = false;
  /// The SL row's theory is read at the trials' own τ.
  std::optional<WaitDistribution> waitTheory_;
  double serviceLevelTarget_ = 0.0;
  std::int64_t trialCount_ = 0;
};
