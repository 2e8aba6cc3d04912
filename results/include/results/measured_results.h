#pragma once
// What a run measured up to its end time, derived from the totals it handed over then.

#include <cstdint>
#include <optional>
#include <vector>

#include "results/wait_measures.h"

struct RunTotals;

struct MeasuredResults {
  double simulatedTime = 0.0;  ///< the clock at the end time (= T)
  std::int64_t totalArrivals = 0;
  double emptyPercent = 0.0;
  double lossPercent = 0.0;  ///< shown only with a finite capacity
  double allBusyPercent = 0.0;
  std::vector<double> windowBusyPercent;
  double meanQueueLength = 0.0;
  int maxQueueLength = 0;
  double meanInSystem = 0.0;
  int maxInSystem = 0;
  double meanWait = 0.0;
  double maxWait = 0.0;
  double meanSojourn = 0.0;
  double maxSojourn = 0.0;
  /// The spread of the waits, where the run counted them (not for a part of a run).
  std::optional<WaitMeasures> waits;
};

/// The measured results of totals taken at the end time. The run must have admitted someone.
MeasuredResults measureResults(const RunTotals& totals);
