#pragma once
// What a run measured up to its end time, derived from the run's counters at that moment.

#include <vector>

class Q_base;

struct MeasuredResults {
  double simulatedTime = 0.0;  ///< the clock at the statistics moment (= T)
  int totalArrivals = 0;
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
};

/// Closes the busy times at the current clock (writing windowBusyTimeAtEnd and
/// allBusyTimeAtEnd) and derives the measured results. The run must have admitted someone.
MeasuredResults MeasureResults(Q_base& run);
