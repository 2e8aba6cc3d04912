#pragma once
// The mean of independent observations with its 95 % Student-t confidence interval: what a
// batch's trials of one setting, or a long run's batch means, say about a quantity.

#include <cstdint>
#include <optional>

/// The two-sided 95 % quantile of Student's t with `degreesOfFreedom` (≥ 1), t_{0.975}.
double studentT95(std::int64_t degreesOfFreedom);

struct IntervalEstimate {
  std::int64_t count = 0;
  double mean = 0.0;
  /// Sample standard deviation (divisor count − 1); absent below two observations.
  std::optional<double> standardDeviation;
  /// t_{0.975, count−1}·sd/√count; absent below two observations.
  std::optional<double> halfWidth;

  /// How far `value` lies from the mean in half-widths, |value − mean|/halfWidth: at most 1
  /// inside the interval. Absent without a half-width; +∞ for a value off a zero-width
  /// interval, 0 for the value it is.
  std::optional<double> halfWidthsFrom(double value) const;
};

/// Welford's running mean and sum of squared deviations: one pass, no loss of digits when the
/// spread is small beside the mean.
class IntervalAccumulator {
 public:
  void add(double x);
  std::int64_t count() const { return count_; }
  IntervalEstimate estimate() const;

 private:
  std::int64_t count_ = 0;
  double mean_ = 0.0;
  double squaredDeviations_ = 0.0;
};
