#pragma once
// `taluvo-cli run`: one run built as "START!" builds it, run headless, its table printed.

#include <cstdint>
#include <iosfwd>
#include <optional>

#include "input/settings_entries.h"
#include "results/warmup.h"

struct RunCommandOptions {
  SettingsEntries entries;
  std::optional<std::uint32_t> seed;  ///< the clock when absent
  /// Draw from the independent stream of run 0 rather than the classic stream.
  bool independentStream = false;
  bool progress = false;  ///< follow the clock on the error stream
  bool json = false;      ///< one JSON document instead of the table's lines
  /// theory: the expected values of a run of length T from empty, not the steady state.
  bool fromEmpty = false;
  /// run --json: what the intervals leave out at the start.
  std::optional<Warmup> warmup;
  /// run --json and theory: the τ of the service level P(wait ≤ τ); none is the mean service
  /// time (theory prints the service level only when it is given).
  std::optional<double> serviceLevelTarget;
};

/// Runs the command; returns the exit status.
int runCommand(const RunCommandOptions& options, std::ostream& out, std::ostream& err);
