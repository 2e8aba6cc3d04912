/*
 * Carries out a batch plan: run() checks it, opens the files and lets walk() queue each setting's
 * runs in an OrderedRunPool. The pool hands outcomes to finishRun(), which writes the trial line,
 * adds to the setting's summary and decides whether to go on. Runs have one numbering across the
 * batch, setting index times trial count plus trial, and a shard is a range of those numbers.
 * finishRun() and queueSetting() leave the reason for an early end in ending_, which run() turns
 * into an outcome once the pool is gone and the files can be closed.
 */
#include "batch/batch_experiment.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <memory>
#include <new>
#include <optional>
#include <tuple>
#include <utility>

#include "engine/simulation_run.h"
#include "input/run_feasibility.h"
#include "results/measured_results.h"
#include "results/run_report.h"
#include "results/theoretical_values.h"

namespace {

// The values are matched to SettingLine's fields by position, so their order must follow its
// declaration; swapping two rates would still compile.
SettingLine settingLineOf(const BatchSetting& s) {
  return {s.windowCount,
          s.capacity,
          s.serviceRate,
          s.arrivalRate,
          s.arrivalOrder,
          s.serviceOrder,
          s.serviceModel() == ServiceModel::Uniform,
          s.minRate,
          s.maxRate};
}

// The setting as its parameter line in the result file names it.
std::string describe(const BatchSetting& setting) {
  std::string text;
  for (const std::string& item : parameterItems(settingLineOf(setting))) {
    text += (text.empty() ? "" : " ") + item;
  }
  return text;
}

// About how many uniforms the plan's runs take: λT arrivals a run, each with r draws for its
// gap and those of its service. Settings that will be skipped take none.
double plannedDraws(const BatchPlan& plan, std::uint64_t availableMemory) {
  double draws = 0.0;
  plan.walk([&](const BatchSetting& s) {
    if (!s.runnable()) {
      return;
    }
    const Expected<RunParameters> parameters = s.runParameters();
    if (!parameters || checkFeasible(*parameters, availableMemory)) {
      return;
    }
    double perService = 1.0;
    switch (s.serviceModel()) {
      case ServiceModel::Erlang:
        perService = s.serviceOrder;
        break;
      case ServiceModel::Constant:
        perService = 0.0;
        break;
      case ServiceModel::Exponential:
      case ServiceModel::Uniform:
        break;
    }
    draws += plan.trialCount * s.arrivalRate * s.endTime * (s.arrivalOrder + perService);
  });
  return draws;
}

// A setting while its runs are queued and delivered.
struct SettingRuns {
  BatchSetting setting;
  std::int64_t index = 0;
  int lastTrial = 0;  ///< the last trial this process makes
};

}  // namespace

// Keeps a pointer to the random source, which must outlive this object. Available memory is
// measured once, so each feasibility check in the batch compares against the same figure.
BatchExperiment::BatchExperiment(BatchPlan plan, UniformSource& random)
    : plan_(std::move(plan)), random_(&random), availableMemory_(availableMemoryBytes()) {}

BatchExperiment::BatchExperiment(BatchPlan plan, IndependentStreams streams)
    : plan_(std::move(plan)), streams_(streams), availableMemory_(availableMemoryBytes()) {}

