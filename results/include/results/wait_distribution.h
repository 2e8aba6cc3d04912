#pragma once
// The steady-state distribution of an admitted customer's wait, P(Wq ≤ t), with the method that
// gives it, labelled as the means are:
//  - M/M/s and M/M/s/N in closed form: the number ahead of an arrival who waits is geometric
//    (cut off by N), and while he waits the windows free up at the rate sμ;
//  - Erlang arrivals with Erlang or exponential service, from the Markov chain: the state an
//    arrival finds, then the phase steps of the s busy windows until one is free for him. All
//    busy windows step at one rate, so the steps come as a Poisson stream of s times that rate
//    and the wait is a mixture of Erlang times of that rate;
//  - Poisson arrivals at s windows with constant service D and an unbounded line, by Crommelin:
//    an arrival waits at most kD + v (0 ≤ v < D) exactly when those ahead of him at time v,
//    the ones left of the number present at v − D after its s services plus the arrivals in
//    (v − D, 0), are fewer than (k + 1)s; that number present has the time-average law of the
//    chain watched every D;
//  - one window, Poisson arrivals, uniform or constant service and a capacity: from the chain at
//    departures and the time the service under way has run (single_window_capacity_wait.h);
//  - one window, Poisson arrivals and uniform service: the Pollaczek–Khinchine
//    renewal equation solved on a grid (single_window_wait.h), within about 1e-8; Erlang service
//    whose chain is too large: its transform inverted numerically (Abate and Whitt's Euler
//    method, within about 1e-8 for a smooth distribution);
//  - every other model: an approximation that keeps the theory's mean wait and the share of
//    admitted arrivals that find every window busy, and takes the wait of those who wait as
//    exponential.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/run_parameters.h"
#include "results/model_theory.h"
#include "results/queue_model.h"
#include "results/single_window_capacity_wait.h"
#include "results/single_window_wait.h"

class WaitDistribution {
 public:
  /// P(Wq > t) = Σ_j weights[j]·P(Erlang(j + 1, rate) > t); the weights sum to P(Wq > 0).
  static WaitDistribution erlangMixture(double rate, std::vector<double> weights,
                                        TheoryMethod method);
  /// One window with Poisson arrivals and an unbounded line.
  static WaitDistribution singleWindow(const QueueModel& model, TheoryMethod method);
  /// One window with Poisson arrivals, uniform or constant service and a capacity.
  static WaitDistribution singleWindowCapacity(SingleWindowCapacityWait wait, double meanService,
                                               TheoryMethod method);
  /// M/D/s: `present` the time-average law of the number present (0, 1, …).
  static WaitDistribution constantService(const QueueModel& model, std::vector<double> present,
                                          TheoryMethod method);

  /// P(Wq > 0): the share of admitted customers who wait at all.
  double waitedShare() const { return waitedShare_; }
  /// P(Wq > t) for t ≥ 0.
  double tailAbove(double t) const;
  /// P(Wq ≤ t).
  double atMost(double t) const { return t < 0.0 ? 0.0 : 1.0 - tailAbove(t); }
  /// The least t with P(Wq ≤ t) ≥ p, to 1e-9 relative; 0 where p ≤ P(Wq = 0).
  double quantile(double p) const;
  const TheoryMethod& method() const { return method_; }

 private:
  WaitDistribution() = default;

  double waitedShare_ = 0.0;
  TheoryMethod method_;
  double rate_ = 0.0;
  std::vector<double> tailWeights_;  ///< Σ_{j ≥ i} weights[j], by i
  std::optional<QueueModel> singleWindow_;
  std::shared_ptr<const SingleWindowWait> renewal_;
  std::shared_ptr<const SingleWindowCapacityWait> capacityWait_;
  double meanService_ = 0.0;  ///< where the search for a percentile starts
  /// M/D/s: the law of max(n − s, 0) for the number present n, and λ, D, s.
  std::vector<double> leftAfterServices_;
  double constantArrivalRate_ = 0.0;
  double constantService_ = 0.0;
  int constantWindows_ = 0;
  double constantAtMost(double t) const;
};

struct WaitTheory {
  /// Why there is none: the model's theory has no steady state.
  std::optional<std::string> absence;
  std::optional<WaitDistribution> distribution;
};

/// The wait's distribution for a run's model, beside `means`, the theory of its means.
WaitTheory waitTheory(const RunParameters& parameters, const ModelTheory& means);
