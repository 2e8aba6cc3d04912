/*
 * Runs whole batches through runBatch and checks three things against each other: the outcome, the
 * lines of the result file, and what the recorders saw of tables, notices and progress. A test
 * takes the fixture's short default entries, changes the fields it is about and runs them on a
 * seeded random source, so the results repeat. The file is then cut into blocks, one per setting
 * that ran, and compared with the shown tables. The later tests cover batches that are refused,
 * skip a setting, are stopped or fail while writing.
 */
#include "batch/batch_experiment.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/simulation_run.h"
#include "input/text_conversion.h"
#include "results/run_report.h"
#include "support/batch_recorders.h"
#include "support/files.h"
#include "support/parameters.h"

namespace {

using P = SweepParameter;

// What one batch left behind: its outcome, the lines of its file, and the recorders that were
// passed to it.
struct Batch {
  BatchOutcome outcome;
  std::vector<std::string> lines;
  ShownLog shown;
  RecordingProgress progress;
};

// GoogleTest builds a new fixture for each test, so no test sees a result file or entries changed
// by another.
class BatchExperimentTest : public ::testing::Test {
 protected:
  // Short runs keep the tests quick; every test sets what it is about.
  BatchEntries entries() const {
    // Fields not set here keep the defaults of BatchEntries. The expected parameter lines, such as
    // s=4 and λ=0.8, rest on those defaults.
    BatchEntries e;
    e.settings.endTime = "100";
    e.trials = "2";
    e.fileName = path;
    return e;
  }

  // The source is seeded anew per call, so equal entries and an equal seed repeat the same draws.
  // The file is read only after runBatch has returned.
  Batch run(const BatchEntries& batch, std::uint32_t seed = 7) {
    Batch b;
    UniformSource random(seed);
    b.outcome = runBatch(batch, random, b.shown, b.progress);
    b.lines = resultLines(batch.fileName);
    return b;
  }

  ScratchDirectory dir;
  // Must stay below dir: members are initialized in order of declaration, and this one calls
  // dir.file.
  std::string path = dir.file("Taluvo_data.txt");
};

// Reads one column downwards from firstRow. Passing 1 leaves out the top row, which holds the
// notation and the theory heading instead of a measured value.
std::vector<std::string> column(const ResultsTable& table, int column, int firstRow) {
  std::vector<std::string> cells;
  for (int row = firstRow; row < table.rowCount(); ++row) {
    cells.push_back(table.cell(column, row));
  }
  return cells;
}

// Puts theory cells into the parentheses the file uses. Empty cells stay empty, so a missing
// theory value must not show up as "()".
std::vector<std::string> enclosed(std::vector<std::string> theory) {
  for (auto& t : theory) {
    t = t.empty() ? t : "(" + t + ")";
  }
  return theory;
}

// Builds the expected items of a trial line: the numbered label first, then the measured cells.
// The vector is taken by value, so the caller's column is unchanged.
std::vector<std::string> trialItems(int number, std::vector<std::string> measured) {
  measured.insert(measured.begin(), "試行 " + std::to_string(number));
  return measured;
}

// The lines of one block: its parameter line's items and its tables' columns.
struct Block {
  std::vector<std::string> parameters;
  std::vector<std::string> captions;
  std::vector<std::string> theory;
  // One entry per trial; item 0 is the trial label and the measured values start at item 1.
  std::vector<std::vector<std::string>> trials;
};

// Splits the file into blocks, checking the empty lines around them.
std::vector<Block> splitBlocks(const std::vector<std::string>& lines, int trialCount) {
  std::vector<Block> found;
  // Two empty lines, the parameters, the captions, the theory and one more empty line make 6; the
  // trial lines follow. With 2 trials a block has 8 lines.
  const std::size_t size = 6 + static_cast<std::size_t>(trialCount);
  EXPECT_EQ(lines.size() % size, 0u);
  // The EXPECT above does not end the function, so this bound keeps a file with an incomplete
  // block from being read past its end.
  for (std::size_t at = 0; at + size <= lines.size(); at += size) {
    EXPECT_EQ(lines[at], "");
    EXPECT_EQ(lines[at + 1], "");
    EXPECT_EQ(lines[at + 5], "");
    Block block{items(lines[at + 2]), items(lines[at + 3]), items(lines[at + 4]), {}};
    for (int i = 0; i < trialCount; ++i) {
      block.trials.push_back(items(lines[at + 6 + static_cast<std::size_t>(i)]));
    }
    found.push_back(block);
  }
  return found;
}

// Compares the file with the shown tables, then the tables with a replay outside the batch. The
// second part shows that the trials draw on from one another instead of restarting the stream.
TEST_F(BatchExperimentTest, NothingSweptGivesOneBlockOfTrialsOnOneContinuingStream) {
  BatchEntries e = entries();
  e.trials = "10";
  const Batch b = run(e, 99);
  ASSERT_EQ(b.outcome, BatchOutcome::Done);
  ASSERT_EQ(b.shown.tables.size(), 10u);
  const auto blocks = splitBlocks(b.lines, 10);
  ASSERT_EQ(blocks.size(), 1u);
  const Block& block = blocks[0];
  EXPECT_EQ(block.parameters,
            (std::vector<std::string>{"s=4", "N=∞", "μ=0.25", "λ=0.8", "r=1", "k=2"}));
  EXPECT_EQ(block.captions, column(b.shown.tables[0], 0, 0));
  EXPECT_EQ(block.theory, enclosed(column(b.shown.tables[0], 2, 0)));
  // Only the first table supplies captions and theory, since these are written once per block;
  // each trial has its own measured column.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(block.trials[i], trialItems(i + 1, column(b.shown.tables[i], 1, 1)));
  }
  EXPECT_EQ(b.progress.ranges, std::vector<int>{10});
  EXPECT_EQ(b.progress.advances, 10);