// Every refusal comes before the runs start, and those of the plan and the shard come before any
// file is opened. An object serves one batch: the setting index, the count of written runs and
// ending_ are not set back here.
BatchOutcome BatchExperiment::run(BatchDisplay& display, BatchProgress& progress) {
  if (auto problem = plan_.refusal()) {
    display.showProblem(*problem);
    return BatchOutcome::Refused;
  }
  // A batch without a single run would only empty the file.
  if (!plan_.makesARun()) {
    display.showProblem(refusal(kNoRunsNotice));
    return BatchOutcome::Refused;
  }
  std::int64_t settings = 0;
  plan_.walk([&settings](const BatchSetting&) { ++settings; });
  // Only a shared source is checked against 2^32 draws; independent streams skip the estimate. The
  // notice does not stop the batch.
  if (random_ != nullptr && plannedDraws(plan_, availableMemory_) > 0x1p32) {
    display.showNotice(kStreamRepeatsNotice);
  }
  // Settings that will be skipped are counted too, because they keep their run numbers. Shard
  // limits are worked out from this total.
  const std::int64_t runs = settings * plan_.trialCount;
  if (streams_.shard && streams_.shard->count > runs) {
    display.showProblem(refusal("--shard " + std::to_string(streams_.shard->index) + "/" +
                                std::to_string(streams_.shard->count) + ": the batch has only " +
                                std::to_string(runs) + " runs, so it has at most " +
                                std::to_string(runs) + " shards"));
    return BatchOutcome::Refused;
  }
  const Shard whole;
  // The range is half open: firstRun_ is made, lastRun_ is not. With no shard chosen, a default
  // Shard supplies the range.
  std::tie(firstRun_, lastRun_) = streams_.shard.value_or(whole).runsOf(runs);
  if (openFiles(display) != ReplacingFile::Opened::Yes) {
    return BatchOutcome::Refused;
  }
  // A shard's progress covers its own runs only, cut to the largest int because that is what
  // setRange takes.
  progress.setRange(streams_.shard
                        ? static_cast<int>(std::min<std::int64_t>(lastRun_ - firstRun_, INT_MAX))
                        : plan_.progressMaximum());
  try {
    walk(display, progress);
  } catch (const std::bad_alloc&) {
    // The pool is a local of walk(), so it has already been destroyed when this handler starts on
    // the files.
    return fail(display, {Problem::Kind::OutOfMemory, kOutOfMemoryNotice, {}});
  }
  switch (ending_) {
    case Ending::None:
      return closeFiles(display, true) ? BatchOutcome::Done : BatchOutcome::WriteFailed;
    // The outcome stays WriteFailed whatever closing returns; closeFiles is called to finish the
    // files and show the problem.
    case Ending::WriteFailed:
      closeFiles(display, false);
      return BatchOutcome::WriteFailed;
    case Ending::Stopped:
      if (runsWritten_ == 0) {
        dropFiles();  // stopped before its first run: the old files stay as they were
        return BatchOutcome::Stopped;
      }
      return closeFiles(display, false) ? BatchOutcome::Stopped : BatchOutcome::WriteFailed;
    case Ending::Failed:
      break;
  }
  return fail(display, *failure_);
}

// Feeds the pool setting by setting and returns with ending_ telling why it stopped, or None when
// the range was finished.
void BatchExperiment::walk(BatchDisplay& display, BatchProgress& progress) {
  // Leaving this function waits for the runs in hand before the files are closed.
  const auto deliver = [&](const RunJob& job, const RunOutcome& outcome) {
    return finishRun(job, outcome, display, progress);
  };
  std::optional<OrderedRunPool> pool;
  // A run in hand sees a stop within milliseconds, however long it would take.
  const auto interrupted = [&progress] { return progress.interruptRequested(); };
  const OrderedRunPool::Measures measures{plan_.summaryWarmup, plan_.summaryServiceLevelTarget};
  // The shared source is passed without a job count or seed; independent streams bring both.
  if (random_ != nullptr) {
    pool.emplace(*random_, deliver, measures, interrupted);
  } else {
    pool.emplace(streams_.jobs, streams_.seed, deliver, measures, interrupted);
  }
  plan_.walkWhile([&](const BatchSetting& setting) {
    if (!queueSetting(setting, *pool)) {
      return false;
    }
    // The index also moves on for skipped settings, so a setting's run numbers do not depend on
    // which others can run. The walk ends once the next setting would start at or past lastRun_:
    // with 10 trials and lastRun_ 25, it stops after setting 2, since 30 is not below 25.
    ++settingIndex_;
    return settingIndex_ * plan_.trialCount < lastRun_;
  });
  // Queued runs may still be undelivered when the walk ends. They are waited for only if nothing
  // has ended the batch already.
  if (ending_ == Ending::None) {
    pool->drain();
  }
  // A run interrupted partway never passes the stop test in finishRun, so the stop is picked up
  // from the pool here.
  if (ending_ == Ending::None && pool->cutShort()) {
    ending_ = Ending::Stopped;
  }
}

