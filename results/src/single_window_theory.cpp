#include "results/single_window_theory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace {

// Poisson(x) probabilities 0…last and their upper tails P(≥ j), j = 0…last + 1; the tail beyond
// `last` is negligible by the choice of `last`.
struct PoissonTable {
  std::vector<double> pmf;
  std::vector<double> tail;
};

PoissonTable poissonTable(double x, std::size_t last) {
  PoissonTable t;
  t.pmf.resize(last + 1);
  for (std::size_t j = 0; j <= last; ++j) {
    const double n = static_cast<double>(j);
    t.pmf[j] =
        x > 0.0 ? std::exp(n * std::log(x) - x - std::lgamma(n + 1.0)) : (j == 0 ? 1.0 : 0.0);
  }
  // Summed from the small end of the tail so that P(≥ j) keeps its digits where it is tiny.
  t.tail.assign(last + 2, 0.0);
  for (std::size_t j = last + 1; j-- > 0;) {
    t.tail[j] = t.tail[j + 1] + t.pmf[j];
  }
  return t;
}

// The count A of arrivals during one service: P(A = 0) and the tails P(A ≥ j), j ≥ 1.
struct ArrivalsDuringService {
  double none = 0.0;
  std::vector<double> atLeast;  // index j; entries past the end are 0
};

// P(A = 0), without the tables.
double noArrivalProbability(const QueueModel& model) {
  const double lambda = model.arrivalRate;
  if (constantLikeService(model)) {
    return std::exp(-lambda * model.meanService);
  }
  const double xa = lambda * model.shortestService;
  const double xb = lambda * model.longestService;
  return (std::exp(-xa) - std::exp(-xb)) / (xb - xa);
}

ArrivalsDuringService arrivalsDuringService(const QueueModel& model) {
  const double lambda = model.arrivalRate;
  ArrivalsDuringService a;
  const double lo = model.shortestService;
  const double hi = model.longestService;
  if (constantLikeService(model)) {
    const double x = lambda * model.meanService;
    const PoissonTable t = poissonTable(x, poissonSupport(x));
    a.none = t.pmf[0];
    a.atLeast = t.tail;
    return a;
  }
  // P(A ≥ j) = (1/(b − a))∫ Q_j(λt) dt, Q_j(y) = P(Poisson(y) ≥ j), and ∫₀^y Q_j = y·Q_j(y) −
  // j·Q_{j+1}(y).
  const double xa = lambda * lo;
  const double xb = lambda * hi;
  const std::size_t last = poissonSupport(xb);
  const PoissonTable ta = poissonTable(xa, last);
  const PoissonTable tb = poissonTable(xb, last);
  const double scale = 1.0 / (lambda * (hi - lo));
  a.atLeast.assign(last + 1, 0.0);
  for (std::size_t j = 0; j + 1 <= last; ++j) {
    const double n = static_cast<double>(j);
    const double gb = xb * tb.tail[j] - n * tb.tail[j + 1];
    const double ga = xa * ta.tail[j] - n * ta.tail[j + 1];
    a.atLeast[j] = std::clamp((gb - ga) * scale, 0.0, 1.0);
  }
  a.none = (std::exp(-xa) - std::exp(-xb)) * scale;
  return a;
}

// π_j·P(A = 0) = π_0·P(A ≥ j) + Σ_{i=1}^{j−1} π_i·P(A ≥ j − i + 1): what crosses up from below j
// equals what crosses down from j, at departure epochs. Only the last `support` terms count.
double nextDepartureTerm(const std::vector<double>& pi, double first, std::size_t j,
                         const ArrivalsDuringService& a) {
  const std::size_t support = a.atLeast.size();
  auto atLeast = [&a](std::size_t i) { return i < a.atLeast.size() ? a.atLeast[i] : 0.0; };
  double up = first * atLeast(j);
  const std::size_t oldest = j + 1 > support ? j + 1 - support : 1;
  for (std::size_t i = oldest; i < j; ++i) {
    up += pi[i] * atLeast(j - i + 1);
  }
  return up / a.none;
}

}  // namespace

std::size_t poissonSupport(double x) {
  return static_cast<std::size_t>(std::ceil(x + 40.0 * std::sqrt(x) + 40.0));
}

bool constantLikeService(const QueueModel& model) {
  const double lo = model.shortestService;
  const double hi = model.longestService;
  return !(model.service == ServiceModel::Uniform && (hi - lo) > 1e-6 * hi);
}

std::vector<double> poissonUpperTails(double x, std::size_t last) {
  return poissonTable(x, last).tail;
}

SteadyState pollaczekKhinchine(const QueueModel& model) {
  const double lambda = model.arrivalRate;
  const double rho = model.load();
  SteadyState state;
  state.emptyProbability = 1.0 - rho;
  state.allBusyProbability = rho;
  state.meanQueueLength = lambda * lambda * model.serviceSecondMoment() / (2.0 * (1.0 - rho));
  state.meanInSystem = state.meanQueueLength + rho;
  return state;
}

