/*
 * The batch command is driven in two ways. Most tests call it in this process through cli, which
 * returns the exit status and both streams; the tests that send signals run it in a forked child
 * and read its messages from a file. Result and summary files are then compared with those of the
 * batch core, of another run, or with what was there before. The exit status is 0 for a batch that
 * ran, 2 for a refused request, and 130 or 143 after an interrupt.
 */
#include "cli/batch_command.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <string>
#include <vector>

#include "batch/batch_experiment.h"
#include "support/batch_recorders.h"
#include "support/cli_runner.h"
#include "support/files.h"

namespace {

using P = SweepParameter;

TEST(TaluvoCliBatch, WritesTheSameFileAsTheBatchItselfByteForByte) {
  ScratchDirectory dir;
  const std::string cliFile = dir.file("cli.txt");
  // Values are given both as --trials=3 and as separate words, so both spellings are covered.
  const CliOutcome o = cli({"batch",     "--seed",
                            "11",        "--trials=3",
                            "--T",       "200",
                            "--service", "uniform",
                            "--unit",    "times",
                            "--lambda",  "2.5",
                            "--min",     "1",
                            "--max",     "3",
                            "--N",       "15",
                            "--r",       "2",
                            "--sweep",   "s=1:2:1",
                            "--sweep",   "mu=0.3:0.5:0.1",
                            "--sweep",   "max=0.9:1.2:0.3",
                            "--out",     cliFile});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "");

  // The same request as above, entered by hand. The numbers stay texts, since the batch itself
  // converts them.
  BatchEntries e;
  e.settings.endTime = "200";
  e.settings.inputMode = InputMode::MeanTimes;
  e.settings.arrivalRate = "2.5";
  e.settings.minService = "1";
  e.settings.maxService = "3";
  e.settings.unbounded = false;
  e.settings.capacity = "15";
  e.settings.arrivalOrder = "2";
  e.sweep(P::WindowCount) = {true, "1", "2", "1"};
  e.sweep(P::ServiceRate) = {true, "0.3", "0.5", "0.1"};
  e.sweep(P::MaxRate) = {true, "0.9", "1.2", "0.3"};
  e.service = ServiceChoice::Uniform;
  e.trials = "3";
  e.fileName = dir.file("core.txt");
  // The same seed as on the command line: the files can match byte for byte only if both batches
  // draw the same random numbers.
  UniformSource random(11);
  ShownLog display;
  NoBatchProgress progress;
  ASSERT_EQ(runBatch(e, random, display, progress), BatchOutcome::Done);

  const std::string bytes = fileBytes(cliFile);
  EXPECT_EQ(bytes, fileBytes(e.fileName));
  // 2 × 3 × 2 settings, each a block of 6 + 3 lines.
  EXPECT_EQ(resultLines(cliFile).size(), 12u * 9u);
  // With times as the unit, the fixed --max of 3 is the longest time and becomes the lowest rate,
  // 1 / 3. The swept max is a rate already and is written as 0.9 unchanged.
  EXPECT_NE(bytes.find("Min=0.333333\tMax=0.9\t"), std::string::npos);
}

