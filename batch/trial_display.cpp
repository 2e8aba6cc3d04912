#include "batch/trial_display.h"

void TrialDisplay::ShowResultsTable(const ResultsTable& table) {
  // Assigning into the kept table reuses its rows' storage, so a batch of same-sized tables
  // copies without allocating.
  table_ = table;
  tableShown_ = true;
  shown_.ShowResultsTable(table_);
}
