#pragma once
// `taluvo-cli run`: one run built as "START!" builds it, run headless, its table printed.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>

#include "engine/run_parameters.h"
#include "input/settings_entries.h"

struct RunCommandOptions {
  SettingsEntries entries;
  std::optional<std::uint32_t> seed;  ///< the clock when absent
  /// Draw from the independent stream of run 0 rather than the classic stream.
  bool independentStream = false;
  bool progress = false;  ///< follow the clock on the error stream
  bool json = false;      ///< one JSON document instead of the table's lines
};

/// The run's parameters by the checks of START!, or the message of the first that refuses.
std::variant<RunParameters, std::string> buildRun(const SettingsEntries& entries);

/// Runs the command; returns the exit status.
int runCommand(const RunCommandOptions& options, std::ostream& out, std::ostream& err);
