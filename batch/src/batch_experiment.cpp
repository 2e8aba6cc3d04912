#include "batch/batch_experiment.h"

#include <array>
#include <charconv>
#include <new>
#include <optional>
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

}  // namespace

BatchExperiment::BatchExperiment(BatchPlan plan, UniformSource& random)
    : plan_(std::move(plan)), random_(random), availableMemory_(availableMemoryBytes()) {}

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
  if (openFiles(display) != ReplacingFile::Opened::Yes) {
    return BatchOutcome::Refused;
  }
  progress.setRange(plan_.progressMaximum());

  // Whatever ends the walk, the trials run so far are summarized and both files closed with
  // what they hold.
  const auto closeFiles = [&] {
    if (pending_) {
      summarize(std::move(*pending_), display);
      pending_.reset();
    }
    const bool resultWritten = resultFile_.close();
    const bool summaryWritten = plan_.summaryFileName.empty() || summaryFile_.close();
    if (!resultWritten) {
      display.showNotice("結果ファイル「" + plan_.fileName + "」に書き込めません");
    } else if (!summaryWritten) {
      display.showNotice("集計ファイル「" + plan_.summaryFileName + "」に書き込めません");
    }
    return resultWritten && summaryWritten;
  };
  try {
    plan_.walk([&](const BatchSetting& setting) {
      runSetting(setting, display, progress);
      ++settingIndex_;
    });
  } catch (const WriteFailure&) {
    closeFiles();
    return BatchOutcome::WriteFailed;
  } catch (const StopRequest&) {
    return closeFiles() ? BatchOutcome::Stopped : BatchOutcome::WriteFailed;
  } catch (const std::bad_alloc&) {
    pending_.reset();
    resultFile_.close();
    summaryFile_.close();
    display.showNotice("Memory Allocation Error!!!!");
    return BatchOutcome::OutOfMemory;
  } catch (...) {
    pending_.reset();
    resultFile_.close();
    summaryFile_.close();
    throw;
  }
  return closeFiles() ? BatchOutcome::Done : BatchOutcome::WriteFailed;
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
  return ReplacingFile::Opened::Yes;
}

void BatchExperiment::summarize(SettingSummary summary, BatchDisplay& display) {
  summary.quantities = trials_->quantities();
  if (!plan_.summaryFileName.empty()) {
    summaryFile_.write(summary);
  }
  summaries_.push_back(std::move(summary));
  display.settingSummarized(summaries_.back());
}

void BatchExperiment::runSetting(const BatchSetting& setting, BatchDisplay& display,
                                 BatchProgress& progress) {
  if (!setting.runnable()) {
    return;
  }
  const RunParameters parameters = setting.runParameters();
  if (const auto why = runInfeasibility(parameters, availableMemory_)) {
    display.showNotice(describe(setting) + ": " + *why);
    return;
  }
  trials_.emplace(parameters);
  pending_ = SettingSummary{setting, settingIndex_ * plan_.trialCount, 0, {}};
  for (int trial = 0; trial < plan_.trialCount; ++trial) {
    std::optional<ResultsTable> table;
    {
      SimulationRun run(parameters, random_);
      const RunTotals totals = run.run();
      table = reportRun(parameters, totals);
      if (table) {
        trials_->addTrial(measureResults(totals));
      }
    }
    pending_->lastRun = pending_->firstRun + trial;
    if (table) {
      display.trialMeasured(*table);
    } else {
      display.showNotice(kNobodyAdmittedNotice);
    }
    writeTrial(trial, setting, parameters, table ? &*table : nullptr);
    if (!resultFile_.good()) {
      throw WriteFailure{};
    }
    progress.advance();
    if (progress.stopRequested()) {
      throw StopRequest{};
    }
  }
  summarize(std::move(*pending_), display);
  pending_.reset();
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
