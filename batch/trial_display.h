#pragma once
// What the run of a batch trial shows: its table is kept for the result file and, like its
// notices, passed on to the display of the batch.

#include <string>

#include "engine/run_display.h"
#include "results/results_table.h"

class TrialDisplay : public RunDisplay {
 public:
  explicit TrialDisplay(RunDisplay& shown) : shown_(shown) {}

  /// Forgets whether the previous trial's run produced a table.
  void BeginTrial() { tableShown_ = false; }
  /// Whether the current trial's run produced a table (it admitted somebody).
  bool TableShown() const { return tableShown_; }
  /// The last table shown; of the current trial when TableShown().
  const ResultsTable& Table() const { return table_; }

  void ShowResultsTable(const ResultsTable& table) override;
  void ShowNotice(const std::string& text) override { shown_.ShowNotice(text); }

 private:
  RunDisplay& shown_;
  ResultsTable table_;
  bool tableShown_ = false;
};
