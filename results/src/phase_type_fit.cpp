#include "results/phase_type_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

int fittedPhases(double scv, int order) {
  if (!(scv > 1.0 / order)) {
    return order;
  }
  // The least k with 1/k ≤ c², a hair of rounding kept from adding a phase.
  const int k = static_cast<int>(std::ceil(1.0 / scv * (1.0 - 1e-12)));
  return std::clamp(k, 1, order);
}

QueueModel erlangService(const QueueModel& model, int order) {
  QueueModel erlang = model;
  erlang.service = order == 1 ? ServiceModel::Exponential : ServiceModel::Erlang;
  erlang.servicePhases = order;
  erlang.shortestService = 0.0;
  erlang.longestService = 0.0;
  erlang.startPhaseChances.clear();
  return erlang;
}

QueueModel phaseTypeFit(const QueueModel& model, int order) {
  const double scv = model.serviceScv();
  const int k = fittedPhases(scv, order);
  QueueModel fit = erlangService(model, k);
  if (k > 1 && scv > 1.0 / k) {
    // Tijms: Erlang k − 1 with chance p, Erlang k otherwise, both of rate (k − p)/E[S].
    const double p =
        (k * scv - std::sqrt(k * (1.0 + scv) - static_cast<double>(k) * k * scv)) / (1.0 + scv);
    const double skip = std::clamp(p, 0.0, 1.0);
    fit.startPhaseChances = {1.0 - skip, skip};
  }
  return fit;
}

std::optional<QueueModel> uniformShapeFit(const QueueModel& model, int phases) {
  const double scv = model.serviceScv();
  if (model.service != ServiceModel::Uniform || !(scv > 0.0) || phases * scv <= 1.0) {
    return std::nullopt;
  }
  // Orders n = 1…phases weighted by how much of [n − ½, n + ½] lies in [low, phases + ½]: the
  // mixture's variance, Var(n) + E[n] in units of the phase time, against c²·E[n]² as low rises.
  const auto excess = [&](double low, std::vector<double>* weights) {
    double total = 0.0;
    double first = 0.0;
    double second = 0.0;
    for (int n = 1; n <= phases; ++n) {
      const double w = std::clamp(n + 0.5 - std::max(low, n - 0.5), 0.0, 1.0);
      total += w;
      first += w * n;
      second += w * n * n;
      if (weights != nullptr) {
        weights->push_back(w);
      }
    }
    const double mean = first / total;
    return second / total - mean * mean + mean - scv * mean * mean;
  };
  // Positive with every order (c² ≤ 1/3), negative with the top one alone (phases·c² > 1).
  double low = 0.5;
  double high = phases + 0.5 - 1e-9;
  for (int step = 0; step < 100; ++step) {
    const double mid = 0.5 * (low + high);
    (excess(mid, nullptr) > 0.0 ? low : high) = mid;
  }
  std::vector<double> weights;
  excess(low, &weights);
  double total = 0.0;
  for (const double w : weights) {
    total += w;
  }
  QueueModel fit = erlangService(model, phases);
  // Erlang n starts in phase `phases` − n.
  fit.startPhaseChances.assign(static_cast<std::size_t>(phases), 0.0);
  for (int n = 1; n <= phases; ++n) {
    fit.startPhaseChances[static_cast<std::size_t>(phases - n)] =
        weights[static_cast<std::size_t>(n) - 1] / total;
  }
  return fit;
}
