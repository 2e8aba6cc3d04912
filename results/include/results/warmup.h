#pragma once
// A warm-up to discard before the steady-state estimates: a run starts empty, so its first
// stretch lies below the steady state; the intervals measured over [w, T] leave it out. The
// time w is given, or chosen per run by MSER-5: the truncation of the run's record of L that
// minimises the marginal standard error of the mean of 5-observation batches.
//
// Only the intervals (and a batch's summary) use it; the results table and the result file
// always measure the whole run.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/run_totals.h"

/// The time to discard: a given one, or chosen per run.
struct Warmup {
  bool automatic = false;
  double time = 0.0;  ///< when not automatic

  friend bool operator==(const Warmup&, const Warmup&) = default;
};

/// "auto" or a time ≥ 0; none for anything else.
std::optional<Warmup> readWarmup(const std::string& text);

/// How many equal stretches of [0, T] a run with a warm-up records its totals at the end of:
/// the grid the warm-up falls on, and a multiple of the intervals' batch count.
inline constexpr int kWarmupObservations = 400;
/// The observations in one of MSER-5's batches.
inline constexpr int kMserBatchSize = 5;

/// The clock times k·T/kWarmupObservations, k = 1…kWarmupObservations, the last exactly T.
std::vector<double> warmupCheckpoints(double endTime);

/// How many leading observations MSER-5 discards: a multiple of kMserBatchSize, chosen among
/// truncations that keep at least half of the batches, the smallest where several tie.
std::size_t mser5Truncation(const std::vector<double>& observations);

/// A run's record after its warm-up: the totals where the warm-up ends, and those at the end of
/// each of the batches that share the rest of the run equally.
struct WarmupCut {
  double time = 0.0;  ///< the time discarded, on the record's grid
  RunTotals start;
  std::vector<RunTotals> batchEnds;
};

/// Cuts a run's totals recorded at warmupCheckpoints into `batchCount` equal batches after the
/// warm-up: a given time rounded up to the grid (and further, by less than a batch's share of
/// the grid, so that the batches are equal), or MSER-5's on the record of L. None when the
/// record is not whole or too little is left for the batches.
std::optional<WarmupCut> cutWarmup(const Warmup& warmup, const std::vector<RunTotals>& record,
                                   double endTime, int batchCount);

/// The totals of the stretch between two records: counts and integrals by difference, the
/// maxima of the whole run up to `to`, the clock the stretch's length.
RunTotals totalsBetween(const RunTotals& from, const RunTotals& to);
