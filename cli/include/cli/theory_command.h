#pragma once
// `taluvo-cli theory`: the theory of the model that `run` would simulate, without simulating.

#include <iosfwd>

#include "cli/run_command.h"

/// Prints `key<TAB>value<TAB>method` per quantity (P0, loss, allBusy, L, Lq, W, Wq; values as
/// %.10g, probabilities as fractions; method closed, exact or approximation:<name>), or the
/// line `none<TAB><reason>` when the model has no steady state. Returns the exit status.
int theoryCommand(const RunCommandOptions& options, std::ostream& out, std::ostream& err);