// Before the first written run the old files are kept; after it, the lines written so far are
// saved. The problem is shown after the files are dealt with, and its kind selects the outcome.
BatchOutcome BatchExperiment::fail(BatchDisplay& display, const Problem& problem) {
  if (runsWritten_ == 0) {
    dropFiles();
  } else {
    keepWrittenLines();
  }
  display.showProblem(problem);
  switch (problem.kind) {
    case Problem::Kind::OutOfMemory:
      return BatchOutcome::OutOfMemory;
    case Problem::Kind::BrokenRun:
      return BatchOutcome::Broken;
    default:
      return BatchOutcome::Refused;
  }
}

ReplacingFile::Opened BatchExperiment::openFiles(BatchDisplay& display) {
  const auto refuse = [&display](ReplacingFile::Opened why, const std::string& what,
                                 const std::string& name) {
    display.showProblem(
        refusal(what + "「" + name + "」" +
                (why == ReplacingFile::Opened::InUse ? "には別のバッチが書き込み中です"
                                                     : "を作成できません")));
    return why;
  };
  // The record name stays empty without a shard, and the comparison below passes over empty names,
  // as it does for a batch without a summary file.
  const std::string record = streams_.shard ? shardRecordName(plan_.fileName) : std::string();
  // Two of the batch's files that are one would overwrite each other.
  const std::pair<const char*, const std::string*> files[] = {
      {"結果ファイル", &plan_.fileName},
      {"集計ファイル", &plan_.summaryFileName},
      {"記録ファイル", &record}};
  for (std::size_t i = 0; i < std::size(files); ++i) {
    for (std::size_t j = i + 1; j < std::size(files); ++j) {
      const auto& [what, name] = files[i];
      const auto& [otherWhat, other] = files[j];
      if (!name->empty() && !other->empty() && sameFile(*name, *other)) {
        display.showProblem(refusal(std::string(what) + "「" + *name + "」と" + otherWhat + "「" +
                                    *other + "」が同じファイルです"));
        return ReplacingFile::Opened::CannotCreate;
      }
    }
  }
  const ReplacingFile::Opened result = resultFile_.open(plan_.fileName);
  if (result != ReplacingFile::Opened::Yes) {
    return refuse(result, "結果ファイル", plan_.fileName);
  }
  if (!plan_.summaryFileName.empty()) {
    const ReplacingFile::Opened summary = summaryFile_.open(plan_.summaryFileName);
    if (summary != ReplacingFile::Opened::Yes) {
      // Each later failure abandons the files opened before it, so a refused batch replaces none
      // of them.
      resultFile_.abandon();
      return refuse(summary, "集計ファイル", plan_.summaryFileName);
    }
  }
  if (streams_.shard) {
    const ReplacingFile::Opened opened =
        shardRecord_.open(record, plan_, streams_.seed, *streams_.shard);
    if (opened != ReplacingFile::Opened::Yes) {
      resultFile_.abandon();
      summaryFile_.abandon();
      return refuse(opened, "記録ファイル", record);
    }
  }
  return ReplacingFile::Opened::Yes;
}

