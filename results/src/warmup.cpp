/*
 * Turns a warm-up setting into the part of a run that is measured. The text becomes either an
 * automatic choice or a fixed time. cutWarmup expects one record of running totals per checkpoint,
 * picks a cut on that grid and splits the rest into equal batches. The automatic cut applies the
 * MSER rule to the mean number in system per interval. Because the totals are cumulative, the
 * figures of an interval are the difference of two records.
 */
#include "results/warmup.h"

#include <charconv>
#include <cmath>
#include <limits>

std::optional<Warmup> readWarmup(const std::string& text) {
  if (text == "auto") {
    return Warmup{true, 0.0};
  }
  double time = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, time);
  // from_chars accepts "inf" and "nan", hence the finiteness test. A ptr short of the end means
  // trailing text, so "12s" is refused.
  if (text.empty() || error != std::errc() || ptr != end || !std::isfinite(time) || time < 0.0) {
    return std::nullopt;
  }
  return Warmup{false, time};
}

std::vector<double> warmupCheckpoints(double endTime) {
  std::vector<double> times;
  times.reserve(kWarmupObservations);
  for (int k = 1; k < kWarmupObservations; ++k) {
    times.push_back(endTime * k / kWarmupObservations);
  }
  // Added as it stands, so that the last checkpoint equals endTime exactly, free of rounding.
  times.push_back(endTime);
  return times;
}

std::size_t mser5Truncation(const std::vector<double>& observations) {
  const std::size_t batches = observations.size() / kMserBatchSize;
  if (batches < 2) {
    return 0;
  }
  std::vector<double> means(batches);
  for (std::size_t b = 0; b < batches; ++b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < kMserBatchSize; ++i) {
      sum += observations[b * kMserBatchSize + i];
    }
    means[b] = sum / kMserBatchSize;
  }
  // MSER(d) = Σ_{j>d} (Y_j − Ȳ_d)² / (n − d)², from the sums of the kept tail, last to first.
  std::size_t best = 0;
  double bestValue = std::numeric_limits<double>::infinity();
  double sum = 0.0;
  double squares = 0.0;
  std::vector<double> value(batches);
  for (std::size_t j = batches; j > 0; --j) {
    const double y = means[j - 1];
    sum += y;
    squares += y * y;
    const auto kept = static_cast<double>(batches - j + 1);
    // Rounding can push the difference slightly below 0, and a negative value would win the search
    // below.
    value[j - 1] = std::max(0.0, squares - sum * sum / kept) / (kept * kept);
  }
  // Batch means 9, 1, 1, 1 give 3 for d = 0 and 0 for d = 1; the strict < keeps the earliest
  // minimum, so one batch is cut.
  for (std::size_t d = 0; d <= batches / 2; ++d) {
    if (value[d] < bestValue) {
      bestValue = value[d];
      best = d;
    }
  }
  return best * kMserBatchSize;
}

RunTotals totalsBetween(const RunTotals& from, const RunTotals& to) {
  // Fields that are not subtracted below keep their value from the later record.
  RunTotals t = to;
  t.clock = to.clock - from.clock;
  t.arrivals = to.arrivals - from.arrivals;
  t.admitted = to.admitted - from.admitted;
  t.lost = to.lost - from.lost;
  t.emptyTime = to.emptyTime - from.emptyTime;
  t.queueArea = to.queueArea - from.queueArea;
  t.systemArea = to.systemArea - from.systemArea;
  t.totalWait = to.totalWait - from.totalWait;
  t.totalSojourn = to.totalSojourn - from.totalSojourn;
  t.allBusyTime = to.allBusyTime - from.allBusyTime;
  for (std::size_t w = 0; w < t.windowBusyTime.size() && w < from.windowBusyTime.size(); ++w) {
    t.windowBusyTime[w] -= from.windowBusyTime[w];
  }
  return t;
}

std::optional<WarmupCut> cutWarmup(const Warmup& warmup, const std::vector<RunTotals>& record,
                                   double endTime, int batchCount) {
  const auto observations = static_cast<std::size_t>(kWarmupObservations);
  if (record.size() != observations || batchCount <= 0) {
    return std::nullopt;
  }
  std::size_t cut = 0;
  if (warmup.automatic) {
    std::vector<double> inSystem(observations);
    for (std::size_t i = 0; i < observations; ++i) {
      const RunTotals& from = i == 0 ? RunTotals{} : record[i - 1];
      const double time = record[i].clock - from.clock;
      inSystem[i] = time > 0.0 ? (record[i].systemArea - from.systemArea) / time : 0.0;
    }
    cut = mser5Truncation(inSystem);
  } else if (warmup.time > 0.0) {
    const double grid = endTime / kWarmupObservations;
    // A hair of rounding must not push a time on the grid to the next point.
    const double steps = std::ceil(warmup.time / grid * (1.0 - 1e-12));
    // Written as a negation so that NaN is refused too, before the cast to an integer.
    if (!(steps < static_cast<double>(observations))) {
      return std::nullopt;
    }
    cut = static_cast<std::size_t>(steps);
  }
  const auto batches = static_cast<std::size_t>(batchCount);
  const std::size_t perBatch = (observations - cut) / batches;
  if (perBatch == 0) {
    return std::nullopt;
  }
  // The remainder joins the warm-up: with 100 observations, a cut of 13 and 20 batches, each batch
  // gets 4 and the cut becomes 20.
  cut = observations - perBatch * batches;
  WarmupCut result;
  if (cut > 0) {
    result.start = record[cut - 1];
    result.time = endTime * static_cast<double>(cut) / kWarmupObservations;
  }
  for (std::size_t b = 1; b <= batches; ++b) {
    result.batchEnds.push_back(record[cut + b * perBatch - 1]);
  }
  return result;
}