TEST(TaluvoCliBatch, StatusesAndMessages) {
  ScratchDirectory dir;
  const std::string out = dir.file("r.txt");
  const char* const kEmptyRun = "来客数=0です！！パラメータを変えてください。\n";
  // A step must be positive even where the range holds a single value, as in N=5:5:-1. Arrivals at
  // a rate of 0.001 over a time of 1 leave both trials without a customer: each prints its
  // message, and the batch still ends with status 0. A batch with no runs to make is refused with
  // status 2.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"--sweep", "lambda=0.1:0.8:0"}, 2, "0<Step(λ)にしてください！\n"},
      {{"--sweep", "N=5:5:-1"}, 2, "0<Step(N)にしてください！\n"},
      {{"--trials", "abc"}, 2, "'abc' は整数ではありません\n"},
      {{"--T", "100.5"}, 2, "'100.5' は整数ではありません\n"},
      {{"--seed", "x"}, 2, "'x' は整数ではありません\n"},
      {{"--sweep", "rho=1:2:1"},
       2,
       "--sweep: 'rho=1:2:1' is not NAME=FROM:TO:STEP with NAME one of r, lambda, k, mu, min, "
       "max, s, N\n"},
      {{"--sweep", "r=1:2"},
       2,
       "--sweep: 'r=1:2' is not NAME=FROM:TO:STEP with NAME one of r, lambda, k, mu, min, max, "
       "s, N\n"},
      {{"--seed", "1", "--lambda", "0.001", "--T", "1", "--trials", "2"},
       0,
       std::string(kEmptyRun) + kEmptyRun},
      {{"--trials", "0"}, 2, "実行する試行がありません\n"},
      {{"--sweep", "lambda=0.3:0.1:0.1"}, 2, "実行する試行がありません\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"batch", "--out", out};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliOutcome o = cli(args);
    EXPECT_EQ(o.status, c.status) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(o.err, c.err) << c.args[0] << " " << c.args[1];
  }
  const CliOutcome missing = cli({"batch", "--out", dir.file("no/such/dir.txt")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "結果ファイル「" + dir.file("no/such/dir.txt") + "」を作成できません\n");
}

// The summary goes beside the result file, where --summary says, or nowhere with --no-summary.
TEST(TaluvoCliBatch, SummaryFileOptions) {
  ScratchDirectory dir;
  const std::string out = dir.file("r.txt");
  const struct {
    std::vector<std::string> args;
    std::string written;  ///< the summary file expected; empty for none
  } cases[] = {
      {{}, out + ".summary.csv"},
      {{"--summary", dir.file("s.csv")}, dir.file("s.csv")},
      {{"--no-summary"}, ""},
  };
  for (const auto& c : cases) {
    // The cases share one result path, so a summary left by the case before would look like one
    // written by this case.
    std::filesystem::remove(out + ".summary.csv");
    std::vector<std::string> args = {"batch", "--seed", "1", "--T", "50", "--out", out};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliOutcome o = cli(args);
    ASSERT_EQ(o.status, 0) << o.err;
    // The default summary must be there exactly when it is expected: naming another file moves the
    // summary and does not add a second one.
    EXPECT_EQ(std::filesystem::exists(out + ".summary.csv"), c.written == out + ".summary.csv");
    if (!c.written.empty()) {
      // rfind with position 0 can match only at the start, so this tests for the header as a
      // prefix.
      EXPECT_EQ(fileBytes(c.written).rfind("r,lambda,k,mu,", 0), 0u) << c.written;
    }
  }
  // Naming a summary file and asking for none contradict each other, and the command refuses to
  // choose.
  const CliOutcome both = cli({"batch", "--out", out, "--no-summary", "--summary", "x.csv"});
  EXPECT_EQ(both.status, 2);
  EXPECT_NE(both.err.find("excludes"), std::string::npos) << both.err;
}

// A warm-up changes the summary alone: the result file is the whole runs' either way, and the
// summary's means, now of the stretch after the warm-up, are no longer judged against a run
// from empty.
TEST(TaluvoCliBatch, AWarmupLeavesTheStartOutOfTheSummaryOnly) {
  ScratchDirectory dir;
  // Runs one batch with the common seed and length plus the extra options, and returns the result
  // file and its summary. With the seed fixed, any difference between two calls comes from the
  // options.
  const auto batch = [&dir](const std::string& name, std::vector<std::string> extra) {
    std::vector<std::string> args = {"batch",    "--seed", "5",     "--T",         "2000",
                                     "--trials", "4",      "--out", dir.file(name)};
    args.insert(args.end(), extra.begin(), extra.end());
    const CliOutcome o = cli(args);
    EXPECT_EQ(o.status, 0) << o.err;
    return std::pair{fileBytes(dir.file(name)), fileBytes(dir.file(name) + ".summary.csv")};
  };
  const auto [wholeFile, wholeSummary] = batch("whole.txt", {});
  const auto [givenFile, givenSummary] = batch("given.txt", {"--warmup", "500"});
  const auto [autoFile, autoSummary] = batch("auto.txt", {"--warmup", "auto"});
  EXPECT_EQ(givenFile, wholeFile);
  EXPECT_EQ(autoFile, wholeFile);
  const auto rowOf = [](const std::string& summary, const std::string& key) {
    // A row is found by its quantity and the 4 that follows it, the number of trials asked for. If
    // there is no such row, substr throws and the test fails here.
    const std::size_t at = summary.find("," + key + ",4,");
    return summary.substr(at, summary.find('\n', at) - at);
  };
  EXPECT_NE(rowOf(givenSummary, "L"), rowOf(wholeSummary, "L"));
  // theory_T and verdict_T: filled for whole runs, empty after a warm-up.
  EXPECT_NE(rowOf(wholeSummary, "L").substr(rowOf(wholeSummary, "L").size() - 2), ",,");
  // The row is cut before its line end, so ending in two commas means that its last two fields are
  // empty.
  EXPECT_EQ(rowOf(givenSummary, "L").substr(rowOf(givenSummary, "L").size() - 2), ",,");
  // The longest waits are the whole run's all the same.
  EXPECT_EQ(rowOf(givenSummary, "maxW"), rowOf(wholeSummary, "maxW"));

  const CliOutcome sharded = cli({"batch", "--seed", "1", "--streams", "independent", "--shard",
                                  "0/2", "--warmup", "auto", "--out", dir.file("s.txt")});
  // The combination is refused before any run, even for a warm-up of auto.
  EXPECT_EQ(sharded.status, 2);
  EXPECT_EQ(sharded.err.rfind("--shard takes no --warmup", 0), 0u) << sharded.err;
  // A warm-up that is neither a number nor auto is refused.
  EXPECT_EQ(cli({"batch", "--warmup", "later", "--out", dir.file("x.txt")}).status, 2);
}

TEST(TaluvoCliBatch, ProgressBarCountsTheRunsOnStandardError) {
  ScratchDirectory dir;
  // N takes the values 0 and 10, so 2 × 4 = 8 runs are planned. A capacity of 0 cannot be run,
  // which leaves four.
  const CliOutcome o = cli({"batch", "--seed", "1", "--T", "50", "--trials", "4", "--sweep",
                            "N=0:10:10", "--progress", "--out", dir.file("r.txt")});
  ASSERT_EQ(o.status, 0) << o.err;
  // N = 0 is skipped: the bar ends short of the plan.
  EXPECT_NE(o.err.find("] 0/8 runs"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("] 4/8 runs"), std::string::npos) << o.err;
  EXPECT_EQ(o.err.find("5/8"), std::string::npos) << o.err;
  // The bar ends its line, so that whatever is printed next starts on a new one.
  EXPECT_EQ(o.err.back(), '\n');
  // Without --progress a successful batch writes nothing to the error stream.
  EXPECT_EQ(cli({"batch", "--seed", "1", "--T", "50", "--out", dir.file("r.txt")}).err, "");
}

// Refusals of what was asked leave the files of an earlier batch as they were.
TEST(TaluvoCliBatch, RefusalsLeaveTheOldFilesAsTheyWere) {
  ScratchDirectory dir;
  const std::string out = dir.file("r.txt");
  writeFileBytes(out, "old result");
  writeFileBytes(out + ".summary.csv", "old summary");
  // The refusals cover thread counts outside 1 to 1024, more shards than the ten runs of a
  // start-up batch, and two outputs that would share one path. The last case shows that a shard's
  // record goes to the result path with .shard added.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--jobs", "0"}, "--jobs must be at least 1\n"},
      {{"--jobs", "-3"}, "--jobs must be at least 1\n"},
      {{"--jobs", "2147483647"},
       "--jobs must be at most 1024: more threads than that only wait for one another\n"},
      {{"--summary", out},
       "結果ファイル「" + out + "」と集計ファイル「" + out + "」が同じファイルです\n"},
      {{"--streams", "independent", "--seed", "1", "--shard", "0/9223372036854775807"},
       "--shard 0/9223372036854775807: the batch has only 10 runs, so it has at most 10 "
       "shards\n"},
      {{"--streams", "independent", "--seed", "1", "--shard", "0/2", "--summary", out + ".shard"},
       "集計ファイル「" + out + ".shard」と記録ファイル「" + out + ".shard」が同じファイルです\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"batch", "--out", out};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliOutcome o = cli(args);
    EXPECT_EQ(o.status, 2) << c.args[1];
    EXPECT_EQ(o.err, c.err) << c.args[1];
    // Checked after every case: a refusal that came only after a file had been opened and emptied
    // would show here.
    EXPECT_EQ(fileBytes(out), "old result") << c.args[1];
    EXPECT_EQ(fileBytes(out + ".summary.csv"), "old summary") << c.args[1];
  }
}

// A batch run by the command line in a child process, its error stream into a file.
pid_t startBatch(const std::vector<std::string>& options, const std::string& errFile) {
  // In the child this never returns, as it leaves through _exit with the command's status. The
  // parent gets the process id, or -1 if the fork failed, and has to check it and wait for the
  // child.
  const pid_t child = ::fork();
  if (child == 0) {
    std::ofstream err(errFile);
    std::ostringstream ignored;
    std::vector<std::string> args = {"taluvo-cli", "batch"};
    args.insert(args.end(), options.begin(), options.end());
    // The pointers refer to the strings in args, so args must not change once this list is being
    // filled.
    std::vector<const char*> argv;
    for (const auto& a : args) {
      argv.push_back(a.c_str());
    }
    const int status = taluvoCliMain(static_cast<int>(argv.size()), argv.data(), ignored, err);
    // _exit runs no destructors, so text still in the stream's buffer would be lost without this.
    err.flush();
    ::_exit(status);
  }
  return child;
}

// The largest file in the folder whose name starts with `prefix`.
std::uintmax_t largestStartingWith(const std::string& folder, const std::string& prefix) {
  // Stays 0 while no file matches, so a caller can poll before the file exists.
  std::uintmax_t bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) {
      bytes = std::max(bytes, entry.file_size());
    }
  }
  return bytes;
}

