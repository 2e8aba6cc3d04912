#pragma once
// One setting of a batch with what its trials say together: a row of the summary file per
// quantity, and a point of the sweep chart.

#include <cstdint>
#include <vector>

#include "batch/batch_plan.h"
#include "results/trial_summary.h"

struct SettingSummary {
  BatchSetting setting;
  /// The setting's runs in plan order, counted from 0 over the whole batch: firstRun …
  /// lastRun.
  std::int64_t firstRun = 0;
  std::int64_t lastRun = 0;
  std::vector<QuantitySummary> quantities;

  /// The quantity with `key`, or none.
  const QuantitySummary* find(const std::string& key) const;
};
