#include "results/deterministic_service_theory.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace {

using Complex = std::complex<double>;

// The root of z = ω·e^{c(z − 1)} in the unit disc, c = ρ < 1: the map is a contraction there,
// so a few of its steps come close and Newton's method finishes.
Complex rootNear(Complex omega, double c) {
  Complex z = omega * std::exp(-c);
  for (int step = 0; step < 8; ++step) {
    z = omega * std::exp(c * (z - 1.0));
  }
  for (int step = 0; step < 50; ++step) {
    const Complex e = omega * std::exp(c * (z - 1.0));
    const Complex delta = (z - e) / (1.0 - c * e);
    z -= delta;
    if (std::abs(delta) < 1e-16) {
      break;
    }
  }
  return z;
}

}  // namespace

SteadyState deterministicServiceRoots(const QueueModel& model) {
  const int s = model.windows;
  const double a = model.load();  // λD
  const double c = a / s;
  // P(z)·(z^s − A(z)) = A(z)·Σ_{n<s} p_n(z^s − zⁿ); the polynomial on the right vanishes at 1
  // and at the roots z_k, so it is K·(z − 1)·Π(z − z_k) with K = Σ_{n<s} p_n = (s − a)/Π(1 − z_k).
  double logK = std::log(static_cast<double>(s) - a);
  double logEmptyOverK = 0.0;  // ln Π|z_k|, the roots' product being real and of sign (−1)^(s−1)
  double sumInverse = 0.0;     // Σ 1/(1 − z_k), real: the roots come in conjugate pairs
  for (int k = 1; k < s; ++k) {
    const double angle = 2.0 * std::numbers::pi * k / s;
    const Complex z = rootNear(Complex(std::cos(angle), std::sin(angle)), c);
    logK -= std::log(std::abs(1.0 - z));
    logEmptyOverK += std::log(std::abs(z));
    sumInverse += (1.0 / (1.0 - z)).real();
  }
  const double waitingShare = -std::expm1(logK);  // 1 − K: some windows never idle
  const auto sd = static_cast<double>(s);
  SteadyState state;
  // p_0 = −Q(0) = K·Π(−z_k)·(−1)·(−1)^… = K·Π|z_k|.
  state.emptyProbability = std::exp(logK + logEmptyOverK);
  state.allBusyProbability = waitingShare;
  // L = P'(1): λD from A(z), (a² − s(s − 1))/(2(s − a)) from (z − 1)/(z^s − A(z)), and the roots'.
  state.meanQueueLength = sumInverse + (a * a - sd * (sd - 1.0)) / (2.0 * (sd - a));
  state.meanQueueLength = std::max(state.meanQueueLength, 0.0);
  state.meanInSystem = state.meanQueueLength + a;
  state.stateCount = s;
  return state;
}
