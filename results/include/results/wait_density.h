#pragma once
// What the results page draws of a run's waits: the measured density of the positive waits in
// equal bins from 0, and the theory's density over it, both as shares of all admitted
// customers per unit time (so that each integrates to the share that waited).

#include <utility>
#include <vector>

#include "engine/wait_histogram.h"
#include "results/wait_distribution.h"

struct WaitDensity {
  double binWidth = 0.0;
  std::vector<double> measured;                   ///< by bin, from 0
  std::vector<std::pair<double, double>> theory;  ///< (t, density), ascending in t
};

/// The bins reach to the larger of the measured and the theory's 99th percentile, a tenth
/// beyond; a histogram of waits that are all 0 gets no bins.
WaitDensity waitDensity(const WaitHistogram& waits, const WaitDistribution* theory, int bins = 40);
