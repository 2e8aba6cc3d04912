#pragma once
// What a finished run reports: its results table, or the notice that it admitted nobody.

#include <optional>
#include <string>

#include "engine/run_parameters.h"
#include "engine/run_totals.h"
#include "results/results_table.h"

/// The notice of a run that admitted nobody by its end time.
inline constexpr const char* kNobodyAdmittedNotice = "来客数=0です！！パラメータを変えてください。";

/// The results table of a run's totals beside its theory; none when it admitted nobody.
std::optional<ResultsTable> reportRun(const RunParameters& parameters, const RunTotals& totals);
