#include "batch/batch_experiment.h"

#include <array>
#include <charconv>
#include <new>
#include <optional>
#include <utility>

#include "engine/simulation_run.h"
#include "input/run_feasibility.h"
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
  switch (resultFile_.open(plan_.fileName)) {
    case ReplacingFile::Opened::Yes:
      break;
    case ReplacingFile::Opened::CannotCreate:
      display.showNotice("結果ファイル「" + plan_.fileName + "」を作成できません");
      return BatchOutcome::Refused;
    case ReplacingFile::Opened::InUse:
      display.showNotice("結果ファイル「" + plan_.fileName + "」には別のバッチが書き込み中です");
      return BatchOutcome::Refused;
  }
  progress.setRange(plan_.progressMaximum());

  try {
    plan_.walk([&](const BatchSetting& setting) { runSetting(setting, display, progress); });
  } catch (const WriteFailure&) {
    // Reported below, with a failure of the final write.
  } catch (const StopRequest&) {
    if (resultFile_.close()) {
      return BatchOutcome::Stopped;
    }
  } catch (const std::bad_alloc&) {
    resultFile_.close();
    display.showNotice("Memory Allocation Error!!!!");
    return BatchOutcome::OutOfMemory;
  } catch (...) {
    resultFile_.close();
    throw;
  }
  if (!resultFile_.close()) {
    display.showNotice("結果ファイル「" + plan_.fileName + "」に書き込めません");
    return BatchOutcome::WriteFailed;
  }
  return BatchOutcome::Done;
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
  for (int trial = 0; trial < plan_.trialCount; ++trial) {
    std::optional<ResultsTable> table;
    {
      SimulationRun run(parameters, random_);
      table = reportRun(parameters, run.run());
    }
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