  // The same runs, one fresh run after another on one source from the same seed.
  const RunParameters p = startupModel(0.8, 100);
  UniformSource random(99);
  for (int i = 0; i < 10; ++i) {
    // A new run per trial but the same source: a single extra or missing draw in the batch would
    // shift all the trials after it.
    SimulationRun replay(p, random);
    const auto table = reportRun(p, replay.run());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows, b.shown.tables[i].rows) << "trial " << i + 1;
  }
}

TEST_F(BatchExperimentTest, ParameterLineAndNotationFollowTheSettingsModel) {
  // The Min and Max items appear only for uniform service. Erlang of order 1 is noted as M, while
  // k=1 still stands in the parameter line.
  const struct {
    const char* name;
    ServiceChoice service;
    const char* k;
    std::vector<std::string> parameters;
    const char* notation;
  } cases[] = {
      {"erlang",
       ServiceChoice::Erlang,
       "2",
       {"s=4", "N=∞", "μ=0.25", "λ=0.8", "r=1", "k=2"},
       "系=M/Ek/s(∞)"},
      {"erlang of order 1 runs exponential",
       ServiceChoice::Erlang,
       "1",
       {"s=4", "N=∞", "μ=0.25", "λ=0.8", "r=1", "k=1"},
       "系=M/M/s(∞)"},
      {"uniform",
       ServiceChoice::Uniform,
       "2",
       {"s=4", "N=∞", "μ=0.25", "λ=0.8", "r=1", "k=2", "Min=0.15", "Max=0.35"},
       "系=M/GI/s(∞)"},
      {"constant",
       ServiceChoice::Constant,
       "1",
       {"s=4", "N=∞", "μ=0.25", "λ=0.8", "r=1", "k=1"},
       "系=M/D/s(∞)"},
  };
  for (const auto& c : cases) {
    BatchEntries e = entries();
    e.service = c.service;
    e.settings.serviceOrder = c.k;
    const Batch b = run(e);
    const auto blocks = splitBlocks(b.lines, 2);
    ASSERT_EQ(blocks.size(), 1u) << c.name;
    EXPECT_EQ(blocks[0].parameters, c.parameters) << c.name;
    EXPECT_EQ(blocks[0].captions[0], c.notation) << c.name;
  }
}

