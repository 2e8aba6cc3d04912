#pragma once
// One batch experiment: runs every setting of its plan that passes its check a given number of
// times on the one random source it is handed, one run after another, writes each trial's
// table into the result file and, per setting, the summary of its trials into the summary file.
//
// The window and the command line call it as
//
//   const BatchOutcome outcome = runBatch(entries, random, display, progress);
//
// Runs are made without display. A text that does not convert, or arithmetic on entered values
// that faults, raises EntryError before the result file is opened, so an existing file is left
// untouched; any error that leaves the loop closes the file, keeping what was written, and a
// broken run raises BrokenRunError. Refusals are shown through the display's notices. On
// BatchOutcome::OutOfMemory the notice has been shown and the program is expected to end with
// exit status 1.

#include <cstdint>
#include <optional>
#include <vector>

#include "batch/batch_display.h"
#include "batch/batch_entries.h"
#include "batch/batch_plan.h"
#include "batch/batch_progress.h"
#include "batch/result_file.h"
#include "batch/setting_summary.h"
#include "batch/summary_file.h"
#include "engine/uniform_source.h"

/// The notice of a batch that would make no run at all.
inline constexpr const char* kNoRunsNotice = "実行する試行がありません";

enum class BatchOutcome {
  Done,         ///< every setting walked; the file holds the runnable ones
  Refused,      ///< the plan was refused with a notice before the file was touched
  WriteFailed,  ///< the file could not be written in full; notice shown, batch stopped
  OutOfMemory,  ///< a run could not be allocated; notice shown, file closed
  Stopped,      ///< the progress asked to stop; the file keeps the lines written so far
};

class BatchExperiment {
 public:
  BatchExperiment(BatchPlan plan, UniformSource& random);

  /// The whole batch: the checks, the result file, every setting and trial.
  BatchOutcome run(BatchDisplay& display, BatchProgress& progress);

  const BatchPlan& plan() const { return plan_; }
  /// The summary of every setting run so far, in plan order.
  const std::vector<SettingSummary>& summaries() const { return summaries_; }

 private:
  ReplacingFile::Opened openFiles(BatchDisplay& display);
  void runSetting(const BatchSetting& setting, BatchDisplay& display, BatchProgress& progress);
  void summarize(SettingSummary summary, BatchDisplay& display);
  void writeTrial(int trial, const BatchSetting& setting, const RunParameters& parameters,
                  const ResultsTable* measured);

  BatchPlan plan_;
  UniformSource& random_;
  /// What a setting's waiting line may take; a setting that would need more is skipped.
  std::uint64_t availableMemory_;
  ResultFile resultFile_;
  SummaryFile summaryFile_;
  std::vector<SettingSummary> summaries_;
  /// Index in plan order of the setting in hand, counting every setting of the grid.
  std::int64_t settingIndex_ = 0;
  /// The setting in hand, as far as its trials have gone.
  std::optional<TrialSummary> trials_;
  std::optional<SettingSummary> pending_;
};

/// Reads the plan from the entries (EntryError for a text that does not convert) and runs it.
BatchOutcome runBatch(const BatchEntries& entries, UniformSource& random, BatchDisplay& display,
                      BatchProgress& progress);
