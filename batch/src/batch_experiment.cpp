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

// Raised when the result file stops taking what is written; ends the walk.
struct WriteFailure {};
// Raised when the progress asks the batch to stop; ends the walk.
struct StopRequest {};

// The captions and theory of a setting whose run measured nothing.
ResultsTable unmeasuredTable(const RunParameters& parameters) {
  MeasuredResults nothing;
  nothing.windowBusyPercent.assign(static_cast<std::size_t>(parameters.windowCount), 0.0);
  return buildResultsTable(parameters, nothing, computeTheory(parameters));
}

// The setting as its parameter line in the result file names it.
std::string describe(const BatchSetting& setting) {
  const auto number = [](double x) {
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), x,
                                   std::chars_format::general, 6)
                         .ptr;
    return std::string(digits.data(), end);
  };
  return "s=" + std::to_string(setting.windowCount) +
         " N=" + (setting.capacity == -1 ? std::string("∞") : std::to_string(setting.capacity)) +
         " μ=" + number(setting.serviceRate) + " λ=" + number(setting.arrivalRate) +
         " r=" + std::to_string(setting.arrivalOrder) +
         " k=" + std::to_string(setting.serviceOrder);
}

// About how many uniforms the plan's runs take: λT arrivals a run, each with r draws for its
// gap and those of its service. Settings that will be skipped take none.
double plannedDraws(const BatchPlan& plan, std::uint64_t availableMemory) {
  double draws = 0.0;
  plan.walk([&](const BatchSetting& s) {
    if (!s.runnable() || runInfeasibility(s.runParameters(), availableMemory)) {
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

BatchExperiment::BatchExperiment(BatchPlan plan, UniformSource& random)
    : plan_(std::move(plan)), random_(&random), availableMemory_(availableMemoryBytes()) {}

BatchExperiment::BatchExperiment(BatchPlan plan, IndependentStreams streams)
    : plan_(std::move(plan)), streams_(streams), availableMemory_(availableMemoryBytes()) {}

BatchOutcome BatchExperiment::run(BatchDisplay& display, BatchProgress& progress) {
  if (const auto refusal = plan_.refusal()) {
    display.showNotice(*refusal);
    return BatchOutcome::Refused;
  }
  plan_.checkFixedReciprocals();
  // A batch without a single run would only empty the file.
  if (!plan_.makesARun()) {
    display.showNotice(kNoRunsNotice);
    return BatchOutcome::Refused;
  }
  std::int64_t settings = 0;
  plan_.walk([&settings](const BatchSetting&) { ++settings; });
  if (random_ != nullptr && plannedDraws(plan_, availableMemory_) > 0x1p32) {
    display.showNotice(kStreamRepeatsNotice);
  }
  const std::int64_t runs = settings * plan_.trialCount;
  const Shard whole;
  std::tie(firstRun_, lastRun_) = streams_.shard.value_or(whole).runsOf(runs);
  if (openFiles(display) != ReplacingFile::Opened::Yes) {
    return BatchOutcome::Refused;
  }
  progress.setRange(streams_.shard
                        ? static_cast<int>(std::min<std::int64_t>(lastRun_ - firstRun_, INT_MAX))
                        : plan_.progressMaximum());

  try {
    const auto deliver = [&](const RunJob& job, RunOutcome& outcome) {
      finishRun(job, outcome, display, progress);
    };
    // Declared inside the try: leaving it for any reason waits for the runs in hand before
    // the files are closed.
    std::optional<OrderedRunPool> pool;
    if (random_ != nullptr) {
      pool.emplace(*random_, deliver);
    } else {
      pool.emplace(streams_.jobs, streams_.seed, deliver);
    }
    plan_.walkWhile([&](const BatchSetting& setting) {
      queueSetting(setting, *pool);
      ++settingIndex_;
      return settingIndex_ * plan_.trialCount < lastRun_;
    });
    pool->drain();
  } catch (const WriteFailure&) {
    closeFiles(display, false);
    return BatchOutcome::WriteFailed;
  } catch (const StopRequest&) {
    return closeFiles(display, false) ? BatchOutcome::Stopped : BatchOutcome::WriteFailed;
  } catch (const std::bad_alloc&) {
    dropFiles();
    display.showNotice("Memory Allocation Error!!!!");
    return BatchOutcome::OutOfMemory;
  } catch (...) {
    dropFiles();
    throw;
  }
  return closeFiles(display, true) ? BatchOutcome::Done : BatchOutcome::WriteFailed;
}

ReplacingFile::Opened BatchExperiment::openFiles(BatchDisplay& display) {
  const auto refuse = [&display](ReplacingFile::Opened why, const std::string& what,
                                 const std::string& name) {
    display.showNotice(what + "「" + name + "」" +
                       (why == ReplacingFile::Opened::InUse ? "には別のバッチが書き込み中です"
                                                            : "を作成できません"));
    return why;
  };
  const ReplacingFile::Opened result = resultFile_.open(plan_.fileName);
  if (result != ReplacingFile::Opened::Yes) {
    return refuse(result, "結果ファイル", plan_.fileName);
  }
  if (!plan_.summaryFileName.empty()) {
    const ReplacingFile::Opened summary = summaryFile_.open(plan_.summaryFileName);
    if (summary != ReplacingFile::Opened::Yes) {
      resultFile_.abandon();
      return refuse(summary, "集計ファイル", plan_.summaryFileName);
    }
  }
  if (streams_.shard) {
    const std::string record = shardRecordName(plan_.fileName);
    const ReplacingFile::Opened opened = shardRecord_.open(
        record, planFingerprint(plan_, streams_.seed), *streams_.shard, plan_.trialCount);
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
  if (pending_) {
    summarize(display);
  }
  const bool resultWritten = resultFile_.close();
  const bool summaryWritten = plan_.summaryFileName.empty() || summaryFile_.close();
  const bool recordWritten = !streams_.shard || shardRecord_.close(finished);
  if (!resultWritten) {
    display.showNotice("結果ファイル「" + plan_.fileName + "」に書き込めません");
  } else if (!summaryWritten) {
    display.showNotice("集計ファイル「" + plan_.summaryFileName + "」に書き込めません");
  } else if (!recordWritten) {
    display.showNotice("記録ファイル「" + shardRecordName(plan_.fileName) + "」に書き込めません");
  }
  return resultWritten && summaryWritten && recordWritten;
}

void BatchExperiment::dropFiles() {
  pending_.reset();
  resultFile_.close();
  summaryFile_.close();
  shardRecord_.abandon();
}

void BatchExperiment::summarize(BatchDisplay& display) {
  pending_->quantities = trials_->quantities();
  if (!plan_.summaryFileName.empty()) {
    summaryFile_.write(*pending_);
  }
  summaries_.push_back(std::move(*pending_));
  pending_.reset();
  display.settingSummarized(summaries_.back());
}

void BatchExperiment::queueSetting(const BatchSetting& setting, OrderedRunPool& pool) {
  const std::int64_t settingFirst = settingIndex_ * plan_.trialCount;
  const std::int64_t first = std::max(settingFirst, firstRun_);
  const std::int64_t last = std::min(settingFirst + plan_.trialCount, lastRun_);
  if (first >= last || !setting.runnable()) {
    return;
  }
  const RunParameters parameters = setting.runParameters();
  if (const auto why = runInfeasibility(parameters, availableMemory_)) {
    RunJob notice;
    notice.notice = describe(setting) + ": " + *why;
    pool.submit(std::move(notice));
    return;
  }
  const auto runs = std::make_shared<SettingRuns>(
      SettingRuns{setting, settingIndex_, static_cast<int>(last - 1 - settingFirst)});
  for (std::int64_t index = first; index < last; ++index) {
    pool.submit(RunJob{parameters, index, static_cast<int>(index - settingFirst), runs, {}});
  }
}

void BatchExperiment::finishRun(const RunJob& job, RunOutcome& outcome, BatchDisplay& display,
                                BatchProgress& progress) {
  if (job.notice) {
    display.showNotice(*job.notice);
    return;
  }
  if (outcome.error) {
    std::rethrow_exception(outcome.error);
  }
  const auto& runs = *static_cast<const SettingRuns*>(job.context.get());
  if (settingInHand_ != runs.index) {
    settingInHand_ = runs.index;
    trials_.emplace(job.parameters);
    pending_ = SettingSummary{runs.setting, job.runIndex, job.runIndex, {}};
    if (streams_.shard) {
      shardRecord_.writeSetting(runs.index, runs.setting);
    }
  }
  pending_->lastRun = job.runIndex;
  if (outcome.table) {
    trials_->addTrial(*outcome.measured);
    display.trialMeasured(*outcome.table);
  } else {
    display.showNotice(kNobodyAdmittedNotice);
  }
  writeTrial(job.trial, runs.setting, job.parameters, outcome.table ? &*outcome.table : nullptr);
  if (streams_.shard) {
    shardRecord_.writeRun(job.runIndex, outcome.measured);
  }
  if (!resultFile_.good()) {
    throw WriteFailure{};
  }
  progress.advance();
  if (progress.stopRequested()) {
    throw StopRequest{};
  }
  if (job.trial == runs.lastTrial) {
    summarize(display);
  }
}

void BatchExperiment::writeTrial(int trial, const BatchSetting& setting,
                                 const RunParameters& parameters, const ResultsTable* measured) {
  // A run that admitted nobody leaves no table of its own: its line gets empty items, never
  // the texts of an earlier run.
  if (trial == 0) {
    const SettingLine line{setting.windowCount,
                           setting.capacity,
                           setting.serviceRate,
                           setting.arrivalRate,
                           setting.arrivalOrder,
                           setting.serviceOrder,
                           parameters.serviceModel == ServiceModel::Uniform,
                           setting.minRate,
                           setting.maxRate};
    resultFile_.writeSettingHeader(line, measured ? *measured : unmeasuredTable(parameters));
  }
  if (measured) {
    resultFile_.writeTrialLine(trial + 1, *measured);
  } else {
    resultFile_.writeEmptyTrialLine(trial + 1, parameters.windowCount + 17);
  }
}

BatchOutcome runBatch(const BatchEntries& entries, UniformSource& random, BatchDisplay& display,
                      BatchProgress& progress) {
  BatchExperiment experiment(readBatchPlan(entries), random);
  return experiment.run(display, progress);
}
