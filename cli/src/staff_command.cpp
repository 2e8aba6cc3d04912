/*
 * Finds by theory the fewest windows that meet a staffing goal, prints the values at one fewer, at
 * that number and at one more, and on request simulates those settings beside the theory. The
 * parameters are checked once and then serve the search, the theory rows and the runs. The theory
 * rows are kept as they are printed, and the confirmation loop takes its settings and expected
 * values from them.
 */
#include "cli/staff_command.h"

#include <cstdio>
#include <ctime>
#include <ostream>
#include <string>

#include "cli/exit_codes.h"
#include "engine/uniform_source.h"
#include "input/single_run_plan.h"
#include "results/interval_estimate.h"
#include "results/run_report.h"
#include "results/trial_summary.h"

namespace {

std::string number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", x);
  return text;
}

// What one run measured of the goal's quantity; none for a run that admitted nobody.
std::optional<double> measuredOf(const RunReport& report, const StaffingGoal& goal) {
  if (!report.measured) {
    return std::nullopt;
  }
  switch (goal.kind) {
    case StaffingGoal::Kind::MeanWait:
      return report.measured->meanWait;
    case StaffingGoal::Kind::Loss:
      // The report holds a percentage, the goal a share: a loss of 2.5 becomes 0.025.
      return report.measured->lossPercent / 100;
    case StaffingGoal::Kind::ServiceLevel:
      break;
  }
  // Reading `waits` unchecked relies on staffCommand, which asks makeRun for the waits exactly
  // when the goal is a service level.
  return report.measured->waits->serviceLevel;
}

}  // namespace

int staffCommand(const StaffCommandOptions& options, std::ostream& out, std::ostream& err) {
  SettingsEntries entries = options.entries;
  // The windows are what is sought: the model is checked at one, where any load is allowed.
  entries.windowCount = "1";
  entries.allowOverload = true;
  const Expected<RunParameters> parameters = planCheckedRun(convertEntries(entries));
  if (!parameters) {
    err << parameters.problem().message << '\n';
    return exitStatusOf(parameters.problem());
  }
  const StaffingGoal& goal = options.goal;
  const std::optional<int> fewest = fewestWindows(*parameters, goal);
  if (!fewest) {
    err << "no number of windows up to " << kMostStaffedWindows << " meets the target" << '\n';
    return kExitNoStaffing;
  }
  out << "s\t" << *fewest << '\n';
  std::vector<StaffingValue> around;
  // An answer of 5 gives rows for 4, 5 and 6; an answer of 1 starts the rows at 0 windows.
  for (int s = *fewest - 1; s <= *fewest + 1; ++s) {
    const StaffingValue v = staffingValue(*parameters, s, goal);
    out << s << '\t' << (v.value ? number(*v.value) : std::string("none")) << '\t'
        << (v.value ? methodKey(v.method) : v.absence) << '\n';
    around.push_back(v);
  }
  if (!options.confirmTrials) {
    return kExitOk;
  }
  const std::uint32_t seed =
      options.seed ? *options.seed : static_cast<std::uint32_t>(std::time(nullptr));
  const int trials = *options.confirmTrials;
  std::uint64_t runIndex = 0;
  for (const StaffingValue& v : around) {
    if (!v.value) {
      // A setting without a theory value still uses up its stream numbers. With 100 trials the
      // third setting draws from streams 200 to 299 whether or not the first was run.
      runIndex += static_cast<std::uint64_t>(trials);
      continue;
    }
    RunParameters p = *parameters;
    p.windowCount = v.windows;
    const bool waits = goal.kind == StaffingGoal::Kind::ServiceLevel;
    IntervalAccumulator measured;
    for (int trial = 0; trial < trials; ++trial, ++runIndex) {
      UniformSource random = UniformSource::independentStream(seed, runIndex);
      const Expected<RunReport> report =
          makeRun(p, random, {}, {false, false, false, std::nullopt, waits, goal.tau, false});
      if (!report) {
        err << report.problem().message << '\n';
        return exitStatusOf(report.problem());
      }
      // A run that admitted nobody adds nothing, so the count can be smaller than the number of
      // trials.
      if (const std::optional<double> x = measuredOf(*report, goal)) {
        measured.add(*x);
      }
    }
    const QuantitySummary summary{"", measured.estimate(), v.value, methodKey(v.method),
                                  std::nullopt};
    const IntervalEstimate& e = summary.estimate;
    if (e.count == 0) {
      out << "confirm\t" << v.windows << "\tnone\tnone\tno run admitted anybody" << '\n';
      continue;
    }
    // Missing parts print as "none", which keeps five columns in each confirm row.
    out << "confirm\t" << v.windows << '\t' << number(e.mean) << '\t'
        << (e.halfWidth ? number(*e.halfWidth) : std::string("none")) << '\t'
        << (summary.verdict().empty() ? std::string("none") : summary.verdict()) << '\n';
  }
  return kExitOk;
}
