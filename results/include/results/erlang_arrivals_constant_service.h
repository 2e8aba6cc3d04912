#pragma once
// Erlang-r arrivals, constant service D at s windows, an unbounded line (E_r/D/s).

#include <optional>
#include <vector>

#include "results/queue_model.h"

/// Watched every D, the number present n and the coming arrival's phase a form a Markov chain:
/// every window busy at one look is free by the next and those waiting have not yet finished,
/// so n' = max(n − s, 0) + A, with A the arrivals in D, which with the new phase follow from the
/// Poisson count of arrival phases. Its law is the time average. Needs ρ < 1 and no capacity;
/// none when the chain needs more than `maxWork` (theory_budget.h).
struct LineLevels {
  /// p_0, p_1, … of the number present, up to where the levels above hold under about 1e-17.
  std::vector<double> present;
  /// The same as arrivals find it: r times the share of time with n present and the arrival in
  /// its last phase.
  std::vector<double> seenOnArrival;
};
std::optional<LineLevels> constantServiceLevels(const QueueModel& model, double maxWork);

/// The steady state of the unbounded line read from its levels (the state count: the levels
/// times r).
SteadyState steadyStateOfLine(const QueueModel& model, const std::vector<double>& present);

/// The steady state read from those levels.
std::optional<SteadyState> erlangArrivalsConstantService(const QueueModel& model, double maxWork);