// Whatever ended the batch, the trials run so far are summarized and every file is closed
// with what it holds.
bool BatchExperiment::closeFiles(BatchDisplay& display, bool finished) {
  // trials_ still holds a value only when the batch ended inside a setting; a setting that reached
  // its last trial was summarized in finishRun.
  if (trials_) {
    summarize(display);
  }
  // The result file is closed first because the shard record is told whether that succeeded. Each
  // result is stored before any is tested, so a failure of one file does not keep the others from
  // being closed.
  const bool resultWritten = resultFile_.close();
  const bool summaryWritten = plan_.summaryFileName.empty() || summaryFile_.close();
  const bool recordWritten =
      !streams_.shard || shardRecord_.close(finished && resultWritten, plan_.fileName);
  const auto cannotWrite = [&display](const std::string& what) {
    display.showProblem({Problem::Kind::CannotWrite, what + "に書き込めません", {}});
  };
  // Only the first failure is shown, in the order result, summary, record.
  if (!resultWritten) {
    cannotWrite("結果ファイル「" + plan_.fileName + "」");
  } else if (!summaryWritten) {
    cannotWrite("集計ファイル「" + plan_.summaryFileName + "」");
  } else if (!recordWritten) {
    cannotWrite("記録ファイル「" + shardRecordName(plan_.fileName) + "」");
  }
  return resultWritten && summaryWritten && recordWritten;
}

void BatchExperiment::dropFiles() {
  trials_.reset();
  resultFile_.abandon();
  summaryFile_.abandon();
  shardRecord_.abandon();
}

// Used after a failure: the unfinished setting is dropped without a summary row, and the shard
// record is abandoned although the result lines are kept.
void BatchExperiment::keepWrittenLines() {
  trials_.reset();
  resultFile_.close();
  summaryFile_.close();
  shardRecord_.abandon();
}

// Ends the setting in hand. The summary is taken before trials_ is reset, and the reset keeps
// closeFiles from summarizing the same setting again.
void BatchExperiment::summarize(BatchDisplay& display) {
  summaries_.push_back(trials_->summary());
  trials_.reset();
  if (!plan_.summaryFileName.empty()) {
    summaryFile_.write(summaries_.back());
  }
  display.settingSummarized(summaries_.back());
}

bool BatchExperiment::queueSetting(const BatchSetting& setting, OrderedRunPool& pool) {
  const std::int64_t settingFirst = settingIndex_ * plan_.trialCount;
  // Cuts the setting's runs to this process's range. With 10 trials, firstRun_ 5 and lastRun_ 25,
  // setting 0 gives runs 5 to 9, setting 1 gives 10 to 19 and setting 2 gives 20 to 24.
  const std::int64_t first = std::max(settingFirst, firstRun_);
  const std::int64_t last = std::min(settingFirst + plan_.trialCount, lastRun_);
  // Returning true skips the setting but lets the walk go on.
  if (first >= last || !setting.runnable()) {
    return true;
  }
  const Expected<RunParameters> parameters = setting.runParameters();
  if (!parameters) {
    ending_ = Ending::Failed;
    failure_ = parameters.problem();
    return false;
  }
  if (const auto problem = checkFeasible(*parameters, availableMemory_)) {
    // The notice travels through the pool as a job without a run, so it takes its place among the
    // results instead of being shown ahead of earlier runs.
    RunJob notice;
    notice.notice = describe(setting) + ": " + problem->message;
    return pool.submit(std::move(notice));
  }
  // The setting is copied because the walk changes its own while these runs wait. In the example
  // above, setting 2 has last trial 25 - 1 - 20 = 4, so its summary comes after trial 4.
  const auto runs = std::make_shared<SettingRuns>(
      SettingRuns{setting, settingIndex_, static_cast<int>(last - 1 - settingFirst)});
  for (std::int64_t index = first; index < last; ++index) {
    if (!pool.submit(
            RunJob{*parameters, index, static_cast<int>(index - settingFirst), runs, {}})) {
      return false;
    }
  }
  return true;
}

