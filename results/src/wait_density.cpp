/*
 * Turns a histogram of waits into a density over equal bins and, where a theory is given, samples
 * the theoretical density over the same range so that the two can be drawn together.
 */
#include "results/wait_density.h"

#include <algorithm>
#include <cmath>

WaitDensity waitDensity(const WaitHistogram& waits, const WaitDistribution* theory, int bins) {
  WaitDensity d;
  const std::vector<WaitHistogram::Bucket> buckets = waits.buckets();
  if (buckets.empty() || bins < 1) {
    return d;
  }
  double reach = waits.quantile(0.99);
  if (theory != nullptr) {
    reach = std::max(reach, theory->quantile(0.99));
  }
  // A 99% quantile of 0, as when nearly nobody waits, would give bins of no width.
  if (!(reach > 0.0) || !std::isfinite(reach)) {
    reach = buckets.back().upper;
  }
  reach *= 1.1;
  d.binWidth = reach / bins;
  d.measured.assign(static_cast<std::size_t>(bins), 0.0);
  const auto all = static_cast<double>(waits.count());
  // A bucket's count is taken as spread evenly over it.
  for (const WaitHistogram::Bucket& b : buckets) {
    if (b.lower >= reach) {
      break;
    }
    // With bins of width 1, a bucket from 0.5 to 2.5 holding 4 of 8 waits has 0.25 per unit time
    // and adds 0.125, 0.25 and 0.125 to bins 0 to 2.
    const double perTime = static_cast<double>(b.count) / (b.upper - b.lower) / all;
    auto bin = static_cast<std::size_t>(b.lower / d.binWidth);
    for (double from = b.lower; from < b.upper && bin < d.measured.size(); ++bin) {
      const double to = std::min(b.upper, static_cast<double>(bin + 1) * d.binWidth);
      d.measured[bin] += perTime * (to - from) / d.binWidth;
      from = to;
    }
  }
  if (theory != nullptr) {
    const int points = 8 * bins;
    const double step = reach / points;
    const double half = step / 8.0;
    for (int i = 0; i < points; ++i) {
      // The first point less half is 3/8 of a step, still above 0, so the probability of no wait
      // at all stays out of the differences.
      const double t = (i + 0.5) * step;
      d.theory.emplace_back(
          t, (theory->tailAbove(t - half) - theory->tailAbove(t + half)) / (2.0 * half));
    }
  }
  return d;
}
