#pragma once
// `taluvo-cli run`: one run built as "START!" builds it, run headless, its table printed.

#include <cstdint>
#include <iosfwd>
#include <optional>

#include "engine/single_run_plan.h"

struct RunCommandOptions {
  SingleRunEntries entries;
  std::optional<std::uint32_t> seed;  ///< the clock when absent
};

/// Runs the command; returns the exit status.
int RunSingle(const RunCommandOptions& options, std::ostream& out, std::ostream& err);
