/*
 * Keeps a running mean and spread of samples without storing them, and turns these into a 95%
 * Student's t interval. A value's distance from the mean can then be measured in half-widths.
 */
#include "results/interval_estimate.h"

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <limits>

double studentT95(std::int64_t degreesOfFreedom) {
  const boost::math::students_t distribution(static_cast<double>(degreesOfFreedom));
  return boost::math::quantile(boost::math::complement(distribution, 0.025));
}

std::optional<double> IntervalEstimate::halfWidthsFrom(double value) const {
  if (!halfWidth) {
    return std::nullopt;
  }
  const double distance = std::abs(value - mean);
  if (*halfWidth > 0.0) {
    return distance / *halfWidth;
  }
  // Identical samples give a zero half-width, so dividing would yield NaN at the mean itself.
  return distance > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
}

void IntervalAccumulator::add(double x) {
  ++count_;
  const double delta = x - mean_;
  mean_ += delta / static_cast<double>(count_);
  // Old deviation times new: 2 then 4 adds 2 * 1 = 2.
  squaredDeviations_ += delta * (x - mean_);
}

IntervalEstimate IntervalAccumulator::estimate() const {
  IntervalEstimate e;
  e.count = count_;
  e.mean = mean_;
  // One sample leaves zero degrees of freedom.
  if (count_ >= 2) {
    const double sd = std::sqrt(squaredDeviations_ / static_cast<double>(count_ - 1));
    e.standardDeviation = sd;
    e.halfWidth = studentT95(count_ - 1) * sd / std::sqrt(static_cast<double>(count_));
  }
  return e;
}
