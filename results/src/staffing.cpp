/*
 * Evaluates a staffing goal from queueing theory for a given window count and searches for the
 * smallest count that meets it. The search probes counts through staffingValue and judges each
 * with meetsGoal, so a count without a value falls short. It doubles its stride until a count
 * passes, then bisects.
 */
#include "results/staffing.h"

#include <cmath>

#include "results/model_theory.h"
#include "results/queue_model.h"
#include "results/wait_distribution.h"

StaffingValue staffingValue(RunParameters parameters, int windows, const StaffingGoal& goal) {
  parameters.windowCount = windows;
  StaffingValue result{windows, std::nullopt, {}, {}};
  if (windows < 1) {
    result.absence = "no windows";
    return result;
  }
  const ModelTheory theory = modelTheory(parameters);
  if (theory.noSteadyState) {
    result.absence = *theory.noSteadyState;
    return result;
  }
  switch (goal.kind) {
    case StaffingGoal::Kind::MeanWait: {
      const TheoryValue& wait = *theory[TheoryQuantity::MeanWait];
      result.value = wait.value;
      result.method = wait.method;
      break;
    }
    case StaffingGoal::Kind::Loss: {
      const TheoryValue& loss = *theory[TheoryQuantity::LossProbability];
      result.value = loss.value;
      result.method = loss.method;
      break;
    }
    case StaffingGoal::Kind::ServiceLevel: {
      const WaitDistribution waits = *waitTheory(parameters, theory).distribution;
      result.value = waits.atMost(goal.tau);
      result.method = waits.method();
      break;
    }
  }
  return result;
}

bool meetsGoal(const StaffingValue& value, const StaffingGoal& goal) {
  if (!value.value) {
    return false;
  }
  return goal.kind == StaffingGoal::Kind::ServiceLevel ? *value.value >= goal.target
                                                       : *value.value <= goal.target;
}

std::optional<int> fewestWindows(const RunParameters& parameters, const StaffingGoal& goal) {
  // An unbounded line needs more windows than its offered load to settle at all.
  const QueueModel model = queueModelOf(parameters);
  int low = 0;  // the most windows known to fall short
  if (model.unbounded()) {
    const double load = model.load();
    if (!(load < kMostStaffedWindows)) {
      return std::nullopt;
    }
    // A load of 2.5 gives low = 2 and a first probe of 3; a load of exactly 3 starts at 4.
    low = static_cast<int>(std::floor(load));
  }
  int step = 1;
  int high = low + step;
  while (!meetsGoal(staffingValue(parameters, high, goal), goal)) {
    if (high >= kMostStaffedWindows) {
      return std::nullopt;
    }
    low = high;
    step *= 2;
    // From low = 0 the probes are 1, 3, 7, 15, clamped so that the cap itself is tried before
    // giving up.
    high = std::min(low + step, kMostStaffedWindows);
  }
  // Here low falls short and high meets the goal; halving keeps both true, and finds the fewest
  // provided extra windows do not undo a met goal.
  while (high - low > 1) {
    const int middle = low + (high - low) / 2;
    (meetsGoal(staffingValue(parameters, middle, goal), goal) ? high : low) = middle;
  }
  return high;
}
