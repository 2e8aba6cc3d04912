#pragma once
// The 95 % batch-means interval of one run's L, Lq, W and Wq: the run's time up to T cut into
// batches of equal length, each batch's own value of a quantity taken as one observation, and
// the run's measured value given the Student-t half-width of those observations.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/run_totals.h"
#include "results/interval_estimate.h"
#include "results/model_theory.h"

/// How many batches the time up to T is cut into.
inline constexpr int kBatchCount = 20;
/// The fewest customers every batch must admit for an interval.
inline constexpr std::int64_t kLeastBatchCustomers = 1000;
/// The quantities that get an interval, in the order of the theory.
inline constexpr std::array<TheoryQuantity, 4> kBatchQuantities = {
    TheoryQuantity::MeanInSystem, TheoryQuantity::MeanQueueLength, TheoryQuantity::MeanSojourn,
    TheoryQuantity::MeanWait};

/// One quantity's interval: the measured value ± the half-width of its batch means.
struct BatchMeansInterval {
  double measured = 0.0;  ///< the run's own value, as its results table has it
  double halfWidth = 0.0;
  IntervalEstimate batchMeans;  ///< the batch means' count, mean, spread and half-width
  double lag1Autocorrelation = 0.0;
};

/// One quantity's interval, or why the run gives none.
struct BatchMeansResult {
  std::optional<BatchMeansInterval> interval;
  std::string absence;  ///< empty with an interval
};

struct BatchMeans {
  std::array<BatchMeansResult, kBatchQuantities.size()> results;  ///< by kBatchQuantities

  /// The result for a quantity; none for P0, loss and all busy.
  const BatchMeansResult* of(TheoryQuantity quantity) const;
};

/// The clock times at which a run with end time T is asked for its totals: the end of each
/// batch, k·T/kBatchCount for k = 1…kBatchCount, the last exactly T.
std::vector<double> batchEndTimes(double endTime);

/// The intervals from a run's totals at the end of each batch (as the run recorded them at
/// batchEndTimes); the first batch begins at the start of the run, with every total zero.
BatchMeans batchMeans(const std::vector<RunTotals>& batchEnds);
/// The same for the stretch after `start`, the totals where a warm-up ended: the measured
/// values are the stretch's own.
BatchMeans batchMeans(const RunTotals& start, const std::vector<RunTotals>& batchEnds);

/// "measured ± half-width", both rounded at the half-width's second significant digit
/// (at most four decimals, as the results table has them).
std::string intervalText(const BatchMeansInterval& interval);
