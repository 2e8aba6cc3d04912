#include "results/batch_means.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "results/number_format.h"

// When a run is long enough: batch means stand for independent, nearly normal observations
// only when a batch is long beside the time the queue takes to forget where it stood. Both
// checks must pass.
// - Every batch admits at least kLeastBatchCustomers. At ρ = 0.8 an M/M/1 queue forgets its
//   state over about 1/(μ(1 − √ρ)²) ≈ 90 service times, some 70 customers: a batch of 1000
//   spans over a dozen of those. With fewer, a batch's mean wait rests on a few busy periods.
// - The batch means' lag-1 autocorrelation is at most 2/√B. For B independent means it
//   scatters around −1/B with a standard deviation of about 1/√B, so a run long enough for an
//   interval is refused by chance less than once in a hundred; a heavy load whose memory
//   outlasts the batches, or a queue without a steady state whose batch means drift, lies well
//   above.
namespace {

const double kMostAutocorrelation = 2.0 / std::sqrt(static_cast<double>(kBatchCount));

using Values = std::array<double, kBatchQuantities.size()>;

// L, Lq, W and Wq of one batch. Its areas stand where the last change of their counts left
// them: at an admitted arrival or a departure that is the batch end's own clock; only after a
// turned-away arrival or at the end of a phase is a stretch left out, and it then counts in the
// next batch, so the batches still add up to the run's whole area.
Values batchValues(const RunTotals& from, const RunTotals& to) {
  const double time = to.clock - from.clock;
  const auto admitted = static_cast<double>(to.admitted - from.admitted);
  return {(to.systemArea - from.systemArea) / time, (to.queueArea - from.queueArea) / time,
          (to.totalSojourn - from.totalSojourn) / admitted,
          (to.totalWait - from.totalWait) / admitted};
}

// Means that do not vary at all (nobody ever waited) have no correlation to show: 0.
double lag1Autocorrelation(const std::vector<double>& x, double mean) {
  double products = 0.0;
  double squares = 0.0;
  for (std::size_t k = 0; k < x.size(); ++k) {
    squares += (x[k] - mean) * (x[k] - mean);
    if (k + 1 < x.size()) {
      products += (x[k] - mean) * (x[k + 1] - mean);
    }
  }
  return squares > 0.0 ? products / squares : 0.0;
}

std::string correlatedBatches(double autocorrelation) {
  char text[96];
  std::snprintf(text, sizeof text, "batch means correlated: lag-1 autocorrelation %.2f above %.2f",
                autocorrelation, kMostAutocorrelation);
  return text;
}

// Why no batch gives an interval, or empty when the batches are long enough.
std::string shortBatch(const RunTotals& start, const std::vector<RunTotals>& batchEnds) {
  if (batchEnds.size() < static_cast<std::size_t>(kBatchCount)) {
    return "fewer than " + std::to_string(kBatchCount) + " batches";
  }
  std::int64_t fewest = batchEnds.front().admitted - start.admitted;
  for (std::size_t k = 1; k < batchEnds.size(); ++k) {
    fewest = std::min(fewest, batchEnds[k].admitted - batchEnds[k - 1].admitted);
  }
  if (fewest < kLeastBatchCustomers) {
    return "a batch admitted " + std::to_string(fewest) + " customers, fewer than " +
           std::to_string(kLeastBatchCustomers);
  }
  return {};
}

}  // namespace

const BatchMeansResult* BatchMeans::of(TheoryQuantity quantity) const {
  for (std::size_t i = 0; i < kBatchQuantities.size(); ++i) {
    if (kBatchQuantities[i] == quantity) {
      return &results[i];
    }
  }
  return nullptr;
}

std::vector<double> batchEndTimes(double endTime) {
  std::vector<double> times;
  for (int k = 1; k < kBatchCount; ++k) {
    times.push_back(endTime * k / kBatchCount);
  }
  times.push_back(endTime);
  return times;
}

BatchMeans batchMeans(const std::vector<RunTotals>& batchEnds) {
  return batchMeans(RunTotals{}, batchEnds);
}

BatchMeans batchMeans(const RunTotals& start, const std::vector<RunTotals>& batchEnds) {
  BatchMeans means;
  if (const std::string why = shortBatch(start, batchEnds); !why.empty()) {
    for (BatchMeansResult& result : means.results) {
      result.absence = why;
    }
    return means;
  }
  std::vector<Values> batches;
  for (std::size_t k = 0; k < batchEnds.size(); ++k) {
    batches.push_back(batchValues(k == 0 ? start : batchEnds[k - 1], batchEnds[k]));
  }
  // The whole stretch is a batch from its start: its values are the run's own measured ones.
  const Values measured = batchValues(start, batchEnds.back());
  for (std::size_t i = 0; i < kBatchQuantities.size(); ++i) {
    std::vector<double> values;
    IntervalAccumulator accumulator;
    for (const Values& batch : batches) {
      values.push_back(batch[i]);
      accumulator.add(batch[i]);
    }
    const IntervalEstimate estimate = accumulator.estimate();
    const double r1 = lag1Autocorrelation(values, estimate.mean);
    if (r1 > kMostAutocorrelation) {
      means.results[i].absence = correlatedBatches(r1);
      continue;
    }
    means.results[i].interval = BatchMeansInterval{measured[i], *estimate.halfWidth, estimate, r1};
  }
  return means;
}

// Digits beyond the second of the half-width are noise; four decimals are the most any
// measured value of the table shows.
std::string intervalText(const BatchMeansInterval& interval) {
  constexpr int kMostDecimals = 4;
  constexpr int kSignificant = 15;
  int decimals = kMostDecimals;
  if (interval.halfWidth > 0.0) {
    const int leading = static_cast<int>(std::floor(std::log10(interval.halfWidth)));
    decimals = std::clamp(1 - leading, 0, kMostDecimals);
  }
  return formatFixed(interval.measured, kSignificant, decimals) + " ± " +
         formatFixed(interval.halfWidth, kSignificant, decimals);
}