std::vector<std::string> fileNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no particular order; sorting makes the comparison with a fixed list
  // possible.
  std::sort(names.begin(), names.end());
  return names;
}

// Ctrl-C during a batch: the runs done so far stay in the file, on whole lines, and the batch
// says how far it got and ends with status 130 (143 for SIGTERM). A second signal, as
// `timeout -s INT` sends, loses nothing more and leaves no temporary file.
TEST(TaluvoCliBatch, AnInterruptedBatchKeepsItsWholeLinesAndSaysSo) {
  const struct {
    int signal;
    int count;
  } cases[] = {{SIGINT, 1}, {SIGTERM, 1}, {SIGINT, 2}, {SIGTERM, 2}};
  for (const auto& c : cases) {
    ScratchDirectory dir;
    const std::string out = dir.file("r.txt");
    const std::string errFile = dir.file("err.txt");
    // A million trials keep the batch busy long enough for the signal to arrive in the middle of
    // it.
    const pid_t child = startBatch({"--seed", "1", "--trials", "1000000", "--out", out}, errFile);
    ASSERT_GE(child, 0);
    // Wait until the batch has runs behind it in its temporary file beside the target, then
    // interrupt it.
    const std::string folder = std::filesystem::path(out).parent_path().string();
    // The dot at the end of the prefix leaves out r.txt itself and matches only names that
    // continue it. The wait is given up after 1000 rounds of 10 ms, about ten seconds, plus the
    // time the checks take.
    for (int i = 0; i < 1000 && largestStartingWith(folder, "r.txt.") < 70000; ++i) {
      ::usleep(10000);
    }
    for (int i = 0; i < c.count; ++i) {
      ::kill(child, c.signal);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must end by itself with a status; being killed by the signal would mean that it
    // never got to place its file.
    ASSERT_TRUE(WIFEXITED(status)) << c.signal << " × " << c.count;
    // 128 plus the signal's number: 2 for SIGINT, 15 for SIGTERM.
    EXPECT_EQ(WEXITSTATUS(status), c.signal == SIGINT ? 130 : 143);
    const std::string message = fileBytes(errFile);
    EXPECT_EQ(message.rfind("interrupted after ", 0), 0u) << message;
    EXPECT_NE(message.find(" of 1000000 runs\n"), std::string::npos) << message;
    const std::vector<std::string> lines = resultLines(out);
    ASSERT_GT(lines.size(), 6u);
    // A block has six lines before its trials: two empty ones, the parameters, the headings, the
    // theory and one more empty one.
    const std::size_t trials = lines.size() - 6;
    // The label of the last line must equal the number of trial lines, so none is missing or cut
    // off, and the message must report the same number.
    EXPECT_EQ(items(lines.back()).front(), "試行 " + std::to_string(trials));
    EXPECT_NE(message.find("after " + std::to_string(trials) + " of"), std::string::npos)
        << message;
    // The full listing shows that the temporary file is gone and that the shortened batch still
    // wrote its summary.
    EXPECT_EQ(fileNames(folder),
              (std::vector<std::string>{"err.txt", "r.txt", "r.txt.summary.csv"}));
  }
}

// A run that would take days sees the stop inside it: the batch ends at once, and as it made
// no run, the files of the batch before stay as they were.
TEST(TaluvoCliBatch, AStopReachesARunInHand) {
  // Run once with a single job and once with two, since the stop has to reach the runs in hand in
  // both arrangements.
  for (const std::string jobs : {"1", "2"}) {
    ScratchDirectory dir;
    const std::string out = dir.file("r.txt");
    writeFileBytes(out, "old result");
    const pid_t child = startBatch({"--seed", "1", "--trials", "2", "--T", "2000000000",
                                    "--streams", "independent", "--jobs", jobs, "--out", out},
                                   dir.file("err.txt"));
    ASSERT_GE(child, 0);
    ::usleep(300000);
    ::kill(child, SIGINT);
    int status = 0;
    pid_t ended = 0;
    // Far more than the stop takes; only a stop that never arrives runs into it.
    for (int i = 0; i < 3000 && ended == 0; ++i) {
      // WNOHANG returns 0 while the child is still running, which keeps the loop polling; the
      // process id ends it.
      ended = ::waitpid(child, &status, WNOHANG);
      ::usleep(10000);
    }
    // After about 30 seconds the child is killed and waited for, so that a failed test leaves no
    // endless batch behind.
    if (ended == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      FAIL() << "the stop did not reach the run in hand";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_EQ(fileBytes(dir.file("err.txt")), "interrupted after 0 of 2 runs\n");
    EXPECT_EQ(fileBytes(out), "old result");
    // An empty name gives the scratch folder itself. With no run made there is neither a summary
    // nor a temporary file in it.
    EXPECT_EQ(fileNames(dir.file("")), (std::vector<std::string>{"err.txt", "r.txt"}));
  }
}

TEST(ApplySweepOption, TicksTheNamedBoxAndFillsItsFields) {
  BatchEntries e;
  // The three texts are stored as written, sign and exponent included. They are not converted or
  // checked here, so a range that runs downwards is accepted too.
  EXPECT_TRUE(applySweepOption("lambda=0.2:-1e-3:+.5", e));
  EXPECT_TRUE(e.sweep(P::ArrivalRate).swept);
  EXPECT_EQ(e.sweep(P::ArrivalRate).from, "0.2");
  EXPECT_EQ(e.sweep(P::ArrivalRate).to, "-1e-3");
  EXPECT_EQ(e.sweep(P::ArrivalRate).step, "+.5");
  EXPECT_FALSE(e.sweep(P::ServiceRate).swept);
  // Refused are a missing range, too few or too many parts, a name in the wrong case and an empty
  // name.
  for (const char* bad : {"lambda", "lambda=1:2", "lambda=1:2:3:4", "Lambda=1:2:3", "=1:2:3"}) {
    EXPECT_FALSE(applySweepOption(bad, e)) << bad;
  }
}

}  // namespace
