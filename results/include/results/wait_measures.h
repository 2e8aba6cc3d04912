#pragma once
// How long a run's customers waited beyond the mean: the share that waited at all, the
// percentiles of the wait and the service level, P(wait ≤ τ), read from the run's histogram of
// the waits of those whose service started by T.

#include <array>

#include "engine/wait_histogram.h"

/// The shares p of the wait percentiles reported, and their keys.
inline constexpr std::array<double, 4> kWaitPercentiles = {0.5, 0.9, 0.95, 0.99};
inline constexpr std::array<const char*, 4> kWaitPercentileKeys = {"Wq_p50", "Wq_p90", "Wq_p95",
                                                                   "Wq_p99"};

struct WaitMeasures {
  double waitedShare = 0.0;                ///< P_wait
  std::array<double, 4> percentiles = {};  ///< at kWaitPercentiles
  double serviceLevelTarget = 0.0;         ///< τ
  double serviceLevel = 0.0;               ///< SL, the share with a wait of at most τ

  bool operator==(const WaitMeasures&) const = default;
};

/// The measures of a histogram that counted somebody, against the target τ.
WaitMeasures measureWaits(const WaitHistogram& waits, double serviceLevelTarget);