TEST_F(BatchExperimentTest, KSweptFromOneRunsItsFirstSettingExponential) {
  BatchEntries e = entries();
  // After the flag come From, To and Step: 1 to 5 by 2 gives k = 1, 3 and 5, and only the first is
  // noted as exponential.
  e.sweep(P::ServiceOrder) = {true, "1", "5", "2"};
  const auto blocks = splitBlocks(run(e).lines, 2);
  ASSERT_EQ(blocks.size(), 3u);
  const char* notation[] = {"系=M/M/s(∞)", "系=M/Ek/s(∞)", "系=M/Ek/s(∞)"};
  const char* k[] = {"k=1", "k=3", "k=5"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(blocks[i].captions[0], notation[i]);
    EXPECT_EQ(blocks[i].parameters[5], k[i]);
  }
}

TEST_F(BatchExperimentTest, SkippedSettingsLeaveNoTraceAndTrialNumbersRestartPerBlock) {
  // N = 0 is skipped, which leaves 10 and 20. Of -3, -2 and -1 only -1 runs, and it stands for
  // unlimited capacity.
  const struct {
    const char* name;
    SweepEntries N;
    std::vector<std::string> capacities;
    std::vector<std::string> notations;
  } cases[] = {
      {"N swept from 0",
       {true, "0", "20", "10"},
       {"N=10", "N=20"},
       {"系=M/Ek/s(N)", "系=M/Ek/s(N)"}},
      {"N swept through negative values", {true, "-3", "-1", "1"}, {"N=∞"}, {"系=M/Ek/s(∞)"}},
  };
  for (const auto& c : cases) {
    BatchEntries e = entries();
    e.trials = "3";
    e.sweep(P::Capacity) = c.N;
    const Batch b = run(e);
    const auto blocks = splitBlocks(b.lines, 3);
    ASSERT_EQ(blocks.size(), c.capacities.size()) << c.name;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(blocks[i].parameters[1], c.capacities[i]) << c.name;
      EXPECT_EQ(blocks[i].captions[0], c.notations[i]) << c.name;
      for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(blocks[i].trials[t][0], "試行 " + std::to_string(t + 1)) << c.name;
      }
    }
    // The range is set from the plan: 3 settings times 3 trials make 9, skipped settings included.
    EXPECT_EQ(b.progress.ranges, std::vector<int>{9}) << c.name;
    // Skipped settings do not advance the progress, so it ends short of its range: at 6 for two
    // settings that ran, at 3 for one.
    EXPECT_EQ(b.progress.advances, static_cast<int>(3 * c.capacities.size())) << c.name;
  }
}

TEST_F(BatchExperimentTest, SweptWindowsChangeTheNumberOfItemsPerBlock) {
  BatchEntries e = entries();
  e.sweep(P::WindowCount) = {true, "1", "3", "1"};
  const auto blocks = splitBlocks(run(e).lines, 2);
  ASSERT_EQ(blocks.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // There is one row per window besides 17 fixed ones, so s = 1 gives 18 items and s = 3 gives
    // 20.
    const std::size_t rows = i + 1 + 17;
    EXPECT_EQ(blocks[i].parameters[0], "s=" + std::to_string(i + 1));
    EXPECT_EQ(blocks[i].captions.size(), rows);
    EXPECT_EQ(blocks[i].theory.size(), rows);
    EXPECT_EQ(blocks[i].trials[0].size(), rows);
    EXPECT_EQ(blocks[i].captions.back(), "最大滞在時間 (t)");
  }
}

