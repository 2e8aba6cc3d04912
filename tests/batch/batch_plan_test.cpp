/*
 * Checks how the texts of a batch form become a typed plan and how that plan is walked. Tests take
 * default entries, change a few of them and convert them with readBatchPlan. They then look at the
 * plan's fixed values, its planned run count, or the settings that walk hands to a callback, in
 * order. Texts that must not convert go to readBatchPlan directly, because planOf unwraps the
 * result. The last tests ask the single settings which service model they have and whether they
 * can run.
 */
#include "batch/batch_plan.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "support/problems.h"

namespace {

using P = SweepParameter;

// The plan of entries that all convert.
BatchPlan planOf(const BatchEntries& entries) {
  return readBatchPlan(entries).value();
}

// Every call starts from fresh default entries, so a case differs from the form's starting values
// only by its own change, which need not concern a sweep.
BatchEntries swept(const std::function<void(BatchEntries&)>& change) {
  BatchEntries e;
  change(e);
  return e;
}

TEST(ReadBatchPlan, FixedValuesAtStartUp) {
  auto x = planOf(BatchEntries{});
  EXPECT_EQ(x.trialCount, 10);
  EXPECT_EQ(x.fileName, "Taluvo_data.txt");
  EXPECT_EQ(x.fixed.service, ServiceChoice::Erlang);
  EXPECT_EQ(x.fixed.arrivalOrder, 1);
  EXPECT_EQ(x.fixed.arrivalRate, 0.8);
  EXPECT_EQ(x.fixed.serviceOrder, 2);
  EXPECT_EQ(x.fixed.serviceRate, 0.25);
  EXPECT_EQ(x.fixed.minRate, 0.15);
  EXPECT_EQ(x.fixed.maxRate, 0.35);
  EXPECT_EQ(x.fixed.windowCount, 4);
  EXPECT_EQ(x.fixed.capacity, -1);
  EXPECT_EQ(x.fixed.endTime, 1000.0);
  // With nothing swept there is one setting, run for its 10 trials.
  EXPECT_EQ(x.plannedRunCount, 10);
  EXPECT_FALSE(x.sweeps.arrivalRate.swept);
}

TEST(ReadBatchPlan, OnlyFixedValuesFollowTheUnitMode) {
  BatchEntries e;
  e.settings.inputMode = InputMode::MeanTimes;
  e.settings.arrivalRate = "1.25";
  e.settings.serviceRate = "4";
  e.settings.minService = "2";  // the shorter time: the larger rate
  e.settings.maxService = "5";
  e.sweep(P::ServiceRate).swept = true;  // sweep fields are rates whatever the mode
  auto x = planOf(e);
  // A mean time of 1.25 becomes the rate 1 / 1.25 = 0.8.
  EXPECT_EQ(x.fixed.arrivalRate, 0.8);
  // The bounds change places: 1 / 5 from maxService is the smaller rate, 1 / 2 from minService the
  // larger.
  EXPECT_EQ(x.fixed.minRate, 0.2);
  EXPECT_EQ(x.fixed.maxRate, 0.5);
  EXPECT_EQ(x.sweeps.serviceRate.from, 0.1f);
  // The tolerance is added in double and the sum narrowed to float once. The comparison is exact,
  // so the expected value has to be formed in the same order.
  EXPECT_EQ(x.sweeps.serviceRate.to, static_cast<float>(0.8 + kSweepTolerance));
  EXPECT_EQ(x.sweeps.serviceRate.step, 0.1f);
}

TEST(ReadBatchPlan, FileNameAndCapacity) {
  EXPECT_EQ(planOf(swept([](auto& e) { e.fileName = "  "; })).fileName, "  ");
  EXPECT_EQ(planOf(swept([](auto& e) { e.fileName = "out/r.txt"; })).fileName, "out/r.txt");
  // Clearing the box brings the capacity entry's own starting value, 20, into force; while it is
  // set the plan holds -1.
  EXPECT_EQ(planOf(swept([](auto& e) { e.settings.unbounded = false; })).fixed.capacity, 20);

  // The N sweep overrides the unbounded box.
  auto x = planOf(swept([](auto& e) { e.sweep(P::Capacity).swept = true; }));
  std::vector<int> capacities;
  x.walk([&](const BatchSetting& setting) { capacities.push_back(setting.capacity); });
  EXPECT_EQ(capacities, (std::vector<int>{10, 20, 30, 40, 50}));
}

TEST(ReadBatchPlan, TheFirstTextThatDoesNotConvertIsTheProblem) {
  const struct {
    const char* name;
    std::function<void(BatchEntries&)> change;
    const char* message;
  } cases[] = {
      {"trials", [](auto& e) { e.trials = "ten"; }, "'ten' は整数ではありません"},
      {"T is a whole number", [](auto& e) { e.settings.endTime = "1000.5"; },
       "'1000.5' は整数ではありません"},
      {"sweep field",
       [](auto& e) {
         // The members are the swept flag, From, To and Step, so the bad text here is To.
         e.sweep(P::ServiceOrder) = {true, "1", "x", "1"};
       },
       "'x' は整数ではありません"},
      {"real sweep field",
       [](auto& e) {
         e.sweep(P::ServiceRate) = {true, "0.1", "0.8", "1/10"};
       },
       "'1/10' は浮動小数点数ではありません"},
      {"fixed mean time of 0",
       [](auto& e) { e.settings.inputMode = InputMode::MeanTimes, e.settings.arrivalRate = "0"; },
       "0 による浮動小数点数除算"},
  };
  for (const auto& c : cases) {
    // The whole Problem is compared, kind and third member included. A mean time of 0 counts as a
    // text that does not convert, since its rate would be 1 / 0.
    EXPECT_EQ(problemOf(readBatchPlan(swept(c.change))),
              (Problem{Problem::Kind::Unconvertible, c.message, {}}))
        << c.name;
  }
}

TEST(PlannedRunCount, CountsTheRunsOfEveryRangeWithoutOverflow) {
  // Only the flags are set, so the planned count is the product of the form's own ranges: 800,000
  // settings times 10 trials.
  const auto all = [](BatchEntries& e) {
    for (SweepEntries& sweep : e.sweeps) {
      sweep.swept = true;
    }
  };
  const std::int64_t kSaturated = std::numeric_limits<std::int64_t>::max();
  const struct {
    const char* name;
    std::function<void(BatchEntries&)> change;
    std::int64_t planned;
  } cases[] = {
      {"every sweep at the form's values", all, 8'000'000},
      {"nothing swept", [](auto&) {}, 10},
      {"0.10 to 0.80 step 0.10",
       [](auto& e) { e.sweep(P::ArrivalRate).swept = true, e.trials = "1"; }, 8},
      {"0.01 to 1.00 step 0.01",
       [](auto& e) {
         // 100 values times the 10 default trials.
         e.sweep(P::ServiceRate) = {true, "0.01", "1.00", "0.01"};
       },
       1000},
      {"3 to 2 step 2 makes no pass",
       [](auto& e) {
         e.sweep(P::ArrivalOrder) = {true, "3", "2", "2"};
       },
       0},
      {"5 to 1 step 2 makes no pass",
       [](auto& e) {
         e.sweep(P::WindowCount) = {true, "5", "1", "2"};
       },
       0},
      {"5 to 1 step -2 makes no pass",
       [](auto& e) {
         // A negative step does not make a range count downwards.
         e.sweep(P::WindowCount) = {true, "5", "1", "-2"};
       },
       0},
      {"no trials", [](auto& e) { e.trials = "0", e.sweep(P::ArrivalRate).swept = true; }, 0},
      {"negative trials", [](auto& e) { e.trials = "-3"; }, 0},
      {"a span beyond 32 bits",
       [](auto& e) {
         // 2147483647 + 2147483648 + 1 = 4,294,967,296 values, so neither the span nor the count
         // fits in 32 bits.
         e.sweep(P::Capacity) = {true, "-2147483648", "2147483647", "1"}, e.trials = "1";
       },
       4'294'967'296},
      {"beyond 64 bits",
       [](auto& e) {
         // Each range has 65536 values, and four of them nested make 2^64 settings. That wraps to
         // 0 in 64-bit arithmetic, hence the saturated count.
         for (SweepEntries* s : {&e.sweep(P::ArrivalOrder), &e.sweep(P::ServiceOrder),
                                 &e.sweep(P::WindowCount), &e.sweep(P::Capacity)}) {
           *s = {true, "-2147483648", "2147483647", "65536"};
         }
       },
       kSaturated},
  };
  for (const auto& c : cases) {
    auto x = planOf(swept(c.change));
    EXPECT_EQ(x.plannedRunCount, c.planned) << c.name;
    // The progress maximum is capped at INT_MAX: 4,294,967,296 planned runs show as 2,147,483,647.
    // No lower cap is needed, since negative trials already plan 0 runs.
    const std::int64_t shown = std::min<std::int64_t>(c.planned, INT_MAX);
    EXPECT_EQ(x.progressMaximum(), shown) << c.name;
  }
}

// The values each setting receives, in order, for the parameters of interest.
using Setting = std::tuple<int, double, int, int>;  // r, λ, s, N

std::vector<Setting> walked(const BatchEntries& entries) {
  std::vector<Setting> settings;
  planOf(entries).walk([&](const BatchSetting& c) {
    settings.emplace_back(c.arrivalOrder, c.arrivalRate, c.windowCount, c.capacity);
  });
  return settings;
}

TEST(Walk, NestsTheLoopsOutermostFirstAndLeavesUnsweptValuesAlone) {
  const auto settings = walked(swept([](auto& e) {
    // Gives r = 1 and 3; the next value, 5, lies beyond 4.
    e.sweep(P::ArrivalOrder) = {true, "1", "4", "2"};
    e.sweep(P::ArrivalRate) = {true, "0.5", "0.6", "0.1"};
    e.sweep(P::WindowCount) = {true, "2", "3", "1"};
  }));
  const double a = 0.5f;
  // A float sum widened to double, as the sweep accumulates it. The literal 0.6 is a different
  // double and would fail the exact comparison.
  const double b = 0.5f + 0.1f;
  const std::vector<Setting> expected = {
      {1, a, 2, -1}, {1, a, 3, -1}, {1, b, 2, -1}, {1, b, 3, -1},
      {3, a, 2, -1}, {3, a, 3, -1}, {3, b, 2, -1}, {3, b, 3, -1},
  };
  EXPECT_EQ(settings, expected);
}

TEST(Walk, RealValuesAreSinglePrecisionAndReachTheirLastValueThroughTheTolerance) {
  const struct {
    SweepEntries lambda;
    std::size_t count;
    double first;  // 0.10 runs as 0.100000001490116…
    double last;
  } cases[] = {
      {{true, "0.10", "0.80", "0.10"}, 8, 0.1f, 0.8000001},
      {{true, "0.01", "1.00", "0.01"}, 100, 0.01f, 0.9999993},
  };
  for (const auto& c : cases) {
    const auto settings = walked(swept([&](auto& e) { e.sweep(P::ArrivalRate) = c.lambda; }));
    // Fatal, because front() and back() below need at least one setting.
    ASSERT_EQ(settings.size(), c.count) << c.lambda.to;
    EXPECT_EQ(std::get<1>(settings.front()), c.first) << c.lambda.to;
    EXPECT_NEAR(std::get<1>(settings.back()), c.last, 1e-7) << c.lambda.to;
  }

  // Without the tolerance the accumulated 0.8000001 lies beyond To.
  auto x = planOf(swept([](auto& e) { e.sweep(P::ArrivalRate).swept = true; }));
  // Replaces the limit after reading, which removes the tolerance readBatchPlan added; the passes
  // 0.1 to 0.7 remain.
  x.sweeps.arrivalRate.to = 0.8f;
  int passes = 0;
  x.walk([&](const BatchSetting&) { ++passes; });
  EXPECT_EQ(passes, 7);
}

TEST(Walk, IntegerRangesThatEndBelowTheirStartMakeNoPass) {
  EXPECT_TRUE(walked(swept([](auto& e) {
                e.sweep(P::ArrivalOrder) = {true, "3", "2", "2"};
              })).empty());
  EXPECT_TRUE(walked(swept([](auto& e) { e.sweep(P::Capacity) = {true, "5", "1", "2"}; })).empty());
  // 1, 3, 5, 7 and 9: To itself need not be hit.
  EXPECT_EQ(walked(swept([](auto& e) {
              e.sweep(P::ArrivalOrder) = {true, "1", "10", "2"};
            })).size(),
            5u);
}

TEST(Walk, EachSettingDerivesItsOwnServiceModelAndCheck) {
  BatchEntries e;
  e.sweep(P::ServiceOrder) = {true, "1", "5", "2"};
  e.sweep(P::Capacity) = {true, "-2", "1", "1"};
  auto x = planOf(e);
  std::vector<std::tuple<int, int, ServiceModel, bool>> seen;
  x.walk([&](const BatchSetting& c) {
    seen.emplace_back(c.serviceOrder, c.capacity, c.serviceModel(), c.runnable());
  });
  using M = ServiceModel;
  // k = 1 turns the Erlang choice into the exponential model. N runs when it is -1 (unbounded) or
  // positive, and N = 1 passes even beside the 4 windows of the default entries.
  const std::vector<std::tuple<int, int, ServiceModel, bool>> expected = {
      {1, -2, M::Exponential, false}, {1, -1, M::Exponential, true}, {1, 0, M::Exponential, false},
      {1, 1, M::Exponential, true},   {3, -2, M::Erlang, false},     {3, -1, M::Erlang, true},
      {3, 0, M::Erlang, false},       {3, 1, M::Erlang, true},       {5, -2, M::Erlang, false},
      {5, -1, M::Erlang, true},       {5, 0, M::Erlang, false},      {5, 1, M::Erlang, true},
  };
  EXPECT_EQ(seen, expected);
}

TEST(BatchSetting, EachConditionMakesTheSettingUnrunnable) {
  const struct {
    const char* name;
    std::function<void(BatchSetting&)> change;
  } cases[] = {
      {"k", [](BatchSetting& t) { t.serviceOrder = 0; }},
      {"r", [](BatchSetting& t) { t.arrivalOrder = 0; }},
      {"s", [](BatchSetting& t) { t.windowCount = 0; }},
      {"N = 0", [](BatchSetting& t) { t.capacity = 0; }},
      {"N below -1", [](BatchSetting& t) { t.capacity = -5; }},
      {"Min = Max, whatever the model", [](BatchSetting& t) { t.minRate = t.maxRate; }},
      {"T", [](BatchSetting& t) { t.endTime = 0; }},
  };
  for (const auto& c : cases) {
    BatchSetting setting = planOf(BatchEntries{}).fixed;
    // Proves the untouched setting runs, so a refusal below can come only from the case's one
    // change.
    ASSERT_TRUE(setting.runnable());
    c.change(setting);
    EXPECT_FALSE(setting.runnable()) << c.name;
  }
}

}  // namespace
