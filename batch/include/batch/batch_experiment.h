#pragma once
// One batch experiment: runs every setting of its plan that passes its check a given number of
// times, writes each trial's table into the result file and, per setting, the summary of its
// trials into the summary file. The runs draw from the one classic source it is handed, one
// after another, or each from an independent stream of its own, on several threads; either
// way the files hold the runs in plan order.
//
// The window and the command line call it as
//
//   const BatchOutcome outcome = runBatch(entries, random, display, progress);
//
// Runs are made without display. Whatever refuses or ends the batch is handed to the display as
// a Problem: a text that does not convert, arithmetic on entered values that faults and every
// refusal come before the result file is opened, so an existing file is left untouched; a
// failure or stop before the first run is written leaves it untouched too, and one after that
// closes the file, keeping what was written. After a broken run or memory that could not be
// had the program is expected to end with exit status 1.

#include <cstdint>
#include <optional>
#include <vector>

#include "batch/batch_display.h"
#include "batch/batch_entries.h"
#include "batch/batch_plan.h"
#include "batch/batch_progress.h"
#include "batch/ordered_run_pool.h"
#include "batch/result_file.h"
#include "batch/setting_summary.h"
#include "batch/shard_part.h"
#include "batch/summary_file.h"
#include "engine/uniform_source.h"
#include "results/theoretical_values.h"

/// The notice of a batch that would make no run at all.
inline constexpr const char* kNoRunsNotice = "実行する試行がありません";
/// The notice of a classic batch that needs more draws than its stream has before it repeats.
inline constexpr const char* kStreamRepeatsNotice =
    "この計画は乱数列の周期（2^32）より多くの乱数を使うため、乱数が繰り返されます。"
    "独立乱数ストリームを使うと繰り返しません。";

enum class BatchOutcome {
  Done,         ///< every setting walked; the file holds the runnable ones
  Refused,      ///< the plan was refused before the file was touched
  WriteFailed,  ///< the file could not be written in full; batch stopped
  OutOfMemory,  ///< a run could not be allocated; file closed
  Broken,       ///< a run broke; file closed
  Stopped,      ///< the progress asked to stop; the file keeps the lines written so far
};

/// How the runs of a batch draw: the one continuing classic stream, or a stream of its own per
/// run, made on `jobs` threads, optionally only one shard of the plan's runs.
struct IndependentStreams {
  std::uint32_t seed = 0;
  int jobs = 1;
  std::optional<Shard> shard;  ///< with a record of its runs beside the result file
};

class BatchExperiment {
 public:
  /// Every run draws from `random`, one after another.
  BatchExperiment(BatchPlan plan, UniformSource& random);
  BatchExperiment(BatchPlan plan, IndependentStreams streams);

  /// The whole batch: the checks, the result file, every setting and trial.
  BatchOutcome run(BatchDisplay& display, BatchProgress& progress);

  const BatchPlan& plan() const { return plan_; }
  /// The summary of every setting run so far, in plan order.
  const std::vector<SettingSummary>& summaries() const { return summaries_; }
  /// The runs whose lines the result file holds (once run() has returned: as it was left).
  std::int64_t runsWritten() const { return runsWritten_; }

 private:
  /// Why the walk over the settings ended early.
  enum class Ending { None, WriteFailed, Stopped, Failed };

  /// Walks the plan's settings and delivers their runs, unless ending_ says otherwise.
  void walk(BatchDisplay& display, BatchProgress& progress);
  ReplacingFile::Opened openFiles(BatchDisplay& display);
  /// `finished`: every run of the batch (or shard) was made.
  bool closeFiles(BatchDisplay& display, bool finished);
  /// Leaves every file as it was before the batch.
  void dropFiles();
  /// Keeps the whole lines written to the result and summary files; drops the shard's record.
  void keepWrittenLines();
  /// False when the setting's runs cannot be built or the batch has ended.
  bool queueSetting(const BatchSetting& setting, OrderedRunPool& pool);
  /// False ends the batch (ending_ says why).
  bool finishRun(const RunJob& job, const RunOutcome& outcome, BatchDisplay& display,
                 BatchProgress& progress);
  void summarize(BatchDisplay& display);
  void writeTrial(int trial, const BatchSetting& setting, const RunParameters& parameters,
                  const ResultsTable* measured);
  /// Ends the batch on a failure that is not the file's.
  BatchOutcome fail(BatchDisplay& display, const Problem& problem);

  BatchPlan plan_;
  UniformSource* random_ = nullptr;  ///< the classic stream; none for independent ones
  IndependentStreams streams_;
  /// The runs this process makes, [first, last) in plan order.
  std::int64_t firstRun_ = 0;
  std::int64_t lastRun_ = 0;
  /// What a setting's waiting line may take; a setting that would need more is skipped.
  std::uint64_t availableMemory_;
  ResultFile resultFile_;
  SummaryFile summaryFile_;
  ShardRecordFile shardRecord_;
  std::vector<SettingSummary> summaries_;
  /// Index in plan order of the setting being queued, counting every setting of the grid.
  std::int64_t settingIndex_ = 0;
  /// The setting whose runs are being delivered, as far as they have gone.
  std::int64_t settingInHand_ = -1;
  std::optional<SettingTrials> trials_;
  /// The table's theory of the setting in hand, computed once for all its trials.
  TheoreticalValues settingTheory_;
  Ending ending_ = Ending::None;
  std::int64_t runsWritten_ = 0;
  std::optional<Problem> failure_;
};

/// Reads the plan from the entries and runs it; a text that does not convert is shown as the
/// batch's problem.
BatchOutcome runBatch(const BatchEntries& entries, UniformSource& random, BatchDisplay& display,
                      BatchProgress& progress);