// A batch that would make no run at all is refused before the file is touched: it used to
// empty the file and say nothing.
TEST_F(BatchExperimentTest, ABatchWithoutRunsIsRefusedAndLeavesTheFileAlone) {
  const struct {
    const char* name;
    std::function<void(BatchEntries&)> change;
  } cases[] = {
      {"no trials", [](auto& e) { e.trials = "0"; }},
      {"a sweep whose To lies below its From",
       [](auto& e) {
         e.sweep(P::ArrivalRate) = {true, "0.3", "0.1", "0.1"};
       }},
      {"T = 0", [](auto& e) { e.settings.endTime = "0"; }},
      {"Min above Max under Erlang", [](auto& e) { e.settings.minService = "0.5"; }},
      {"k = 0", [](auto& e) { e.settings.serviceOrder = "0"; }},
  };
  for (const auto& c : cases) {
    // Written anew for each case, so that a case that damages the file cannot affect the check of
    // the next one.
    writeFileBytes(path, "an earlier result");
    BatchEntries e = entries();
    c.change(e);
    ShownLog shown;
    RecordingProgress progress;
    UniformSource random(7);
    EXPECT_EQ(runBatch(e, random, shown, progress), BatchOutcome::Refused) << c.name;
    EXPECT_EQ(shown.notices, std::vector<std::string>{kNoRunsNotice}) << c.name;
    EXPECT_EQ(fileBytes(path), "an earlier result") << c.name;
    // No range means that the refusal came before the progress was started.
    EXPECT_TRUE(progress.ranges.empty()) << c.name;
  }
}

// With λT = 0.5 about six runs in ten admit nobody: the seed mixes measured and empty trials.
TEST_F(BatchExperimentTest, ARunThatAdmittedNobodyGetsEmptyItemsNeverThePreviousValues) {
  BatchEntries e = entries();
  e.settings.endTime = "1";
  e.settings.arrivalRate = "0.5";
  e.settings.windowCount = "1";
  e.trials = "6";
  const Batch b = run(e, 8);
  ASSERT_EQ(b.outcome, BatchOutcome::Done);
  // T stands for a shown table and N for a notice, one letter per trial. The test needs both
  // kinds, and an empty trial right after a measured one.
  ASSERT_EQ(b.shown.order, "TNTTNT") << "the seed no longer gives the case";
  const auto blocks = splitBlocks(b.lines, 6);
  ASSERT_EQ(blocks.size(), 1u);
  // Counts tables apart from trials, because an empty trial shows none: in TNTTNT the third trial
  // has the second table.
  std::size_t table = 0;
  for (std::size_t i = 0; i < 6; ++i) {
    const auto& items = blocks[0].trials[i];
    ASSERT_EQ(items.size(), 18u);
    if (b.shown.order[i] == 'T') {
      EXPECT_EQ(items, trialItems(static_cast<int>(i) + 1, column(b.shown.tables[table++], 1, 1)));
    } else {
      // With one window a trial line has 18 items: the label and 17 values, all empty here.
      EXPECT_EQ(items, trialItems(static_cast<int>(i) + 1, std::vector<std::string>(17)));
    }
  }
  for (const auto& notice : b.shown.notices) {
    EXPECT_EQ(notice, kNobodyAdmittedNotice);
  }
  EXPECT_EQ(b.progress.advances, 6);
}

