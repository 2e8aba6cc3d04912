// Independent streams: a batch is the same bytes on any number of threads and in any number of
// shards put back together; any run can be redone alone; parts that do not make a whole batch
// are refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/uniform_source.h"
#include "support/cli_runner.h"
#include "support/files.h"

namespace {

// Several settings, a capacity so that the summary has a loss row, short runs of which some
// admit nobody (their notices must keep their places), and an overloaded setting.
const std::vector<std::string> kBatch = {
    "batch",   "--streams", "independent", "--seed", "4242",    "--trials",           "4",
    "--T",     "12",        "--N",         "6",      "--sweep", "lambda=0.1:1.3:0.4", "--sweep",
    "s=1:2:1", "--service", "constant"};

CliOutcome batch(std::vector<std::string> extra) {
  std::vector<std::string> args = kBatch;
  args.insert(args.end(), extra.begin(), extra.end());
  return cli(args);
}

TEST(IndependentStreams, GiveTheSameFilesAndNoticesOnAnyNumberOfThreads) {
  ScratchDirectory dir;
  const CliOutcome one = batch({"--jobs", "1", "--out", dir.file("1.txt")});
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_NE(one.err.find("来客数=0"), std::string::npos) << "the fixture should hold empty runs";
  for (const std::string jobs : {"2", "8"}) {
    const CliOutcome many = batch({"--jobs", jobs, "--out", dir.file(jobs + ".txt")});
    ASSERT_EQ(many.status, 0) << many.err;
    EXPECT_EQ(many.err, one.err) << jobs;
    EXPECT_EQ(fileBytes(dir.file(jobs + ".txt")), fileBytes(dir.file("1.txt"))) << jobs;
    EXPECT_EQ(fileBytes(dir.file(jobs + ".txt.summary.csv")),
              fileBytes(dir.file("1.txt.summary.csv")))
        << jobs;
  }
  // The classic stream is another stream: the same plan gives other numbers.
  std::vector<std::string> classic = kBatch;
  classic[2] = "classic";
  classic.insert(classic.end(), {"--out", dir.file("classic.txt")});
  ASSERT_EQ(cli(classic).status, 0);
  EXPECT_NE(fileBytes(dir.file("classic.txt")), fileBytes(dir.file("1.txt")));
}

TEST(IndependentStreams, ShardsMergedInAnyOrderEqualOneProcess) {
  ScratchDirectory dir;
  ASSERT_EQ(batch({"--out", dir.file("single.txt")}).status, 0);
  std::mt19937 shuffle(1);
  for (const int count : {1, 3, 7}) {
    std::vector<std::string> parts;
    for (int i = 0; i < count; ++i) {
      parts.push_back(dir.file(std::to_string(count) + "_" + std::to_string(i) + ".txt"));
      const CliOutcome o = batch(
          {"--shard", std::to_string(i) + "/" + std::to_string(count), "--out", parts.back()});
      ASSERT_EQ(o.status, 0) << o.err;
    }
    std::shuffle(parts.begin(), parts.end(), shuffle);
    const std::string merged = dir.file("merged" + std::to_string(count) + ".txt");
    std::vector<std::string> args = {"merge", "--out", merged};
    args.insert(args.end(), parts.begin(), parts.end());
    const CliOutcome o = cli(args);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(fileBytes(merged), fileBytes(dir.file("single.txt"))) << count << " shards";
    EXPECT_EQ(fileBytes(merged + ".summary.csv"), fileBytes(dir.file("single.txt.summary.csv")))
        << count << " shards";
  }
}

TEST(IndependentStreams, PartsThatDoNotMakeOneWholeBatchAreRefused) {
  ScratchDirectory dir;
  const auto part = [&](const std::string& shard, const std::string& name,
                        std::vector<std::string> extra = {}) {
    extra.insert(extra.end(), {"--shard", shard, "--out", dir.file(name)});
    EXPECT_EQ(batch(extra).status, 0);
    return dir.file(name);
  };
  const std::string a = part("0/3", "a.txt");
  const std::string b = part("1/3", "b.txt");
  const std::string c = part("2/3", "c.txt");
  const std::string otherSeed = part("2/3", "d.txt", {"--r", "2"});
  writeFileBytes(dir.file("cut.txt"), "");
  // A shard stopped before its end line.
  const std::string record = fileBytes(c + ".shard");
  const std::size_t endLine = record.rfind("\nend ");
  ASSERT_NE(endLine, std::string::npos);
  writeFileBytes(dir.file("cut.txt.shard"), record.substr(0, endLine + 1));
  const struct {
    std::vector<std::string> parts;
    std::string message;
  } refused[] = {
      {{a, c}, "shard 1/3 is missing\n"},
      {{a, b, b, c}, "shard 1/3 is given twice: " + b + " and " + b + "\n"},
      {{a, b, otherSeed},
       otherSeed + " and " + a +
           " are parts of different batches (plan, seed or shard count "
           "differ)\n"},
      {{a, b, dir.file("cut.txt")},
       dir.file("cut.txt.shard") + " is unfinished: its shard was stopped or did not end\n"},
      {{a, b, dir.file("none.txt")}, "cannot read " + dir.file("none.txt.shard") + "\n"},
  };
  for (const auto& r : refused) {
    std::vector<std::string> args = {"merge", "--out", dir.file("m.txt")};
    args.insert(args.end(), r.parts.begin(), r.parts.end());
    const CliOutcome o = cli(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, r.message);
    EXPECT_FALSE(std::filesystem::exists(dir.file("m.txt")));
  }
  const struct {
    std::vector<std::string> args;
    std::string message;
  } refusedShards[] = {
      {{"batch", "--seed", "1", "--shard", "0/2"},
       "--shard needs --streams independent: the classic stream runs through every run in "
       "turn, so no run can be made without all those before it\n"},
      {{"batch", "--streams", "independent", "--shard", "0/2"},
       "--shard needs --seed: every shard must draw from the same streams\n"},
      {{"batch", "--streams", "independent", "--seed", "1", "--shard", "2/2"},
       "--shard: '2/2' is not i/n with 0 <= i < n\n"},
  };
  for (const auto& r : refusedShards) {
    std::vector<std::string> args = r.args;
    args.insert(args.end(), {"--out", dir.file("x.txt")});
    const CliOutcome o = cli(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, r.message);
  }
}

// Any run can be redone alone from the seed and its index: run 0 is what `run` makes with the
// same seed.
TEST(IndependentStreams, ARunIsRedoneAloneFromItsSeedAndIndex) {
  ScratchDirectory dir;
  ASSERT_EQ(cli({"batch", "--streams", "independent", "--seed", "77", "--trials", "1", "--out",
                 dir.file("b.txt")})
                .status,
            0);
  const CliOutcome alone = cli({"run", "--streams", "independent", "--seed", "77"});
  ASSERT_EQ(alone.status, 0) << alone.err;
  const std::vector<std::string> lines = resultLines(dir.file("b.txt"));
  // The trial line holds the run's measured column; `run` prints it in its table.
  const std::vector<std::string> trial = items(lines.back());
  ASSERT_GT(trial.size(), 3u);
  for (std::size_t i = 1; i < trial.size(); ++i) {
    if (!trial[i].empty()) {
      EXPECT_NE(alone.out.find(trial[i]), std::string::npos) << trial[i];
    }
  }
}

TEST(IndependentStreams, AreFixedForEverBySeedAndRunIndex) {
  UniformSource a = UniformSource::independentStream(1, 5);
  UniformSource b = UniformSource::independentStream(1, 5);
  UniformSource other = UniformSource::independentStream(1, 6);
  double sum = 0.0;
  for (int i = 0; i < 100000; ++i) {
    const double u = a.uniform01();
    ASSERT_EQ(u, b.uniform01());
    ASSERT_GT(u, 0.0);
    ASSERT_LT(u, 1.0);
    sum += u;
  }
  EXPECT_NEAR(sum / 100000, 0.5, 0.005);
  EXPECT_NE(UniformSource::independentStream(1, 5).uniform01(), other.uniform01());
  // Saved plans are redone with these very numbers: the first draws of one stream, pinned.
  UniformSource pinned = UniformSource::independentStream(4242, 0);
  const double first = pinned.uniform01();
  const double second = pinned.uniform01();
  EXPECT_EQ(first, 0x1.770c5d97a85fep-1);
  EXPECT_EQ(second, 0x1.2429049670f3p-1);
}

}  // namespace