double singleWindowFiniteCapacityWork(const QueueModel& model) {
  const double support = static_cast<double>(
      poissonSupport(model.arrivalRate * std::max(model.longestService, model.meanService)));
  const auto n = static_cast<double>(model.limit());
  // The recursion divides by P(A = 0); where that leaves the range of a double it cannot run.
  if (!(noArrivalProbability(model) > 1e-280)) {
    return std::numeric_limits<double>::infinity();
  }
  return n * std::min(n, support) + support;
}

SteadyState singleWindowFiniteCapacity(const QueueModel& model) {
  const ArrivalsDuringService a = arrivalsDuringService(model);
  const auto capacity = static_cast<std::size_t>(model.limit());
  const double rho = model.load();
  const std::size_t support = a.atLeast.size();
  // Below ρ = 1 the recursion runs on past N as if the line were unbounded, to sum the tail
  // T = P_∞(≥ N) directly: the loss (1 − ρ)T/(1 − ρT) is then exact even where it is tiny.
  const bool stable = rho < 1.0;
  const std::size_t limit =
      stable ? capacity + std::max<std::size_t>(capacity, 4 * support) : capacity;
  // The recursion reads only the last `support` terms again, so the sums are kept as they go.
  std::vector<double> pi(limit, 0.0);
  double first = 1.0;       // π_0
  double below = 1.0;       // Σ π_j, j < N
  double beyond = 0.0;      // Σ π_j, j ≥ N
  double population = 0.0;  // Σ j·π_j, j < N
  bool tailSummed = false;  // the unbounded tail ran out within the limit
  pi[0] = first;
  for (std::size_t j = 1; j < limit; ++j) {
    const std::size_t oldest = j + 1 > support ? j + 1 - support : 1;
    pi[j] = nextDepartureTerm(pi, first, j, a);
    if (pi[j] > 1.0) {
      // A load above 1 makes the terms climb, by up to 1/P(A = 0) a step: scale everything
      // still in use down by a power of two (exactly) so that no term passes 1.
      const int shift = -std::ilogb(pi[j]) - 1;
      for (std::size_t i = std::max<std::size_t>(oldest, 1); i <= j; ++i) {
        pi[i] = std::ldexp(pi[i], shift);
      }
      first = std::ldexp(first, shift);
      below = std::ldexp(below, shift);
      beyond = std::ldexp(beyond, shift);
      population = std::ldexp(population, shift);
    }
    if (j < capacity) {
      below += pi[j];
      population += static_cast<double>(j) * pi[j];
    } else {
      beyond += pi[j];
      if (pi[j] < 1e-18 * beyond) {
        tailSummed = true;
        break;
      }
    }
  }
  // Just below ρ = 1 the unbounded tail thins out too slowly to be summed within the limit: the
  // loss then comes from the finite system alone, where it is not tiny.
  const bool fromTail = stable && tailSummed;
  double loss = 0.0;
  double empty = 0.0;
  if (fromTail) {
    const double tailShare = beyond / (below + beyond);
    loss = (1.0 - rho) * tailShare / (1.0 - rho * tailShare);
  }
  // Departures see the finite system's own law: the π_j, j < N, rescaled to sum to 1.
  const double firstShare = first / below;
  const double admitted = 1.0 / (firstShare + rho);  // 1 − p_N
  if (!fromTail) {
    loss = 1.0 - admitted;
  }
  const double notFull = fromTail ? 1.0 - loss : admitted;
  population /= below;
  empty = firstShare * notFull;
  SteadyState state;
  state.emptyProbability = empty;
  state.lossProbability = loss;
  state.allBusyProbability = 1.0 - empty;
  state.meanInSystem = population * notFull + static_cast<double>(capacity) * loss;
  state.meanQueueLength = state.meanInSystem - (1.0 - empty);
  state.stateCount = static_cast<std::int64_t>(capacity);
  return state;
}

std::vector<double> singleWindowDepartureLaw(const QueueModel& model) {
  const ArrivalsDuringService a = arrivalsDuringService(model);
  const auto capacity = static_cast<std::size_t>(model.limit());
  std::vector<double> pi(capacity, 0.0);
  pi[0] = 1.0;
  for (std::size_t j = 1; j < capacity; ++j) {
    pi[j] = nextDepartureTerm(pi, pi[0], j, a);
    if (pi[j] > 1.0) {
      // Above ρ = 1 the terms climb: all of them are scaled down together (by a power of two,
      // exactly), the early ones possibly to nothing, which they are beside the last.
      const int shift = -std::ilogb(pi[j]) - 1;
      for (std::size_t i = 0; i <= j; ++i) {
        pi[i] = std::ldexp(pi[i], shift);
      }
    }
  }
  const double sum = std::accumulate(pi.begin(), pi.end(), 0.0);
  for (double& p : pi) {
    p /= sum;
  }
  return pi;
}