// Erlang arrivals of order 101 with mean 2 come at almost exactly t = 2, after T = 1: those
// settings admit nobody, after settings of order 1 that did measure, with another notation.
TEST_F(BatchExperimentTest, ASettingWhoseFirstRunIsEmptyTakesItsHeaderFromItsOwnParameters) {
  BatchEntries e = entries();
  e.settings.endTime = "1";
  e.settings.arrivalRate = "0.5";
  // The arrival order is the outer loop and the window count the inner one. The blocks are r=1
  // with s=1 and s=2, then r=101 with s=1 and s=2.
  e.sweep(P::ArrivalOrder) = {true, "1", "101", "100"};
  e.sweep(P::WindowCount) = {true, "1", "2", "1"};
  e.trials = "3";
  const Batch b = run(e, 13);
  // The settings with r=1 take 2 × 3 = 6 runs, so from index 6 on come the runs with r=101.
  ASSERT_EQ(b.shown.order.substr(6), "NNNNNN");
  // The last run before the empty settings must have measured something; otherwise there would be
  // no earlier values that could leak into their headers.
  ASSERT_EQ(b.shown.order[5], 'T') << "the seed no longer gives the case";
  const auto blocks = splitBlocks(b.lines, 3);
  ASSERT_EQ(blocks.size(), 4u);
  for (std::size_t i = 2; i < 4; ++i) {
    const std::size_t rows = i - 2 + 18;  // s = 1, then s = 2
    const Block& block = blocks[i];
    EXPECT_EQ(block.parameters[0], "s=" + std::to_string(i - 1));
    EXPECT_EQ(block.parameters[4], "r=101");
    ASSERT_EQ(block.captions.size(), rows);
    EXPECT_EQ(block.captions[0], "系=Er/Ek/s(∞)");
    EXPECT_EQ(block.captions[8], "窓口1の閉塞率(％)");
    // With no measured run the theory line keeps its heading and has an empty item for each other
    // row.
    std::vector<std::string> noTheory(rows);
    noTheory[0] = "(理論値)";
    EXPECT_EQ(block.theory, noTheory);
    for (int t = 0; t < 3; ++t) {
      EXPECT_EQ(block.trials[t], trialItems(t + 1, std::vector<std::string>(rows - 1)));
    }
  }
}

TEST_F(BatchExperimentTest, RefusedSettingsLeaveAnExistingFileUntouched) {
  const struct {
    const char* name;
    std::function<void(BatchEntries&)> change;
    const char* notice;
  } cases[] = {
      {"integer step 0",
       [](auto& e) {
         e.sweep(P::ArrivalOrder) = {true, "1", "3", "0"};
       },
       "0<Step(r)にしてください！"},
      {"integer step 0 on an empty range",
       [](auto& e) {
         // From lies above To, so the sweep would make no run, yet the notice is about the step:
         // that check comes first.
         e.sweep(P::ServiceOrder) = {true, "3", "1", "0"};
       },
       "0<Step(k)にしてください！"},
      {"negative integer step upward",
       [](auto& e) {
         e.sweep(P::WindowCount) = {true, "1", "5", "-1"};
       },
       "0<Step(s)にしてください！"},
      {"negative integer step on one value",
       [](auto& e) {
         // A sweep of one value would never need its step, but the step is still checked.
         e.sweep(P::Capacity) = {true, "5", "5", "-1"};
       },
       "0<Step(N)にしてください！"},
      {"real step 0",
       [](auto& e) {
         e.sweep(P::ArrivalRate) = {true, "0.1", "0.8", "0"};
       },
       "0<Step(λ)にしてください！"},
      {"negative real step",
       [](auto& e) {
         // The range does fall from 0.8 to 0.1, but sweeping downwards with a negative step is not
         // supported.
         e.sweep(P::ServiceRate) = {true, "0.8", "0.1", "-0.1"};
       },
       "0<Step(μ)にしてください！"},
      {"rate sweep from 0",
       [](auto& e) {
         e.sweep(P::ArrivalRate) = {true, "0", "0.8", "0.1"};
       },
       "0<From(λ)にしてください！"},
      {"rate sweep from below 0",
       [](auto& e) {
         e.sweep(P::MinRate) = {true, "-0.1", "0.3", "0.1"};
       },
       "0<From(Min.)にしてください！"},
      {"rate sweep from a value that single precision makes 0",
       [](auto& e) {
         // The smallest positive single-precision value is about 1.4e-45, so 1e-50 becomes 0 and
         // counts as a From of 0.
         e.sweep(P::MaxRate) = {true, "1e-50", "0.8", "0.1"};
       },
       "0<From(Max.)にしてください！"},
      {"integer counter that single precision cannot move",
       [](auto& e) {
         // Above 2^24 = 16,777,216 neighbouring single-precision values are 2 apart, so 20,000,000
         // + 1 rounds back to 20,000,000 and the loop would not end.
         e.sweep(P::Capacity) = {true, "20000000", "20000010", "1"};
       },
       "Step(N)が小さすぎて範囲が終わりません！"},
      {"real counter that single precision cannot move",
       [](auto& e) {
         // Near 1e7 neighbouring single-precision values are 1 apart, so adding 0.1 changes
         // nothing.
         e.sweep(P::ServiceRate) = {true, "1e7", "2e7", "0.1"};
       },
       "Step(μ)が小さすぎて範囲が終わりません！"},
      {"fixed λ of 0", [](auto& e) { e.settings.arrivalRate = "0"; }, "0<λにしてください！"},
      {"fixed μ below 0", [](auto& e) { e.settings.serviceRate = "-1"; }, "0<μにしてください！"},
      {"fixed Min of 0 under Erlang too", [](auto& e) { e.settings.minService = "0"; },
       "0<(Min.)<(Max.) にしてください！"},
      {"the first refusal in loop order",
       [](auto& e) {
         // Both steps are bad. The notice names r although N is set first here, because the order
         // of the loops decides and not the order of the entries.
         e.sweep(P::Capacity) = {true, "1", "3", "0"},
         e.sweep(P::ArrivalOrder) = {true, "1", "3", "-1"};
       },
       "0<Step(r)にしてください！"},
      {"a file that cannot be created", [](auto& e) { e.fileName += "/no/such/file.txt"; },
       nullptr},
  };
  for (const auto& c : cases) {
    writeFileBytes(path, "an earlier result");
    BatchEntries e = entries();
    c.change(e);
    ShownLog shown;
    RecordingProgress progress;
    UniformSource random(7);
    EXPECT_EQ(runBatch(e, random, shown, progress), BatchOutcome::Refused) << c.name;
    ASSERT_EQ(shown.notices.size(), 1u) << c.name;
    // A null notice marks the case whose text contains the scratch path, which is known only at
    // run time. That path lies beneath a regular file, so it cannot be created.
    if (c.notice != nullptr) {
      EXPECT_EQ(shown.notices[0], c.notice) << c.name;
    } else {
      EXPECT_EQ(shown.notices[0], "結果ファイル「" + e.fileName + "」を作成できません");
    }
    EXPECT_TRUE(progress.ranges.empty()) << c.name;
    EXPECT_EQ(fileBytes(path), "an earlier result") << c.name;
  }
}

