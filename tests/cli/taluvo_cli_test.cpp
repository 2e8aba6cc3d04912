/*
 * Runs the command line in process and checks exit status, standard output and standard error
 * together. Most tests go through the cli() helper, while the one for failed output calls
 * taluvoCliMain itself to supply its own stream. Many checks compare two invocations that must
 * print the same bytes, which works because a fixed seed fixes the run. The scenario test at the
 * end writes a file into a scratch directory and holds it against the same settings spelled out as
 * options.
 */
#include "cli/taluvo_cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "batch/scenario.h"
#include "cli/exit_codes.h"
#include "support/cli_runner.h"
#include "support/files.h"

namespace {

TEST(TaluvoCliRun, PrintsTheWholeTableAsTabSeparatedLines) {
  const CliOutcome o = cli({"run", "--seed", "1"});
  ASSERT_EQ(o.status, 0) << o.err;
  const auto printed = outputLines(o.out);
  // The table has 17 fixed rows, heading included, and one more per window. The start-up model has
  // four windows, so 21; the one-window run in the next test has 18.
  ASSERT_EQ(printed.size(), 4u + 17u);
  EXPECT_EQ(printed[0], "系=M/Ek/s(∞)\t計測値\t理論値");
  EXPECT_EQ(printed[1], "シミュレーション時間\t1000\t");
  EXPECT_EQ(printed[3], "トラフィック密度ρ\t0.8000\t");
  for (const auto& line : printed) {
    // Two tabs hold even for rows without a theoretical value: they end in a tab, so a reader can
    // split each line into three columns.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
  }
  EXPECT_EQ(o.out.back(), '\n');
  EXPECT_EQ(cli({"run", "--seed", "1"}).out, o.out);  // the same seed gives the same run
}

TEST(TaluvoCliRun, OptionsTakeBothFormsAndMatchTheWindowFields) {
  const CliOutcome o = cli({"run", "--seed=7", "--k=1", "--s", "1", "--lambda=0.8", "--mu", "1",
                            "--N=10", "--T", "500"});
  ASSERT_EQ(o.status, 0) << o.err;
  const auto printed = outputLines(o.out);
  ASSERT_EQ(printed.size(), 18u);
  EXPECT_EQ(printed[0], "系=M/M/s(N)\t計測値\t理論値");
  EXPECT_EQ(printed[1], "シミュレーション時間\t500\t");
  // Asking rfind to search from position 0 makes it a prefix test, so the measured loss after the
  // tab is left open.
  EXPECT_EQ(printed[5].rfind("呼損率(％)\t", 0), 0u);

  // With --unit times the rates are given as mean times: 1.25 between arrivals is λ = 1/1.25 =
  // 0.8, and μ = 1 is its own reciprocal. The output must then equal the first run's.
  const CliOutcome times = cli({"run", "--seed=7", "--k=1", "--s", "1", "--unit", "times",
                                "--lambda=1.25", "--mu", "1", "--N=10", "--T", "500"});
  EXPECT_EQ(times.out, o.out);

  const CliOutcome uniform = cli({"run", "--seed=3", "--service", "uniform", "--T", "50"});
  ASSERT_EQ(uniform.status, 0) << uniform.err;
  EXPECT_EQ(outputLines(uniform.out)[0], "系=M/GI/s(∞)\t計測値\t理論値");
}

TEST(TaluvoCliRun, RefusalsConversionsAndEmptyRunsSetTheStatus) {
  // Where two options are bad, only one message is expected, so the rows fix the order of checks:
  // r before λ, and an unreadable s before a λ out of range. In the 1e300 row the equally large μ
  // keeps ρ at 0.25, so the ρ check passes and the limit on λT answers instead. The last row has
  // valid settings but expects only 0.001 arrivals, and its empty run has a status of its own, 3.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* err;
  } cases[] = {
      {{"run", "--r", "0"}, 2, "r≧1にしてください\n"},
      {{"run", "--N", "0"}, 2, "1≦Nにしてください\n"},
      {{"run", "--lambda", "2"}, 2, "ρ<1にしてください\n"},
      {{"run", "--lambda", "0"}, 2, "0<λにしてください！\n"},
      {{"run", "--lambda", "-1"}, 2, "0<λにしてください！\n"},
      {{"run", "--r", "0", "--lambda", "0"}, 2, "r≧1にしてください\n"},
      {{"run", "--s", "x", "--lambda", "0"}, 2, "'x' は整数ではありません\n"},
      {{"run", "--T", "0.5"}, 2, "1≦tにしてください\n"},
      {{"run", "--s", "abc"}, 2, "'abc' は整数ではありません\n"},
      {{"run", "--mu", "x1"}, 2, "'x1' は浮動小数点数ではありません\n"},
      {{"run", "--seed", "-4"}, 2, "'-4' は整数ではありません\n"},
      {{"run", "--seed", ""}, 2, "'' は整数ではありません\n"},
      {{"run", "--lambda", "1e300", "--mu", "1e300"},
       2,
       "来客数の見込み λT=1e+303 が多すぎて終わりません。λT≦9.0072e+15 にしてください\n"},
      {{"run", "--seed", "4294967296"}, 2, "'4294967296' は整数ではありません\n"},
      // Each field's own check comes before START's: the bounds, not ρ.
      {{"run", "--service", "uniform", "--min", "0"}, 2, "0<(Min.)<(Max.) にしてください！\n"},
      {{"run", "--service", "uniform", "--min", "-0"}, 2, "0<(Min.)<(Max.) にしてください！\n"},
      {{"run", "--seed", "1", "--lambda", "0.001", "--T", "1"},
       3,
       "来客数=0です！！パラメータを変えてください。\n"},
  };
  for (const auto& c : cases) {
    const CliOutcome o = cli(c.args);
    // The label is the option's name, so every row needs at least two arguments.
    EXPECT_EQ(o.status, c.status) << c.args[1];
    EXPECT_EQ(o.err, c.err) << c.args[1];
    EXPECT_EQ(o.out, "") << c.args[1];
  }
}

