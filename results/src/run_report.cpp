#include "results/run_report.h"

#include "results/measured_results.h"
#include "results/theoretical_values.h"

std::optional<ResultsTable> reportRun(const RunParameters& parameters, const RunTotals& totals) {
  if (totals.admitted == 0) {
    return std::nullopt;
  }
  return buildResultsTable(parameters, measureResults(totals), computeTheory(parameters));
}
