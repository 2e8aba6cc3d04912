#pragma once
// The results table as text: captions, measured values and theoretical values. The window's
// grid, the clipboard copy, the command line and the batch file all read these texts.

#include <array>
#include <string>
#include <vector>

#include "engine/run_parameters.h"
#include "results/measured_results.h"
#include "results/theoretical_values.h"

struct ResultsTable {
  using Row = std::array<std::string, 3>;  ///< caption, measured, theoretical
  std::vector<Row> rows;                   ///< s + 17 rows; row 0 is the header

  int rowCount() const { return static_cast<int>(rows.size()); }
  const std::string& cell(int column, int row) const {
    return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }
};

/// The rows of the table of a run with `windowCount` windows: the header, 16 rows of values and
/// one busy share per window.
constexpr int resultsTableRowCount(int windowCount) {
  return windowCount + 17;
}

/// Notation of the table's header cell, e.g. "系=M/M/s(∞)" or "系=Er/GI/s(N)".
std::string headerNotation(const RunParameters& parameters);

/// Lays out one run's results beside its theory.
ResultsTable buildResultsTable(const RunParameters& parameters, const MeasuredResults& measured,
                               const TheoreticalValues& theory);
