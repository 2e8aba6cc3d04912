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

/// The runs of one setting gathered in plan order into its summary, as a batch makes them or
/// as the merge of its shards reads them back.
class SettingTrials {
 public:
  /// Solves the setting's theory once, for every run to come, keeping the classic closed forms
  /// of its results table as they are given; the theory of a run of its length from empty only
  /// for trials that measure whole runs.
  SettingTrials(const BatchSetting& setting, const RunParameters& parameters,
                const TheoreticalValues& classic, std::int64_t firstRun, bool wholeRuns = true);

  /// The next run of the setting; `measured` is none when it admitted nobody.
  void add(std::int64_t runIndex, const MeasuredResults* measured);
  /// What the runs so far say together.
  SettingSummary summary() const;

 private:
  SettingSummary summary_;
  TrialSummary trials_;
};
