#pragma once
// The wait of an admitted customer at one window with Poisson arrivals, uniform or constant
// service and a capacity N, any ρ. An arrival who finds n present (1 ≤ n < N), the service
// under way for a time x, waits out the rest of that service and n − 1 whole ones. Below N the
// time-average density of (n, x) is B̄(x)·g_n(x), g_n(x) = Σ_{j≤n} c_j·e^(−λx)(λx)^(n−j)/(n−j)!
// with c_j the rate of services that start with j present, read from the chain at departures
// (throughput 1). So, π the law that departures leave and admitted arrivals find,
//
//   P(Wq ≤ t) = π_0 + λ·Σ_n ∫ r_n(y)·P(S_1 + … + S_{n−1} ≤ t − y) dy,
//   r_n(y) = ∫ g_n(x)·b(x + y) dx,   λ·∫ r_n = π_n.
//
// Constant service D: the rest is D − x, and each term a difference of Poisson tails, exact.
// Uniform service: r_n in closed form at the nodes of a grid of 1024 steps a longest service,
// and the sum over n by Horner's scheme, one convolution with the uniform density a step, of
// the density taken as linear between the nodes (error of order 1e-6).

#include <cstdint>
#include <optional>
#include <vector>

#include "results/queue_model.h"

class SingleWindowCapacityWait {
 public:
  /// A model with Poisson arrivals, one window, uniform or constant service and a capacity
  /// whose departure chain fits the theory's budget; none where the grid would take more than
  /// `maxWork` node-steps.
  static std::optional<SingleWindowCapacityWait> of(const QueueModel& model, double maxWork);

  /// P(Wq > 0).
  double waitedShare() const { return waitedShare_; }
  /// P(Wq > t).
  double tailAbove(double t) const;
  /// The departure chain's levels.
  std::int64_t stateCount() const { return static_cast<std::int64_t>(found_.size()); }

 private:
  SingleWindowCapacityWait() = default;
  void solveOnGrid(const QueueModel& model, std::size_t topLevel);

  double arrivalRate_ = 0.0;
  double service_ = 0.0;        ///< constant: D; uniform: the longest service
  bool constant_ = false;       ///< served in D exactly
  std::vector<double> found_;   ///< π_n, n < N
  std::vector<double> starts_;  ///< c_j, j ≥ 1 (index j)
  std::vector<double> beyond_;  ///< constant: Σ_{m ≥ n} π_m, by n
  double waitedShare_ = 0.0;
  double step_ = 0.0;                 ///< uniform: the grid's step
  std::vector<double> tailNodes_;     ///< uniform: P(Wq > ih)
  std::vector<double> densityNodes_;  ///< uniform: the density of Wq at ih

  double constantTail(double t) const;
};