// A stream that takes nothing, as standard output on a full disk.
class FullStream : public std::streambuf {
 protected:
  // The class sets up no buffer, so each single character written ends up here, and eof reports it
  // as failed.
  int_type overflow(int_type) override { return traits_type::eof(); }
  // Zero characters taken is short of the count asked for, which makes the ostream set its error
  // state.
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(TaluvoCliRun, OutputThatCannotBeWrittenIsAnError) {
  for (const char* command : {"run", "theory"}) {
    for (const bool json : {false, true}) {
      // The JSON form is tried for run alone, so the loops give three cases: run, run --json and
      // theory.
      if (json && std::string(command) == "theory") {
        continue;
      }
      std::vector<const char*> argv = {"taluvo-cli", command, "--seed", "1", "--T", "50"};
      if (json) {
        argv.push_back("--json");
      }
      // Declared before the ostream that points at it, so it is destroyed after it.
      FullStream full;
      std::ostream out(&full);
      std::ostringstream err;
      EXPECT_EQ(taluvoCliMain(static_cast<int>(argv.size()), argv.data(), out, err), 1) << command;
      EXPECT_EQ(err.str(), "taluvo-cli: standard output could not be written\n") << command;
    }
  }
}

TEST(TaluvoCliRun, SeedIsReadAsTheOtherIntegers) {
  const std::string five = cli({"run", "--seed", "5", "--T", "20"}).out;
  EXPECT_EQ(cli({"run", "--seed", " 5 ", "--T", "20"}).out, five);
  EXPECT_EQ(cli({"run", "--seed", "+5", "--T", "20"}).out, five);
  // 4294967295 is 2³² − 1, the largest seed accepted; the refusals above include the next number
  // up.
  EXPECT_EQ(cli({"run", "--seed", "4294967295", "--T", "20"}).status, 0);
}

TEST(TaluvoCliRun, OverloadRunsWhenAllowedAndUsageErrorsAreRefused) {
  // The same λ = 2 is refused with status 2 in the table above when the flag is absent.
  EXPECT_EQ(cli({"run", "--seed", "2", "--lambda", "2", "--T", "20", "--allow-overload"}).status,
            0);
  EXPECT_EQ(cli({"run", "--service", "poisson"}).status, 2);
  EXPECT_EQ(cli({"run", "--no-such-option", "1"}).status, 2);
  EXPECT_EQ(cli({}).status, 2);
  const CliOutcome help = cli({"run", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--allow-overload"), std::string::npos);
}

}  // namespace

namespace {

TEST(TaluvoCliScenario, ScenarioGivesTheSettingsAndOptionsBesideItOverride) {
  ScratchDirectory dir;
  Scenario scenario;
  SettingsEntries& s = scenario.entries.settings;
  s.windowCount = "2";
  s.arrivalRate = "0.5";
  s.serviceRate = "0.4";
  s.endTime = "400";
  s.unbounded = false;
  s.capacity = "6";
  s.seedFromClock = false;
  s.seed = "99";
  // run takes no notice of this choice or of the trials: the option list it is compared with below
  // names neither, yet the outputs must match. Only batch uses them.
  scenario.entries.service = ServiceChoice::Constant;
  scenario.entries.trials = "2";
  // The batch run below names no --out, so its results land here, inside the scratch directory.
  scenario.entries.fileName = dir.file("scenario.txt");
  const std::string path = dir.file("s.json");
  ASSERT_FALSE(saveScenario(scenario, path));

  const std::vector<std::string> same = {"--s", "2",   "--lambda", "0.5", "--mu",   "0.4",
                                         "--T", "400", "--N",      "6",   "--seed", "99"};
  std::vector<std::string> run = {"run"};
  run.insert(run.end(), same.begin(), same.end());
  const CliOutcome byOptions = cli(run);
  const CliOutcome byScenario = cli({"run", "--scenario", path});
  ASSERT_EQ(byScenario.status, 0) << byScenario.err;
  EXPECT_EQ(byScenario.out, byOptions.out);
  // Index 4 is the value of --lambda, after "run", "--s", "2" and "--lambda". Reordering the list
  // above would make this change another setting.
  run[4] = "0.6";
  EXPECT_EQ(cli({"run", "--scenario=" + path, "--lambda", "0.6"}).out, cli(run).out);
  EXPECT_EQ(cli({"run", "--scenario", path, "--seed", "5"}).out,
            cli({"run", "--s", "2", "--lambda", "0.5", "--mu", "0.4", "--T", "400", "--N", "6",
                 "--seed", "5"})
                .out);
  // The theory of the steady state needs neither T nor the seed, so the options leave both out
  // although the file carries them.
  EXPECT_EQ(cli({"theory", "--scenario", path}).out,
            cli({"theory", "--s", "2", "--lambda", "0.5", "--mu", "0.4", "--N", "6"}).out);

  // A batch takes the experiment's own service model, trials and result file.
  ASSERT_EQ(cli({"batch", "--scenario", path, "--no-summary"}).status, 0);
  const CliOutcome byHand = cli({"batch", "--s",          "2",        "--lambda",
                                 "0.5",   "--mu",         "0.4",      "--T",
                                 "400",   "--N",          "6",        "--seed",
                                 "99",    "--service",    "constant", "--trials",
                                 "2",     "--no-summary", "--out",    dir.file("hand.txt")});
  ASSERT_EQ(byHand.status, 0) << byHand.err;
  // Both batches share the seed 99, so the files must agree byte for byte. A service model, trial
  // count or result file not taken from the scenario would show here.
  EXPECT_EQ(fileBytes(dir.file("scenario.txt")), fileBytes(dir.file("hand.txt")));

  // A bad file: its message, and nothing run.
  const CliOutcome missing = cli({"run", "--scenario", dir.file("none.json")});
  EXPECT_EQ(missing.status, kExitRefused);
  EXPECT_NE(missing.err.find("none.json"), std::string::npos);
  EXPECT_TRUE(missing.out.empty());
}

}  // namespace
