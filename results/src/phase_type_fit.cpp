#include "results/phase_type_fit.h"

#include <algorithm>
#include <cmath>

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
  erlang.skipFirstPhase = 0.0;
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
    fit.skipFirstPhase = std::clamp(p, 0.0, 1.0);
  }
  return fit;
}