// Takes one outcome from the pool; returning false ends the batch, with ending_ set first.
// Settings are told apart by index alone, so the runs of one setting must arrive together.
bool BatchExperiment::finishRun(const RunJob& job, const RunOutcome& outcome, BatchDisplay& display,
                                BatchProgress& progress) {
  if (job.notice) {
    display.showNotice(*job.notice);
    return true;
  }
  const Expected<RunReport>& report = *outcome;
  if (!report) {
    ending_ = Ending::Failed;
    failure_ = report.problem();
    return false;
  }
  // The cast relies on queueSetting: a job without a notice always carries a SettingRuns.
  const auto& runs = *static_cast<const SettingRuns*>(job.context.get());
  // First delivered run of a setting: its theory is computed once and reused for each trial's
  // table.
  if (settingInHand_ != runs.index) {
    settingInHand_ = runs.index;
    settingTheory_ = computeTheory(job.parameters);
    trials_.emplace(runs.setting, job.parameters, settingTheory_, job.runIndex,
                    !plan_.summaryWarmup.has_value());
    if (streams_.shard) {
      shardRecord_.writeSetting(runs.index, runs.setting);
    }
  }
  const std::optional<MeasuredResults>& measured = report->measured;
  // The summary may leave the start-up out; the result file always has the whole run.
  const std::optional<MeasuredResults>& summarized =
      plan_.summaryWarmup ? report->measuredAfterWarmup : measured;
  // A run with nothing to summarize is still added, as a null, so the summary is told of each
  // trial.
  trials_->add(job.runIndex, summarized ? &*summarized : nullptr);
  std::optional<ResultsTable> table;
  if (measured) {
    table = buildResultsTable(job.parameters, *measured, settingTheory_);
    display.trialMeasured(*table);
  } else {
    display.showNotice(kNobodyAdmittedNotice);
  }
  writeTrial(job.trial, runs.setting, job.parameters, table ? &*table : nullptr);
  ++runsWritten_;
  if (streams_.shard) {
    shardRecord_.writeRun(job.runIndex, measured);
  }
  // Checked after every run, so a failed write ends the batch instead of letting the remaining
  // runs be made for nothing.
  if (!resultFile_.good()) {
    ending_ = Ending::WriteFailed;
    return false;
  }
  progress.advance();
  // The line is already written at this point, so a stop loses no finished run. If this was the
  // setting's last trial, closeFiles makes the summary.
  if (progress.stopRequested()) {
    ending_ = Ending::Stopped;
    return false;
  }
  if (job.trial == runs.lastTrial) {
    summarize(display);
  }
  return true;
}

void BatchExperiment::writeTrial(int trial, const BatchSetting& setting,
                                 const RunParameters& parameters, const ResultsTable* measured) {
  // A run that admitted nobody leaves no table of its own: its line gets empty items, never
  // the texts of an earlier run.
  if (trial == 0) {
    if (measured != nullptr) {
      resultFile_.writeSettingHeader(settingLineOf(setting), *measured);
    } else {
      // The captions and theory of a setting whose run measured nothing.
      MeasuredResults nothing;
      // The table needs a busy figure for each window. The zeros never reach the file, because the
      // header takes only the caption and theory columns.
      nothing.windowBusyPercent.assign(static_cast<std::size_t>(parameters.windowCount), 0.0);
      resultFile_.writeSettingHeader(settingLineOf(setting),
                                     buildResultsTable(parameters, nothing, settingTheory_));
    }
  }
  if (measured != nullptr) {
    resultFile_.writeTrialLine(trial + 1, *measured);
  } else {
    resultFile_.writeEmptyTrialLine(trial + 1, resultsTableRowCount(parameters.windowCount));
  }
}

// Reads the entries and runs the plan on the shared source. Unreadable entries are refused before
// any file is touched.
BatchOutcome runBatch(const BatchEntries& entries, UniformSource& random, BatchDisplay& display,
                      BatchProgress& progress) {
  Expected<BatchPlan> plan = readBatchPlan(entries);
  if (!plan) {
    display.showProblem(plan.problem());
    return BatchOutcome::Refused;
  }
  BatchExperiment experiment(std::move(*plan), random);
  return experiment.run(display, progress);
}
