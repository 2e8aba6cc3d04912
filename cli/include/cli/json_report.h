#pragma once
// `taluvo-cli run --json`: one run as one JSON document, for programs that read it.

#include <cstdint>
#include <string>

#include "engine/run_parameters.h"
#include "engine/run_totals.h"
#include "results/batch_means.h"

/// The parameters, the seed, the measured values, the results table's theory, the theory of
/// every model and the batch-means intervals of L, Lq, W and Wq. Numbers at full precision;
/// probabilities as fractions; an absent value is null. The run must have admitted someone.
std::string runReportJson(const RunParameters& parameters, std::uint32_t seed,
                          const RunTotals& totals, const BatchMeans& intervals);