TEST_F(BatchExperimentTest, ConversionAndArithmeticErrorsLeaveAnExistingFileUntouched) {
  // The last case overflows because 1 / 1e-320 exceeds the largest double, about 1.8e308, although
  // 1e-320 itself can still be held as a subnormal number.
  const struct {
    const char* name;
    std::function<void(BatchEntries&)> change;
    const char* message;
  } cases[] = {
      {"trials", [](auto& e) { e.trials = "many"; }, "'many' は整数ではありません"},
      {"T", [](auto& e) { e.settings.endTime = "100.5"; }, "'100.5' は整数ではありません"},
      {"last sweep field",
       [](auto& e) {
         e.sweep(P::Capacity) = {true, "1", "3", "one"};
       },
       "'one' は整数ではありません"},
      {"a fixed rate whose reciprocal overflows", [](auto& e) { e.settings.minService = "1e-320"; },
       "浮動小数点数のオーバーフロー"},
  };
  for (const auto& c : cases) {
    writeFileBytes(path, "an earlier result");
    BatchEntries e = entries();
    c.change(e);
    ProblemLog shown;
    RecordingProgress progress;
    UniformSource random(7);
    EXPECT_EQ(runBatch(e, random, shown, progress), BatchOutcome::Refused) << c.name;
    // Comparing the whole list also shows that the first error ends the attempt without a second
    // report.
    EXPECT_EQ(shown.problems, (std::vector<Problem>{{Problem::Kind::Unconvertible, c.message, {}}}))
        << c.name;
    EXPECT_EQ(fileBytes(path), "an earlier result") << c.name;
  }
}

