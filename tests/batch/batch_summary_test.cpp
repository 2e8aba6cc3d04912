// The summary file of a batch: each setting's trials summarized from the runs' full-precision
// values, recomputed here run by run on the same stream; read back exactly; and written so
// that the result file beside it stays what it was.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "batch/batch_experiment.h"
#include "batch/summary_file.h"
#include "engine/simulation_run.h"
#include "results/measured_results.h"
#include "results/model_theory.h"
#include "results/queue_model.h"
#include "results/run_length_theory.h"
#include "results/wait_distribution.h"
#include "results/wait_measures.h"
#include "support/batch_recorders.h"
#include "support/files.h"
#include "support/problems.h"

namespace {

using P = SweepParameter;

// Reports an unreadable file as a test failure and returns an empty list, since a function with a
// return value cannot use a fatal assertion. Callers check the size before they index where a
// short list is possible.
std::vector<SettingSummary> readBack(const std::string& path) {
  SummaryReading reading = readSummaryFile(path);
  if (!reading) {
    ADD_FAILURE() << reading.problem().message;
    return {};
  }
  return std::move(*reading);
}

// Mean, sd and half-width of a few values, the plain two-pass way.
struct ByHand {
  double mean = 0.0;
  double sd = 0.0;
  double halfWidth = 0.0;
};

// Needs at least two values, because the variance divides by n - 1. For 1 and 3 the mean is 2, the
// squares sum to 2, sd is √2, and the half-width is Student's factor for one degree of freedom
// times √2 / √2.
ByHand byHand(const std::vector<double>& values) {
  ByHand h;
  const auto n = static_cast<double>(values.size());
  for (const double x : values) {
    h.mean += x / n;
  }
  double squares = 0.0;
  for (const double x : values) {
    squares += (x - h.mean) * (x - h.mean);
  }
  h.sd = std::sqrt(squares / (n - 1));
  h.halfWidth = studentT95(static_cast<std::int64_t>(values.size()) - 1) * h.sd / std::sqrt(n);
  return h;
}

struct SummaryCase {
  const char* name;
  BatchEntries entries;
  std::optional<double> serviceLevelTarget;  ///< none for a mean service time
};

// Two settings, λ = 0.5 and 0.7, of six trials each: runs 0 to 5 and 6 to 11. The file tests below
// count on these numbers. Entries not set here keep the form's starting values.
BatchEntries mm1LambdaSweep() {
  BatchEntries e;
  e.settings.endTime = "300";
  e.settings.serviceRate = "1";
  e.sweep(P::ArrivalRate) = {true, "0.5", "0.7", "0.2"};
  e.trials = "6";
  return e;
}

// Short uniform runs with a capacity and few arrivals: some trials admit nobody.
BatchEntries sparseUniformWithCapacity() {
  BatchEntries e;
  // At rate 0.7 a run of length 2 sees about 1.4 arrivals on average, so runs without any are to
  // be expected among the twelve.
  e.settings.endTime = "2";
  e.settings.arrivalRate = "0.7";
  e.settings.minService = "0.5";
  e.settings.maxService = "2";
  e.settings.unbounded = false;
  e.settings.capacity = "3";
  e.settings.windowCount = "2";
  e.service = ServiceChoice::Uniform;
  e.trials = "12";
  return e;
}

class BatchSummary : public ::testing::TestWithParam<SummaryCase> {};

// Runs the batch once and reads its summary file, then repeats the runs from a source with the
// same seed and computes each statistic separately. The repetition has to draw from the stream in
// the batch's order: settings as walk gives them, and the trials of a setting one after another.
TEST_P(BatchSummary, SummarizesEachSettingsTrialsFromTheRunsThemselves) {
  ScratchDirectory dir;
  BatchEntries e = GetParam().entries;
  e.fileName = dir.file("result.txt");
  UniformSource random(7);
  ShownLog shown;
  NoBatchProgress progress;
  BatchPlan plan = readBatchPlan(e).value();
  const std::optional<double> tau = GetParam().serviceLevelTarget;
  // Has to be set before the experiment receives the plan. The plan is not moved into it, because
  // the walk below needs it again.
  plan.summaryServiceLevelTarget = tau;
  ASSERT_EQ(BatchExperiment(plan, random).run(shown, progress), BatchOutcome::Done);
  const std::vector<SettingSummary> summaries = readBack(e.fileName + ".summary.csv");

  // The same runs again on the same stream, measured one by one.
  UniformSource again(7);
  std::size_t settingNumber = 0;
  plan.walk([&](const BatchSetting& setting) {
    // A fatal assertion leaves only this lambda: the walk goes on with the next setting, and
    // settingNumber stays where it was.
    ASSERT_LT(settingNumber, summaries.size());
    const SettingSummary& summary = summaries[settingNumber];
    const RunParameters parameters = setting.runParameters().value();
    std::map<std::string, std::vector<double>> values;
    for (int trial = 0; trial < plan.trialCount; ++trial) {
      // The source is shared by all trials and settings, so each run starts where the one before
      // it stopped drawing.
      SimulationRun run(parameters, again);
      WaitHistogram waits;
      RunObservers observers;
      observers.waits = &waits;
      const RunTotals totals = run.run(observers);
      // A run that admitted nobody gives no sample, yet it has used its part of the stream and
      // keeps its run number. The check therefore comes after the run, not in place of it.
      if (totals.admitted == 0) {
        continue;
      }
      const MeasuredResults m = measureResults(totals);
      // Without a target, the service level is the share of waits within the model's mean service
      // time; the theory further down uses the same fallback.
      const WaitMeasures spread =
          measureWaits(waits, tau.value_or(queueModelOf(parameters).meanService));
      values["P_wait"].push_back(spread.waitedShare);
      values["Wq_p90"].push_back(spread.percentiles[1]);
      values["SL"].push_back(spread.serviceLevel);
      // Measured results are percentages, while the summary file holds shares from 0 to 1.
      values["P0"].push_back(m.emptyPercent / 100);
      values["busy1"].push_back(m.windowBusyPercent[0] / 100);
      values["L"].push_back(m.meanInSystem);
      values["Wq"].push_back(m.meanWait);
      values["maxW"].push_back(m.maxSojourn);
    }
    const auto label = ::testing::Message() << "setting " << settingNumber;
    // Runs are numbered from 0 through the whole batch, so with 6 trials the second setting covers
    // 6 to 11.
    EXPECT_EQ(summary.firstRun, static_cast<std::int64_t>(settingNumber) * plan.trialCount);
    EXPECT_EQ(summary.lastRun, summary.firstRun + plan.trialCount - 1);
    EXPECT_EQ(summary.setting.arrivalRate, setting.arrivalRate) << label;
    // A loss row exists only where the capacity is bounded.
    EXPECT_EQ(summary.find("loss") != nullptr, !parameters.capacity.isUnbounded()) << label;
    // Two samples are the least for which byHand, and the optional sd and half-width dereferenced
    // below, have a value.
    ASSERT_GE(values["L"].size(), 2u) << label;
    for (const auto& [key, trials] : values) {
      const QuantitySummary* q = summary.find(key);
      ASSERT_NE(q, nullptr) << key;
      const ByHand h = byHand(trials);
      // Can be smaller than the trial count, because trials that admitted nobody are left out.
      EXPECT_EQ(q->estimate.count, static_cast<std::int64_t>(trials.size())) << label << key;
      // The 1 + mean makes the tolerance absolute near 0 and relative for large values; it leaves
      // room for rounding that differs with the way the sums are formed.
      EXPECT_NEAR(q->estimate.mean, h.mean, 1e-12 * (1 + h.mean)) << label << key;
      EXPECT_NEAR(*q->estimate.standardDeviation, h.sd, 1e-10 * (1 + h.sd)) << label << key;
      EXPECT_NEAR(*q->estimate.halfWidth, h.halfWidth, 1e-10 * (1 + h.sd)) << label << key;
    }
    // The theory beside them is the model's, with its method.
    const ModelTheory theory = modelTheory(parameters);
    const QuantitySummary* l = summary.find("L");
    // Exact equality on purpose: the theory value went through the file as text and must come back
    // as the same double.
    EXPECT_EQ(*l->theory, theory[TheoryQuantity::MeanInSystem]->value);
    EXPECT_EQ(l->method, methodKey(theory[TheoryQuantity::MeanInSystem]->method));
    EXPECT_FALSE(summary.find("maxL")->theory);
    const WaitDistribution waits = *waitTheory(parameters, theory).distribution;
    EXPECT_EQ(*summary.find("P_wait")->theory, waits.waitedShare());
    EXPECT_EQ(*summary.find("Wq_p99")->theory, waits.quantile(0.99));
    EXPECT_EQ(summary.find("SL")->method, methodKey(waits.method()));
    EXPECT_EQ(*summary.find("SL")->theory,
              waits.atMost(tau.value_or(queueModelOf(parameters).meanService)));
    // And the expected value of a run of this length from empty, where the model has a chain.
    const RunLengthTheory fromEmpty = runLengthTheory(parameters);
    for (const auto& [key, quantity] :
         {std::pair{"L", TheoryQuantity::MeanInSystem}, {"Wq", TheoryQuantity::MeanWait}}) {
      const QuantitySummary* q = summary.find(key);
      // Presence is compared as well as value: the column is filled exactly when runLengthTheory
      // has a result for the quantity.
      EXPECT_EQ(q->theoryT.has_value(), fromEmpty[quantity].has_value()) << label << key;
      if (fromEmpty[quantity]) {
        EXPECT_EQ(*q->theoryT, fromEmpty[quantity]->value) << label << key;
      }
    }
    EXPECT_FALSE(summary.find("maxL")->theoryT);
    ++settingNumber;
  });
  // Catches settings in the file beyond those the plan walks.
  EXPECT_EQ(settingNumber, summaries.size());
}

// The final function names each case after its own name member, which googletest requires to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Batches, BatchSummary,
    ::testing::Values(SummaryCase{"mm1LambdaSweep", mm1LambdaSweep(), {}},
                      SummaryCase{"serviceLevelWithinHalfAService", mm1LambdaSweep(), 0.5},
                      SummaryCase{"sparseUniformWithCapacity", sparseUniformWithCapacity(), {}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(BatchSummaryFile, LeavesTheResultFileAsItWouldBeWithoutIt) {
  ScratchDirectory dir;
  BatchEntries e = mm1LambdaSweep();
  e.fileName = dir.file("with.txt");
  ShownLog shown;
  NoBatchProgress progress;
  UniformSource random(3);
  ASSERT_EQ(runBatch(e, random, shown, progress), BatchOutcome::Done);

  e.fileName = dir.file("without.txt");
  BatchPlan plan = readBatchPlan(e).value();
  // An empty name turns the summary file off; the result file must then match, byte for byte, the
  // one from the run with the same seed that wrote both.
  plan.summaryFileName.clear();
  UniformSource same(3);
  BatchExperiment experiment(std::move(plan), same);
  ASSERT_EQ(experiment.run(shown, progress), BatchOutcome::Done);
  EXPECT_EQ(fileBytes(dir.file("with.txt")), fileBytes(dir.file("without.txt")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("without.txt") + kSummarySuffix));
  // What the window draws its chart from is what the file says.
  EXPECT_EQ(experiment.summaries().size(), 2u);
  EXPECT_EQ(summaryRows(experiment.summaries()[1]),
            summaryRows(readBack(dir.file("with.txt") + kSummarySuffix)[1]));
}

TEST(BatchSummaryFile, AStoppedBatchSummarizesTheTrialsItRan) {
  ScratchDirectory dir;
  BatchEntries e = mm1LambdaSweep();
  e.fileName = dir.file("r.txt");
  // The request turns true once eight advances are recorded: six trials of the first setting and
  // two of the second.
  struct StopAfterEight : RecordingProgress {
    bool stopRequested() override { return advances >= 8; }
  } progress;
  ShownLog shown;
  UniformSource random(7);
  ASSERT_EQ(runBatch(e, random, shown, progress), BatchOutcome::Stopped);
  const auto summaries = readBack(e.fileName + kSummarySuffix);
  ASSERT_EQ(summaries.size(), 2u);
  EXPECT_EQ(summaries[1].firstRun, 6);
  // The last run is the last one made, 7, not the planned 11.
  EXPECT_EQ(summaries[1].lastRun, 7);
  EXPECT_EQ(summaries[1].find("W")->estimate.count, 2);
}

TEST(BatchSummaryFile, ASummaryThatCannotBeCreatedRefusesTheBatchAndTouchesNoFile) {
  ScratchDirectory dir;
  BatchEntries e = mm1LambdaSweep();
  e.fileName = dir.file("r.txt");
  // An existing result file shows whether a refused batch has already overwritten it.
  writeFileBytes(e.fileName, "kept");
  BatchPlan plan = readBatchPlan(e).value();
  plan.summaryFileName = dir.file("no/such/dir/s.csv");
  ShownLog shown;
  NoBatchProgress progress;
  UniformSource random(7);
  BatchExperiment experiment(std::move(plan), random);
  EXPECT_EQ(experiment.run(shown, progress), BatchOutcome::Refused);
  EXPECT_EQ(shown.notices.back(),
            "集計ファイル「" + dir.file("no/such/dir/s.csv") + "」を作成できません");
  EXPECT_EQ(fileBytes(e.fileName), "kept");
  // The result file is the only entry left, so the refusal created nothing in the directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("")), {}), 1);
}

TEST(SummaryFileText, ReadsBackWhatItWritesAndRefusesWhatItDidNot) {
  SettingSummary s;
  s.setting.arrivalOrder = 2;
  s.setting.arrivalRate = 0.1 + 0.2;  // a double without a short decimal
  s.setting.serviceRate = 1;
  s.setting.minRate = 0.5;
  s.setting.maxRate = 2;
  s.setting.service = ServiceChoice::Uniform;
  s.setting.capacity = 7;
  s.setting.endTime = 1e4;
  s.firstRun = 10;
  s.lastRun = 19;
  IntervalAccumulator trials;
  trials.add(1.0 / 3);
  trials.add(2.0 / 3);
  // The quotes and the comma in the method force the writer to quote that field. maxL has no
  // trials, theory or method, which leaves its columns empty.
  s.quantities = {
      {"L", trials.estimate(), 0.45, "approximation:with \"quotes\", and a comma", 0.375},
      {"maxL", {}, std::nullopt, "", std::nullopt}};
  const std::string text = summaryHeaderRow() + summaryRows(s);
  EXPECT_EQ(text.substr(0, summaryHeaderRow().size()),
            "r,lambda,k,mu,Min,Max,s,N,T,service,quantity,trials,mean,sd,half_width,theory,"
            "method,verdict,first_run,last_run,theory_T,verdict_T\n");
  // The leading newline ties the match to the start of a row. λ needs all 17 digits to be read
  // back as the same double.
  EXPECT_NE(text.find("\n2,0.30000000000000004,1,1,0.5,2,1,7,10000,uniform,L,2,0.5,"),
            std::string::npos);
  // The verdict compares theory_T with mean ± half-width. Here sd / √2 is 1/6 and Student's factor
  // about 12.7, so 0.375 lies within 0.5 ± 2.12.
  EXPECT_NE(text.find(",10,19,0.375,inside\n"), std::string::npos);
  EXPECT_NE(text.find("maxL,0,,,,,,,10,19,,\n"), std::string::npos);
  const std::vector<SettingSummary> back = parseSummary(text).value();
  // Both rows carry the same setting, so they come back as one summary with two quantities.
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(summaryRows(back[0]), summaryRows(s));
  EXPECT_EQ(back[0].quantities[0].method, s.quantities[0].method);
  EXPECT_EQ(*back[0].quantities[0].estimate.halfWidth, *s.quantities[0].estimate.halfWidth);
  EXPECT_FALSE(back[0].quantities[1].estimate.halfWidth);

  // A summary written before the last two columns came is still read, without them.
  std::string earlier;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = text.find('\n', from);
    std::string line = text.substr(from, end - from);
    // The inner rfind finds the last comma and the outer one the comma before it; erasing from
    // there drops two fields, so ",10,19,0.375,inside" becomes ",10,19". The comma inside the
    // quoted method stands further left and is not reached.
    line.erase(line.rfind(',', line.rfind(',') - 1));
    earlier += line + '\n';
    from = end + 1;
  }
  const std::vector<SettingSummary> earlierBack = parseSummary(earlier).value();
  ASSERT_EQ(earlierBack.size(), 1u);
  EXPECT_EQ(*earlierBack[0].quantities[0].theory, 0.45);
  EXPECT_FALSE(earlierBack[0].quantities[0].theoryT);

  const struct {
    std::string text;
    std::string error;
  } refused[] = {
      {"a,b\n1,2\n", "集計ファイルではありません"},
      {summaryHeaderRow() + "1,2\n", "2 行目を読めません"},
      {text + "x" + text.substr(text.find('\n') + 2), "4 行目を読めません"},
      {text + "\"unended", "集計ファイルではありません"},
  };
  for (const auto& r : refused) {
    EXPECT_EQ(problemOf(parseSummary(r.text)), (Problem{Problem::Kind::Unreadable, r.error, {}}))
        << r.text;
  }
}

}  // namespace
