#pragma once
// `taluvo-cli run --json`: one run as one JSON document, for programs that read it.

#include <cstdint>
#include <string>

#include "results/run_report.h"

/// The parameters, the seed, the measured values, the results table's theory, the theory of
/// every model and the batch-means intervals of L, Lq, W and Wq, as the report holds them.
/// Numbers at full precision; probabilities as fractions; an absent value is null. The run must
/// have measured something.
std::string runReportJson(const RunReport& report, std::uint32_t seed);
