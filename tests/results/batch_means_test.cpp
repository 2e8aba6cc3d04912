// The batch-means interval of a run's L, Lq, W and Wq: hand-made batch totals with known batch
// means, the rule that refuses a run too short for one, and long seeded runs against the exact
// theory.

#include "results/batch_means.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/simulation_run.h"
#include "results/model_theory.h"
#include "results/run_report.h"
#include "support/parameters.h"

namespace {

// t_{0.975, 19} from the tables.
constexpr double kT19 = 2.093024054;

// Twenty batches of 10 time units. L alternates 1, 3; Lq stays 0; the batches alternately
// admit 1000 customers staying 1 each and 3000 staying 2 each; Wq grows by 0.1 a batch.
std::vector<RunTotals> handMadeBatches() {
  std::vector<RunTotals> ends;
  RunTotals t;
  for (int k = 1; k <= kBatchCount; ++k) {
    const bool odd = k % 2 == 1;
    const std::int64_t admitted = odd ? 1000 : 3000;
    t.clock = 10.0 * k;
    t.systemArea += 10.0 * (odd ? 1 : 3);
    t.admitted += admitted;
    t.arrivals = t.admitted;
    t.totalSojourn += static_cast<double>(admitted) * (odd ? 1 : 2);
    t.totalWait += static_cast<double>(admitted) * 0.1 * k;
    ends.push_back(t);
  }
  return ends;
}

TEST(BatchMeans, HalfWidthOfTheBatchMeansAroundTheRunsOwnValue) {
  const BatchMeans means = batchMeans(handMadeBatches());

  const BatchMeansResult& l = *means.of(TheoryQuantity::MeanInSystem);
  ASSERT_TRUE(l.interval) << l.absence;
  EXPECT_DOUBLE_EQ(l.interval->measured, 2.0);
  EXPECT_DOUBLE_EQ(*l.interval->batchMeans.standardDeviation, std::sqrt(20.0 / 19.0));
  EXPECT_NEAR(l.interval->halfWidth, kT19 * std::sqrt(20.0 / 19.0) / std::sqrt(20.0), 1e-8);
  EXPECT_EQ(l.interval->batchMeans.count, kBatchCount);

  // Nobody waited: a point, not a refusal.
  const BatchMeansResult& lq = *means.of(TheoryQuantity::MeanQueueLength);
  ASSERT_TRUE(lq.interval) << lq.absence;
  EXPECT_EQ(lq.interval->halfWidth, 0.0);

  // W is a ratio over all customers, 70000/40000, not the mean 1.5 of the batch means.
  const BatchMeansResult& w = *means.of(TheoryQuantity::MeanSojourn);
  ASSERT_TRUE(w.interval) << w.absence;
  EXPECT_DOUBLE_EQ(w.interval->measured, 1.75);
  EXPECT_DOUBLE_EQ(w.interval->batchMeans.mean, 1.5);
  EXPECT_NEAR(w.interval->halfWidth, kT19 * 0.5 * std::sqrt(20.0 / 19.0) / std::sqrt(20.0), 1e-8);

  // Batch means that only grow are not independent observations.
  const BatchMeansResult& wq = *means.of(TheoryQuantity::MeanWait);
  EXPECT_FALSE(wq.interval);
  EXPECT_EQ(wq.absence.rfind("batch means correlated", 0), 0u) << wq.absence;

  EXPECT_EQ(means.of(TheoryQuantity::EmptyProbability), nullptr);
}

TEST(BatchMeans, NoIntervalFromBatchesTooShortOrTooFew) {
  const struct {
    const char* name;
    std::function<void(std::vector<RunTotals>&)> change;
    std::string absence;
  } cases[] = {
      {"a batch of 999 customers",
       [](std::vector<RunTotals>& ends) {
         for (std::size_t k = 6; k < ends.size(); ++k) {
           ends[k].admitted -= 1;
         }
       },
       "a batch admitted 999 customers, fewer than 1000"},
      {"the first batch short",
       [](std::vector<RunTotals>& ends) {
         for (RunTotals& end : ends) {
           end.admitted -= 500;
         }
       },
       "a batch admitted 500 customers, fewer than 1000"},
      {"a run that stopped before T", [](std::vector<RunTotals>& ends) { ends.pop_back(); },
       "fewer than 20 batches"},
  };
  for (const auto& c : cases) {
    std::vector<RunTotals> ends = handMadeBatches();
    c.change(ends);
    const BatchMeans means = batchMeans(ends);
    for (const BatchMeansResult& result : means.results) {
      EXPECT_FALSE(result.interval) << c.name;
      EXPECT_EQ(result.absence, c.absence) << c.name;
    }
  }
  EXPECT_EQ(batchMeans({}).results[0].absence, "fewer than 20 batches");
}

TEST(BatchMeans, IntervalTextShowsTheDigitsTheHalfWidthAllows) {
  const struct {
    double measured;
    double halfWidth;
    const char* text;
  } cases[] = {
      {4.92196, 0.130634, "4.92 ± 0.13"},       {4.92196, 0.0996, "4.922 ± 0.100"},
      {123.456, 4.56, "123.5 ± 4.6"},           {12345.6, 456.7, "12346 ± 457"},
      {0.512345, 0.0000123, "0.5123 ± 0.0000"}, {0.0, 0.0, "0.0000 ± 0.0000"},
  };
  for (const auto& c : cases) {
    BatchMeansInterval interval;
    interval.measured = c.measured;
    interval.halfWidth = c.halfWidth;
    EXPECT_EQ(intervalText(interval), c.text) << c.measured << " " << c.halfWidth;
  }
}

TEST(BatchMeans, BatchesEndAtEqualSharesTheLastExactlyAtT) {
  const std::vector<double> times = batchEndTimes(0.3);
  ASSERT_EQ(times.size(), static_cast<std::size_t>(kBatchCount));
  EXPECT_DOUBLE_EQ(times[0], 0.015);
  EXPECT_DOUBLE_EQ(times[9], 0.15);
  EXPECT_EQ(times.back(), 0.3);
}

// A long run of a stable queue holds the exact theory in its intervals; one without a steady
// state, whose batch means drift upwards, gets none.
TEST(BatchMeans, LongSeededRunsAgainstTheExactTheory) {
  const RunParameters stable = Parameters().rates(0.5, 1).endTime(200000);
  UniformSource random(20261216);
  const RunReport report = makeRun(stable, random).value();
  const BatchMeans& means = *report.intervals;
  const ModelTheory& theory = *report.theory;
  for (const TheoryQuantity quantity : kBatchQuantities) {
    const BatchMeansResult& result = *means.of(quantity);
    ASSERT_TRUE(result.interval) << theoryKey(quantity) << ": " << result.absence;
    EXPECT_LE(std::abs(result.interval->measured - theory[quantity]->value),
              result.interval->halfWidth)
        << theoryKey(quantity);
  }
  // The time average of M/M/1's number in system varies as 2ρ(1 + ρ)/(μ(1 − ρ)⁴) over T: 24/T
  // here. Twenty batches estimate that spread within about a sixth.
  const double expectedHalfWidth = kT19 * std::sqrt(24.0 / stable.endTime);
  EXPECT_NEAR(means.of(TheoryQuantity::MeanInSystem)->interval->halfWidth / expectedHalfWidth, 1.0,
              0.35);

  const RunParameters overloaded = Parameters().rates(1.2, 1).endTime(100000);
  const RunReport growing = makeRun(overloaded, random).value();
  for (const BatchMeansResult& result : growing.intervals->results) {
    EXPECT_FALSE(result.interval);
    EXPECT_EQ(result.absence.rfind("batch means correlated", 0), 0u) << result.absence;
  }
}

}  // namespace
