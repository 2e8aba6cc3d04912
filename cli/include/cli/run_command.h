#pragma once
// `taluvo-cli run`: one run built as "START!" builds it, run headless, its table printed.

#include <cstdint>
#include <iosfwd>
#include <optional>

#include "input/settings_entries.h"

struct RunCommandOptions {
  SettingsEntries entries;
  std::optional<std::uint32_t> seed;  ///< the clock when absent
};

/// Runs the command; returns the exit status.
int runCommand(const RunCommandOptions& options, std::ostream& out, std::ostream& err);
