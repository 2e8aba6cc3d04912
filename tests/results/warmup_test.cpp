// The warm-up the intervals leave out: MSER-5 on records with a known start-up, the cut of a
// record into equal batches after a given time, and runs whose intervals then cover the stretch
// after it.

#include "results/warmup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "results/batch_means.h"
#include "results/run_report.h"
#include "support/parameters.h"

namespace {

// Observations that alternate about 10 after `climb` observations rising from 0.
std::vector<double> climbThenSteady(std::size_t climb, std::size_t count) {
  std::vector<double> x;
  for (std::size_t i = 0; i < count; ++i) {
    const double steady = 10.0 + (i % 2 == 0 ? 0.5 : -0.5) * ((i / 2) % 3 == 0 ? 1 : 2);
    x.push_back(i < climb ? steady * static_cast<double>(i) / static_cast<double>(climb) : steady);
  }
  return x;
}

TEST(Mser5, DiscardsTheClimbAndNothingOfASteadyRecord) {
  const std::size_t climb = mser5Truncation(climbThenSteady(60, 400));
  EXPECT_EQ(climb % kMserBatchSize, 0u);
  EXPECT_GE(climb, 50u);
  EXPECT_LE(climb, 70u);
  EXPECT_EQ(mser5Truncation(climbThenSteady(0, 400)), 0u);
  // A record that climbs all the way keeps at least half of its batches.
  EXPECT_LE(mser5Truncation(climbThenSteady(400, 400)), 200u);
  EXPECT_EQ(mser5Truncation({1.0, 2.0, 3.0}), 0u);
}

TEST(Warmup, ReadsATimeOrAuto) {
  const struct {
    const char* text;
    std::optional<Warmup> warmup;
  } cases[] = {
      {"auto", Warmup{true, 0.0}}, {"0", Warmup{false, 0.0}}, {"250.5", Warmup{false, 250.5}},
      {"-1", std::nullopt},        {"", std::nullopt},        {"12x", std::nullopt},
      {"inf", std::nullopt},       {"nan", std::nullopt},     {"Auto", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readWarmup(c.text), c.warmup) << c.text;
  }
}

// A record of 400 stretches of T = 4000 with L = 1 throughout and 100 admitted per stretch.
std::vector<RunTotals> evenRecord() {
  std::vector<RunTotals> record;
  RunTotals t;
  for (const double clock : warmupCheckpoints(4000)) {
    t.clock = clock;
    t.systemArea = clock;
    t.admitted += 100;
    record.push_back(t);
  }
  return record;
}

TEST(Warmup, CutsTheRecordOnItsGridIntoEqualBatches) {
  const std::vector<RunTotals> record = evenRecord();
  const struct {
    double given;
    std::optional<double> time;  // on the grid of 10, rounded up to whole batches of the rest
  } cases[] = {
      {0.0, 0.0},       {10.0, 200.0},          {200.0, 200.0},      {201.0, 400.0},
      {3800.0, 3800.0}, {3801.0, std::nullopt}, {1e9, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<WarmupCut> cut = cutWarmup({false, c.given}, record, 4000, kBatchCount);
    ASSERT_EQ(cut.has_value(), c.time.has_value()) << c.given;
    if (!cut) {
      continue;
    }
    EXPECT_EQ(cut->time, *c.time) << c.given;
    ASSERT_EQ(cut->batchEnds.size(), static_cast<std::size_t>(kBatchCount));
    EXPECT_EQ(cut->start.clock, *c.time);
    EXPECT_EQ(cut->batchEnds.back().clock, 4000.0);
    const double batch = (4000.0 - *c.time) / kBatchCount;
    EXPECT_DOUBLE_EQ(cut->batchEnds.front().clock - cut->start.clock, batch) << c.given;
  }
  EXPECT_FALSE(cutWarmup({true, 0.0}, {record.begin(), record.end() - 1}, 4000, kBatchCount));
}

// A warm-up of nothing measures what no warm-up does; a long one measures the stretch after it,
// which a long run of a stable queue still finds the steady state in.
TEST(Warmup, IntervalsCoverTheStretchAfterIt) {
  const RunParameters p = startupModel(0.8, 200000);
  ReportContents plain;
  ReportContents none = plain;
  none.warmup = Warmup{false, 0.0};
  ReportContents half = plain;
  half.warmup = Warmup{false, 100000.0};
  ReportContents automatic = plain;
  automatic.warmup = Warmup{true, 0.0};

  const auto intervalsOf = [&p](const ReportContents& contents) {
    UniformSource random(20261217);
    return makeRun(p, random, {}, contents).value();
  };
  const RunReport whole = intervalsOf(plain);
  const RunReport nothing = intervalsOf(none);
  const RunReport secondHalf = intervalsOf(half);
  const RunReport chosen = intervalsOf(automatic);
  EXPECT_FALSE(whole.warmupTime);
  EXPECT_EQ(nothing.warmupTime, 0.0);
  EXPECT_EQ(secondHalf.warmupTime, 100000.0);
  ASSERT_TRUE(chosen.warmupTime);
  EXPECT_LE(*chosen.warmupTime, 100000.0);
  EXPECT_EQ(whole.table->rows, secondHalf.table->rows);  // the table is always the whole run's
  for (const TheoryQuantity q : kBatchQuantities) {
    const auto& a = whole.intervals->of(q)->interval;
    const auto& b = nothing.intervals->of(q)->interval;
    const auto& c = secondHalf.intervals->of(q)->interval;
    ASSERT_TRUE(a && b && c) << theoryKey(q);
    EXPECT_EQ(a->measured, b->measured) << theoryKey(q);
    EXPECT_EQ(a->halfWidth, b->halfWidth) << theoryKey(q);
    EXPECT_NE(a->measured, c->measured) << theoryKey(q);
    EXPECT_LE(std::abs(c->measured - (*whole.theory)[q]->value), 2 * c->halfWidth) << theoryKey(q);
  }
}

}  // namespace
