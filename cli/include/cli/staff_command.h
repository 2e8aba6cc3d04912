#pragma once
// `taluvo-cli staff`: the fewest windows that meet a target by theory, and with --confirm a check
// of it by simulation.

#include <cstdint>
#include <iosfwd>
#include <optional>

#include "input/settings_entries.h"
#include "results/staffing.h"

struct StaffCommandOptions {
  SettingsEntries entries;            ///< the model; its number of windows is what is sought
  std::optional<std::uint32_t> seed;  ///< of the confirming runs; the clock when absent
  StaffingGoal goal;
  /// Runs per setting of the simulation that confirms the answer; none runs nothing.
  std::optional<int> confirmTrials;
};

/// Prints `s<TAB>n`, then `<s><TAB><value><TAB><method>` (or `<s><TAB>none<TAB><why>`) for
/// n − 1, n and n + 1; with confirming runs, `confirm<TAB><s><TAB><mean><TAB><half-width><TAB>
/// <verdict>` for each of them that has a value. Returns 0 when met, 2 for refused settings and
/// 4 when no number of windows up to kMostStaffedWindows meets the goal.
int staffCommand(const StaffCommandOptions& options, std::ostream& out, std::ostream& err);
