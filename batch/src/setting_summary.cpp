/*
 * Gathers the runs of one setting as they are added and turns them into a summary of its
 * quantities, which can then be searched by key.
 */
#include "batch/setting_summary.h"

const QuantitySummary* SettingSummary::find(const std::string& key) const {
  for (const QuantitySummary& q : quantities) {
    if (q.key == key) {
      return &q;
    }
  }
  return nullptr;
}

SettingTrials::SettingTrials(const BatchSetting& setting, const RunParameters& parameters,
                             const TheoreticalValues& classic, std::int64_t firstRun,
                             bool wholeRuns)
    : summary_{setting, firstRun, firstRun, {}}, trials_(parameters, classic, wholeRuns) {}

void SettingTrials::add(std::int64_t runIndex, const MeasuredResults* measured) {
  if (measured != nullptr) {
    trials_.addTrial(*measured);
  }
  // A run without measurements moves the end of the range as well, though it adds no trial.
  summary_.lastRun = runIndex;
}

SettingSummary SettingTrials::summary() const {
  SettingSummary summary = summary_;
  summary.quantities = trials_.quantities();
  return summary;
}