// A setting that could never finish is skipped with a notice that names it; the others run.
TEST_F(BatchExperimentTest, ASettingThatCannotFinishIsSkippedWithANotice) {
  BatchEntries e = entries();
  // Gives two settings, 0.5 and 1e20; the second expects far too many arrivals to finish.
  e.sweep(P::ArrivalRate) = {true, "0.5", "1e20", "1e20"};
  const Batch b = run(e);
  ASSERT_EQ(b.outcome, BatchOutcome::Done);
  ASSERT_EQ(b.shown.notices.size(), 1u);
  // rfind with position 0 tests for a prefix, so the estimate that follows in the notice is left
  // open.
  EXPECT_EQ(b.shown.notices[0].rfind("s=4 N=∞ μ=0.25 λ=1e+20 r=1 k=2: 来客数の見込み", 0), 0u)
      << b.shown.notices[0];
  EXPECT_EQ(splitBlocks(b.lines, 2).size(), 1u);
  // Only the two trials of the setting that ran advance the progress.
  EXPECT_EQ(b.progress.advances, 2);
}

// A progress that asks to stop after a number of runs, as the window's STOP does.
class StoppingProgress : public RecordingProgress {
 public:
  explicit StoppingProgress(int runs) : runsLeft_(runs) {}
  // Each call counts as one run, so this relies on runBatch asking once per run. Starting from 3,
  // the answers are false, false, true.
  bool stopRequested() override { return --runsLeft_ <= 0; }

 private:
  int runsLeft_;
};

TEST_F(BatchExperimentTest, AStopEndsTheBatchKeepingTheWholeLinesWrittenSoFar) {
  BatchEntries e = entries();
  e.trials = "4";
  ShownLog shown;
  StoppingProgress progress(3);
  UniformSource random(7);
  EXPECT_EQ(runBatch(e, random, shown, progress), BatchOutcome::Stopped);
  const auto lines = resultLines(path);
  // The 6 heading lines and 3 of the 4 trials. The block is incomplete, so splitBlocks would not
  // fit here.
  ASSERT_EQ(lines.size(), 6u + 3u);
  EXPECT_EQ(items(lines.back()).front(), "試行 3");
  EXPECT_EQ(progress.advances, 3);
}

// 2,000 runs of 2.4 million draws pass the classic stream's 2^32; 1,000 do not.
TEST_F(BatchExperimentTest, AClassicPlanPastItsStreamsPeriodSaysSoAndGoesOn) {
  // 2,000 runs need 4.8e9 draws, more than 2^32 ≈ 4.29e9, while 1,000 need 2.4e9.
  for (const auto& [trials, repeats] : {std::pair{"2000", true}, std::pair{"1000", false}}) {
    BatchEntries e = entries();
    e.settings.endTime = "1000000";
    e.trials = trials;
    ShownLog shown;
    // Stops after the first run, since the notice depends on the plan and not on the draws made;
    // the full batch would take far too long.
    StoppingProgress progress(1);
    UniformSource random(7);
    EXPECT_EQ(runBatch(e, random, shown, progress), BatchOutcome::Stopped);
    const bool said = !shown.notices.empty() && shown.notices.front() == kStreamRepeatsNotice;
    EXPECT_EQ(said, repeats) << trials;
    // The 6 heading lines and one trial line: the notice does not keep the batch from running.
    EXPECT_EQ(resultLines(path).size(), 7u) << "the batch goes on";
  }
}

// On Linux /dev/full can be opened but fails each write as if the disk were full, so the outcome
// is WriteFailed and not Refused. Systems without it skip the test.
TEST_F(BatchExperimentTest, AFileThatStopsTakingWritesEndsTheBatchWithANotice) {
  if (!std::filesystem::exists("/dev/full")) {
    GTEST_SKIP() << "no /dev/full";
  }
  BatchEntries e = entries();
  e.fileName = "/dev/full";
  ShownLog shown;
  RecordingProgress progress;
  UniformSource random(7);
  EXPECT_EQ(runBatch(e, random, shown, progress), BatchOutcome::WriteFailed);
  EXPECT_EQ(shown.notices.back(), "結果ファイル「/dev/full」に書き込めません");
}

}  // namespace
