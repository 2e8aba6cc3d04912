#pragma once
// The wait at one window with Poisson arrivals and uniform or constant service, P(Wq > t), from
// its defective renewal equation
//
//   G(x) = ρ·B̄ₑ(x) + ρ·∫₀ˣ G(x − y)·bₑ(y) dy,
//
// bₑ the density of the residual service time (B̄(y)/E[S]) and B̄ₑ its tail. The equation
// shrinks errors by ρ at each step, so it is solved forward on a grid without loss: G taken as
// linear between the nodes and integrated exactly against bₑ, on grids of 256 and 512 steps a
// longest service, their difference removed (Richardson), and read between the nodes by cubic
// interpolation. Far out, where G has fallen below 1e-13 or past the grid, the exact decay rate
// θ of the tail (λ·(E[e^(θS)] − 1) = θ) carries the last value on.

#include <cstddef>
#include <vector>

#include "results/queue_model.h"

class SingleWindowWait {
 public:
  /// A model with Poisson arrivals, one window, uniform or constant service and ρ < 1.
  explicit SingleWindowWait(const QueueModel& model);

  /// P(Wq > t).
  double tailAbove(double t) const;

 private:
  double step_ = 0.0;
  std::vector<double> tail_;  ///< G at the nodes 0, h, 2h, …
  double decayRate_ = 0.0;    ///< θ
  /// Constant service: the node at t = D, where the density of the wait jumps (by the atom at
  /// 0 a service earlier). Cubics are not laid across it.
  std::ptrdiff_t kinkNode_ = -1;
};
