#include "results/capacity_from_unbounded_line.h"

#include <Eigen/SparseLU>
#include <algorithm>
#include <cmath>

namespace {

// Beyond this many levels Crommelin's chain is not solved: a load so close to s that a capacity
// decides everything anyway.
constexpr int kMostEmbeddedLevels = 20000;

// The decay of M/D/s's tail, p_{j+1}/p_j far out: 1/z₀ for the root z₀ > 1 of
// s·ln z = λD·(z − 1).
double tailDecay(double windows, double load) {
  double z = 1.0 + 2.0 * (windows - load) / load;
  for (int step = 0; step < 100; ++step) {
    const double f = windows * std::log(z) - load * (z - 1.0);
    const double slope = windows / z - load;
    const double next = z - f / slope;
    if (!(next > 1.0)) {
      break;
    }
    if (std::abs(next - z) < 1e-14 * z) {
      z = next;
      break;
    }
    z = next;
  }
  return 1.0 / z;
}

}  // namespace

std::optional<std::vector<double>> deterministicServiceLevels(const QueueModel& model, int levels) {
  const int s = model.windows;
  const double load = model.load();
  if (!(load < s)) {
    return std::nullopt;
  }
  // Arrivals during one D, to where their Poisson law is below the double's reach.
  std::vector<double> arrivals{std::exp(-load)};
  double tail = 1.0 - arrivals[0];
  while (tail > 1e-17 && arrivals.size() < 100000) {
    const double next = arrivals.back() * load / static_cast<double>(arrivals.size());
    arrivals.push_back(next);
    tail -= next;
    if (next < 1e-300 && static_cast<double>(arrivals.size()) > load) {
      break;
    }
  }
  const double decay = tailDecay(s, load);
  const double tailLevels = decay > 0.0 && decay < 1.0 ? 36.0 / -std::log(decay) : 1e9;
  const double top =
      std::max<double>(std::max(levels, 0), s + tailLevels) + static_cast<double>(arrivals.size());
  if (!(top < kMostEmbeddedLevels)) {
    return std::nullopt;
  }
  const int m = static_cast<int>(top);
  // π = π·P transposed, the first equation replaced by π_0 = 1; above the top level the chain is
  // held at the top.
  std::vector<Eigen::Triplet<double>> entries;
  entries.emplace_back(0, 0, 1.0);
  for (int n = 0; n <= m; ++n) {
    const int base = std::max(n - s, 0);
    double leaving = 0.0;
    for (std::size_t a = 0; a < arrivals.size(); ++a) {
      const int to = std::min(base + static_cast<int>(a), m);
      if (to != n) {
        leaving += arrivals[a];
        if (to != 0) {
          entries.emplace_back(to, n, arrivals[a]);
        }
      }
    }
    if (n != 0) {
      entries.emplace_back(n, n, -leaving);
    }
  }
  Eigen::SparseMatrix<double> equations(m + 1, m + 1);
  equations.setFromTriplets(entries.begin(), entries.end());
  Eigen::SparseLU<Eigen::SparseMatrix<double>> lu;
  lu.compute(equations);
  if (lu.info() != Eigen::Success) {
    return std::nullopt;
  }
  Eigen::VectorXd unit = Eigen::VectorXd::Zero(m + 1);
  unit[0] = 1.0;
  const Eigen::VectorXd p = lu.solve(unit);
  const double total = p.sum();
  if (!(total > 0.0) || !std::isfinite(total)) {
    return std::nullopt;
  }
  const int kept = levels < 0 ? m + 1 : levels;
  std::vector<double> result(static_cast<std::size_t>(kept));
  for (int j = 0; j < kept; ++j) {
    result[static_cast<std::size_t>(j)] = std::max(p[j] / total, 0.0);
  }
  return result;
}

std::vector<double> markovianLevels(const QueueModel& model, int levels) {
  const double load = model.load();
  const int s = model.windows;
  const auto at = [](int j) { return static_cast<std::size_t>(j); };
  // ln(p_j/p_0): a^j/j! up to s, then times ρ a level, in logarithms so that a large s cannot
  // overflow.
  std::vector<double> head{0.0};
  for (int j = 1; j <= s; ++j) {
    head.push_back(head.back() + std::log(load / j));
  }
  const double rho = load / s;
  const double largest = *std::max_element(head.begin(), head.end());
  double sum = std::exp(head[at(s)] - largest) / (1.0 - rho);
  for (int j = 0; j < s; ++j) {
    sum += std::exp(head[at(j)] - largest);
  }
  const double logSum = largest + std::log(sum);
  std::vector<double> p(at(levels));
  for (int j = 0; j < levels; ++j) {
    const double logWeight = j <= s ? head[at(j)] : head[at(s)] + (j - s) * std::log(rho);
    p[at(j)] = std::exp(logWeight - logSum);
  }
  return p;
}

SteadyState capacityFromUnboundedLine(const QueueModel& model, const std::vector<double>& levels,
                                      double arrivalsSeeFull) {
  const auto n = static_cast<std::int64_t>(levels.size());
  const double s = model.windows;
  double below = 0.0;  // Σ_{j<N} p_j(∞)
  double busy = 0.0;   // Σ_{j<N} min(j, s)·p_j(∞)
  double waiting = 0.0;
  double allBusy = 0.0;
  for (std::int64_t j = 0; j < n; ++j) {
    const double p = levels[static_cast<std::size_t>(j)];
    const auto level = static_cast<double>(j);
    below += p;
    busy += std::min(level, s) * p;
    waiting += std::max(level - s, 0.0) * p;
    allBusy += level >= s ? p : 0.0;
  }
  // γ·busy + s·p_N = s·ρ·(1 − κ·p_N) with p_N = 1 − γ·below, κ = arrivalsSeeFull.
  const double rho = model.density();
  const double kappa = arrivalsSeeFull;
  const double gamma = (s + s * rho * (kappa - 1.0)) / (s * below * (1.0 + rho * kappa) - busy);
  SteadyState state;
  const double full = std::clamp(1.0 - gamma * below, 0.0, 1.0);
  state.lossProbability = std::clamp(kappa * full, 0.0, 1.0);
  const double top = static_cast<double>(n);
  state.emptyProbability = gamma * levels[0];
  state.allBusyProbability = gamma * allBusy + full;
  state.meanQueueLength = gamma * waiting + (top - s) * full;
  state.meanInSystem = state.meanQueueLength + model.load() * (1.0 - state.lossProbability);
  return state;
}
