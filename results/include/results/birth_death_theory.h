#pragma once
// Birth–death distributions shaped like M/M/s/N: weights aⁿ/n! up to s windows, then a
// geometric tail. With the tail ratio ρ this is the M/M/s/N (and M/M/s) closed form; with the
// ratio and weight stretched by the two distributions' variability it is a two-moment
// approximation of any model; without a tail (N ≤ s) it is Erlang's loss system.

#include <cstdint>

#include "engine/capacity.h"
#include "results/queue_model.h"

/// Weights u_n = aⁿ/n! for n < s, and u_s·f·σ^(n−s) for s ≤ n ≤ N (without end for an
/// unbounded line, which needs σ < 1). With N ≤ s the weights stop at N and there is no tail.
/// σ and f are given by their logarithms, so that a steep tail cannot overflow.
struct GeometricTailShape {
  double load = 0.0;                          ///< a
  int windows = 1;                            ///< s
  Capacity capacity = Capacity::unbounded();  ///< N
  double logTailRatio = 0.0;                  ///< ln σ
  double logTailFactor = 0.0;                 ///< ln f
};

/// The distribution's sums, every one a share or a mean.
struct BirthDeathSummary {
  double empty = 0.0;        ///< p_0
  double top = 0.0;          ///< p_N; 0 without end
  double allBusy = 0.0;      ///< Σ p_n over n ≥ s
  double mean = 0.0;         ///< Σ n·p_n
  double meanWaiting = 0.0;  ///< Σ (n − s)·p_n over n > s
};

/// The weights u_n = aⁿ/n! of the states 0…last relative to the most likely one, walked outward
/// from it so that none overflows; a weight that underflows is negligible beside the 1 of that
/// state, and so are all beyond it.
struct PoissonHead {
  double total = 0.0;       ///< Σ u_n
  double population = 0.0;  ///< Σ n·u_n
  double empty = 0.0;       ///< u_0
  double last = 0.0;        ///< u_last, as the walk's own product left it
  double logLast = 0.0;     ///< ln u_last, also where u_last underflows
};
PoissonHead sumPoissonHead(double load, std::int64_t last);

/// M/M/s with an unbounded line and a < s, in the closed form of the results table: the
/// weights beyond s fall geometrically by a/s and sum as such.
struct MarkovianWaiting {
  double empty = 0.0;            ///< P0
  double allBusy = 0.0;          ///< the chance that every window is busy
  double meanQueueLength = 0.0;  ///< Lq
};
MarkovianWaiting markovianWaiting(double load, int windows);

/// M/M/s/N for any load: the weights beyond s fall or grow geometrically by a/s up to N, summed
/// in time independent of N and without the cancellation of the textbook M/M/1/N formula near
/// a = s.
BirthDeathSummary markovianFiniteCapacity(double load, int windows, int capacity);

/// Sums any such distribution in time independent of s and N, without overflow for a huge load,
/// window count or capacity.
BirthDeathSummary summarizeGeometricTail(const GeometricTailShape& shape);

/// M/M/s/N for any s, N and ρ, and M/M/s with ρ < 1: the exact steady state.
SteadyState markovianClosedForm(const QueueModel& model);

/// Poisson arrivals and N ≤ s: nobody waits, and Erlang's loss formula holds whatever the
/// service distribution.
SteadyState erlangLossClosedForm(const QueueModel& model);

/// Allen–Cunneen for an unbounded line with ρ < 1: M/M/s's chance of waiting, its mean wait
/// scaled by (c_a² + c_s²)/2.
SteadyState allenCunneen(const QueueModel& model);

/// A capacity N with any ρ: M/M/s/N whose tail ratio is ρ^(2/(c_a² + c_s²)) and whose tail
/// weight keeps M/M/s's chance that all windows are busy when N is unbounded. Exact for
/// exponential times; approaches the fluid limit as the variability vanishes.
SteadyState twoMomentFiniteCapacity(const QueueModel& model);
