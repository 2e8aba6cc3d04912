#pragma once
// The fewest windows that meet a target by theory: a mean wait at most X, a service level
// P(wait ≤ τ) of at least P, or a loss at most X. More windows never wait longer, serve fewer
// within τ or turn more away, so the search gallops up from the fewest windows with a steady
// state and then halves the last step.

#include <optional>
#include <string>

#include "engine/run_parameters.h"
#include "results/model_theory.h"

struct StaffingGoal {
  enum class Kind { MeanWait, ServiceLevel, Loss };
  Kind kind = Kind::MeanWait;
  double target = 0.0;
  double tau = 0.0;  ///< the service level's τ
};

/// The quantity a goal is about at s windows, with how the theory found it, or none with why.
struct StaffingValue {
  int windows = 0;
  std::optional<double> value;
  TheoryMethod method;  ///< with a value
  std::string absence;  ///< without one: why
};

/// The most windows the search tries.
inline constexpr int kMostStaffedWindows = 5000;

StaffingValue staffingValue(RunParameters parameters, int windows, const StaffingGoal& goal);
bool meetsGoal(const StaffingValue& value, const StaffingGoal& goal);
/// The fewest windows up to kMostStaffedWindows whose theory meets the goal; none if none does.
std::optional<int> fewestWindows(const RunParameters& parameters, const StaffingGoal& goal);
