// taluvo-cli staff: the fewest windows that meet a target, against Erlang's C formula, its
// refusals, and the simulation that confirms it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/cli_runner.h"

namespace {

// Each output is one "s" line with the answer, then one line each for s − 1, s and s + 1, so the
// rows prove that s − 1 misses the target and s meets it.
TEST(TaluvoCliStaff, FindsTheFewestWindowsAndTheValuesAroundThem) {
  // λ = 10, μ = 1, 80 % served within 0.2: Erlang C gives 69.9 % at 12 and 84.3 % at 13.
  const CliOutcome level = cli({"staff", "--k", "1", "--lambda", "10", "--mu", "1",
                                "--service-level", "0.8", "--tau", "0.2"});
  ASSERT_EQ(level.status, 0) << level.err;
  // At 13 windows a customer waits with probability about 0.285, so 1 − 0.285·e^(−(13 − 10)·0.2)
  // gives 0.843. The mean wait target below needs one window more: 0.285/3 = 0.095 is over 0.05 at
  // 13, while 0.174/4 = 0.044 meets it at 14.
  EXPECT_EQ(
      level.out,
      "s\t13\n12\t0.6987660648\tclosed\n13\t0.8434402559\tclosed\n14\t0.9217574787\tclosed\n");
  // A mean wait, and a loss where the line has a capacity.
  EXPECT_EQ(
      outputLines(cli({"staff", "--k", "1", "--lambda", "10", "--mu", "1", "--wq", "0.05"}).out)[0],
      "s\t14");
  const auto loss =
      outputLines(cli({"staff", "--lambda", "10", "--mu", "1", "--N", "20", "--loss", "0.01"}).out);
  ASSERT_EQ(loss.size(), 4u);
  EXPECT_EQ(loss[0], "s\t13");
  // Row 2 is the answer's own row, and its last field names the method. Without --k the start-up
  // model's service applies, hence "exact" and not "closed".
  EXPECT_EQ(loss[2].substr(loss[2].rfind('\t') + 1), "exact");
  // Fewer windows than the offered load have no steady state.
  const auto edge =
      outputLines(cli({"staff", "--k", "1", "--lambda", "2.5", "--mu", "1", "--wq", "100"}).out);
  // The load is 2.5, so two windows would run at ρ = 1.25. Even a target as loose as 100 cannot go
  // below three, and the row for two gives a reason in place of a value.
  EXPECT_EQ(edge[0], "s\t3");
  EXPECT_EQ(edge[1].rfind("2\tnone\trho = ", 0), 0u) << edge[1];
}

TEST(TaluvoCliStaff, RefusesWhatIsNoTargetAndSaysWhenNoneIsWithinReach) {
  const std::vector<std::vector<std::string>> refused = {
      {},
      {"--wq", "1", "--loss", "0.1"},
      {"--service-level", "0.8"},
      {"--tau", "1"},
      {"--wq", "0"},
      {"--wq", "abc"},
      {"--loss", "1.5"},
      {"--loss", "0", "--N", "10"},
      {"--loss", "0.1"},
      {"--service-level", "1", "--tau", "1"},
      {"--service-level", "0.8", "--tau", "-1"},
      {"--s", "3", "--wq", "1"},
      {"--wq", "1", "--mu", "0"},
  };
  for (const auto& options : refused) {
    std::vector<std::string> args = {"staff"};
    args.insert(args.end(), options.begin(), options.end());
    const CliOutcome outcome = cli(args);
    EXPECT_EQ(outcome.status, 2) << testing::PrintToString(options);
    EXPECT_FALSE(outcome.err.empty());
    EXPECT_TRUE(outcome.out.empty());
  }
  // A load of 6000 needs more than 6000 windows for a steady state, so the search runs into its
  // limit of 5000. Status 4 keeps this apart from the refusals' 2.
  const CliOutcome beyond =
      cli({"staff", "--k", "1", "--lambda", "6000", "--mu", "1", "--wq", "1"});
  EXPECT_EQ(beyond.status, 4);
  EXPECT_EQ(beyond.err, "no number of windows up to 5000 meets the target\n");
}

TEST(TaluvoCliStaff, ConfirmsTheAnswerBySimulation) {
  const auto found =
      outputLines(cli({"staff", "--k", "1", "--lambda", "10", "--mu", "1", "--service-level", "0.8",
                       "--tau", "0.2", "--confirm", "6", "--T", "600", "--seed", "3"})
                      .out);
  ASSERT_EQ(found.size(), 7u);
  // Rows 0 to 3 are the usual answer and rows 4 to 6 confirm it for the same three window counts:
  // 8 + i gives 12, 13 and 14.
  for (int i = 4; i < 7; ++i) {
    std::istringstream fields(found[static_cast<std::size_t>(i)]);
    std::string word;
    std::string windows;
    double mean = 0.0;
    double halfWidth = 0.0;
    std::string verdict;
    // A field that fails to parse stops the reads after it, so verdict stays empty and the last
    // check catches a malformed row. Only the verdict's first word is read.
    fields >> word >> windows >> mean >> halfWidth >> verdict;
    EXPECT_EQ(word, "confirm");
    EXPECT_EQ(windows, std::to_string(8 + i));
    EXPECT_GT(halfWidth, 0.0);
    EXPECT_FALSE(verdict.empty());
  }
}

}  // namespace
