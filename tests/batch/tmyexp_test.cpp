/*
 * Tmyexp turns the texts of a BatchEntries into numbers and then steps through the settings they
 * describe. ReadSettings has to come first: it fills the fixed values, the sweep ranges and the
 * planned run count, or throws EntryError. Walk then writes each setting into the same members and
 * calls back without arguments, so the callback reads the object itself. SettingModel and
 * SettingIsRunnable likewise judge whatever values the members hold at that moment.
 */
#include "batch/tmyexp.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/text_conversion.h"

namespace {

// Starts from fresh start-up entries each time, so one case's change cannot leak into the next.
BatchEntries Swept(std::function<void(BatchEntries&)> change) {
  BatchEntries e;
  change(e);
  return e;
}

// An EntryError from ReadSettings passes through to the caller; the unique_ptr frees the half-read
// object on the way.
std::unique_ptr<Tmyexp> Read(const BatchEntries& entries) {
  auto experiment = std::make_unique<Tmyexp>();
  experiment->ReadSettings(entries);
  return experiment;
}

TEST(ReadSettings, FixedValuesAtStartUp) {
  const auto x = Read(BatchEntries{});
  EXPECT_EQ(x->trialCount, 10);
  EXPECT_EQ(x->fileName, "Taluvo_data.txt");
  EXPECT_EQ(x->serviceModel, ServiceModel::Erlang);
  EXPECT_EQ(x->arrivalOrder, 1);
  EXPECT_EQ(x->arrivalRate, 0.8);
  EXPECT_EQ(x->serviceOrder, 2);
  EXPECT_EQ(x->serviceRate, 0.25);
  EXPECT_EQ(x->minRate, 0.15);
  EXPECT_EQ(x->maxRate, 0.35);
  EXPECT_EQ(x->windowCount, 4);
  EXPECT_EQ(x->capacity, -1);
  EXPECT_EQ(x->endTime, 1000.0);
  // One setting, as nothing is swept, times ten trials.
  EXPECT_EQ(x->plannedRunCount, 10);
  EXPECT_FALSE(x->arrivalRateSweep.swept);
}

TEST(ReadSettings, OnlyFixedValuesFollowTheUnitMode) {
  BatchEntries e;
  e.settings.inputMode = InputMode::MeanTimes;
  e.settings.lambda = "1.25";
  e.settings.mu = "4";
  e.settings.min = "2";  // the shorter time: the larger rate
  e.settings.max = "5";
  e.mu.swept = true;  // sweep fields are rates whatever the mode
  const auto x = Read(e);
  // A mean time of 1.25 becomes the rate 1 / 1.25 = 0.8. Inverting also swaps the bounds: the
  // longer time 5 gives the lower rate 0.2 and the shorter time 2 the higher rate 0.5.
  EXPECT_EQ(x->arrivalRate, 0.8);
  EXPECT_EQ(x->minRate, 0.2);
  EXPECT_EQ(x->maxRate, 0.5);
  EXPECT_EQ(x->serviceRateSweep.from, 0.1f);
  // The tolerance is added in double and the sum then narrowed to float. Adding it in float could
  // round differently and break this exact comparison.
  EXPECT_EQ(x->serviceRateSweep.to, static_cast<float>(0.8 + SweepTolerance));
  EXPECT_EQ(x->serviceRateSweep.step, 0.1f);
}

TEST(ReadSettings, ServiceModelFileNameAndCapacity) {
  EXPECT_EQ(Read(Swept([](auto& e) { e.serviceModelIndex = 1; }))->serviceModel,
            ServiceModel::Uniform);
  EXPECT_EQ(Read(Swept([](auto& e) { e.serviceModelIndex = 2; }))->serviceModel,
            ServiceModel::Constant);
  // A name of blanks alone is kept as typed, neither trimmed nor replaced by the default.
  EXPECT_EQ(Read(Swept([](auto& e) { e.fileName = "  "; }))->fileName, "  ");
  EXPECT_EQ(Read(Swept([](auto& e) { e.fileName = "out/r.txt"; }))->fileName, "out/r.txt");
  EXPECT_EQ(Read(Swept([](auto& e) { e.settings.unbounded = false; }))->capacity, 20);

  // The N sweep overrides the unbounded box.
  const auto x = Read(Swept([](auto& e) { e.N.swept = true; }));
  std::vector<int> capacities;
  // Walk puts each capacity into the member before calling back, so the callback collects it from
  // there.
  x->Walk([&] { capacities.push_back(x->capacity); });
  EXPECT_EQ(capacities, (std::vector<int>{10, 20, 30, 40, 50}));
}

TEST(ReadSettings, TextsThatDoNotConvertRaiseEntryError) {
  // Each message quotes the text that failed. T must be a whole number although it is stored as a
  // double, fractions such as 1/10 are not worked out, and a mean time of 0 fails because it has
  // no rate.
  const struct {
    const char* name;
    std::function<void(BatchEntries&)> change;
    const char* message;
  } cases[] = {
      {"trials", [](auto& e) { e.trials = "ten"; }, "'ten' は整数ではありません"},
      {"T is a whole number", [](auto& e) { e.settings.T = "1000.5"; },
       "'1000.5' は整数ではありません"},
      {"sweep field",
       [](auto& e) {
         e.k = {true, "1", "x", "1"};
       },
       "'x' は整数ではありません"},
      {"real sweep field",
       [](auto& e) {
         e.mu = {true, "0.1", "0.8", "1/10"};
       },
       "'1/10' は浮動小数点数ではありません"},
      {"fixed mean time of 0",
       [](auto& e) { e.settings.inputMode = InputMode::MeanTimes, e.settings.lambda = "0"; },
       "0 による浮動小数点数除算"},
  };
  for (const auto& c : cases) {
    try {
      Read(Swept(c.change));
      // Reached only when nothing was thrown; without it a text wrongly accepted would pass
      // unnoticed.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const EntryError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.name;
    }
  }
}

TEST(PlannedRunCount, CountsTheRunsOfEveryRangeWithoutOverflow) {
  // Ticks all eight boxes and leaves the ranges at their start-up texts: 800,000 settings of ten
  // trials each.
  const auto all = [](BatchEntries& e) {
    for (SweepEntries* s : {&e.r, &e.lambda, &e.k, &e.mu, &e.min, &e.max, &e.s, &e.N}) {
      s->swept = true;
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
      {"0.10 to 0.80 step 0.10", [](auto& e) { e.lambda.swept = true, e.trials = "1"; }, 8},
      {"0.01 to 1.00 step 0.01",
       [](auto& e) {
         // 100 values times ten trials.
         e.mu = {true, "0.01", "1.00", "0.01"};
       },
       1000},
      {"3 to 2 step 2 makes no pass",
       [](auto& e) {
         e.r = {true, "3", "2", "2"};
       },
       0},
      {"5 to 1 step 2 makes no pass",
       [](auto& e) {
         e.s = {true, "5", "1", "2"};
       },
       0},
      {"5 to 1 step -2 makes no pass",
       [](auto& e) {
         // A negative step does not make the range run downwards; a start above the end gives no
         // pass whatever the step.
         e.s = {true, "5", "1", "-2"};
       },
       0},
      {"no trials", [](auto& e) { e.trials = "0", e.lambda.swept = true; }, 0},
      {"negative trials", [](auto& e) { e.trials = "-3"; }, 0},
      {"a span beyond 32 bits",
       [](auto& e) {
         // The range has 2147483647 + 2147483648 + 1 = 4294967296 values, so even one sweep needs
         // its count in 64 bits.
         e.N = {true, "-2147483648", "2147483647", "1"}, e.trials = "1";
       },
       4'294'967'296},
      {"beyond 64 bits",
       [](auto& e) {
         // Each range makes 65536 passes, and four of them multiply to 2 to the power 64. The
         // count has to stop at the 64-bit maximum, not wrap round.
         for (SweepEntries* s : {&e.r, &e.k, &e.s, &e.N}) {
           *s = {true, "-2147483648", "2147483647", "65536"};
         }
       },
       kSaturated},
  };
  for (const auto& c : cases) {
    const auto x = Read(Swept(c.change));
    EXPECT_EQ(x->plannedRunCount, c.planned) << c.name;
    // The progress maximum is the planned count capped at INT_MAX, so 4294967296 runs show as
    // 2147483647.
    const std::int64_t shown = std::min<std::int64_t>(c.planned, INT_MAX);
    EXPECT_EQ(x->ProgressMaximum(), shown) << c.name;
  }
}

// The values each setting receives, in order, for the parameters of interest.
using Setting = std::tuple<int, double, int, int>;  // r, λ, s, N

std::vector<Setting> Walked(const BatchEntries& entries) {
  const auto x = Read(entries);
  std::vector<Setting> settings;
  // The members are overwritten by the next setting, so each one is copied out during its own
  // call.
  x->Walk(
      [&] { settings.emplace_back(x->arrivalOrder, x->arrivalRate, x->windowCount, x->capacity); });
  return settings;
}

TEST(Walk, NestsTheLoopsOutermostFirstAndLeavesUnsweptValuesAlone) {
  const auto settings = Walked(Swept([](auto& e) {
    e.r = {true, "1", "4", "2"};
    e.lambda = {true, "0.5", "0.6", "0.1"};
    e.s = {true, "2", "3", "1"};
  }));
  // The sweep adds its step in single precision. The expected values are made the same way and
  // widened afterwards, which is what lets them be compared exactly.
  const double a = 0.5f;
  const double b = 0.5f + 0.1f;
  // r goes 1, 3 and stops, as 5 lies beyond 4. s changes fastest and r slowest, and N, which is
  // not swept, stays at -1 throughout.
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
    const auto settings = Walked(Swept([&](auto& e) { e.lambda = c.lambda; }));
    ASSERT_EQ(settings.size(), c.count) << c.lambda.to;
    // The first value is the float itself and can be compared exactly; the last is a rounded
    // literal and needs a margin.
    EXPECT_EQ(std::get<1>(settings.front()), c.first) << c.lambda.to;
    EXPECT_NEAR(std::get<1>(settings.back()), c.last, 1e-7) << c.lambda.to;
  }

  // Without the tolerance the accumulated 0.8000001 lies beyond To.
  const auto x = Read(Swept([](auto& e) { e.lambda.swept = true; }));
  // ReadSettings has already added the tolerance, so setting the end afterwards takes it away
  // again. The eighth value, 0.8000001, is then past the end and seven remain.
  x->arrivalRateSweep.to = 0.8f;
  int passes = 0;
  x->Walk([&] { ++passes; });
  EXPECT_EQ(passes, 7);
}

TEST(Walk, IntegerRangesThatEndBelowTheirStartMakeNoPass) {
  EXPECT_TRUE(Walked(Swept([](auto& e) { e.r = {true, "3", "2", "2"}; })).empty());
  EXPECT_TRUE(Walked(Swept([](auto& e) { e.N = {true, "5", "1", "2"}; })).empty());
  // The values are 1, 3, 5, 7 and 9; the end itself is not reached.
  EXPECT_EQ(Walked(Swept([](auto& e) { e.r = {true, "1", "10", "2"}; })).size(), 5u);
}

TEST(Walk, EachSettingDerivesItsOwnServiceModelAndCheck) {
  BatchEntries e;
  e.k = {true, "1", "5", "2"};
  e.N = {true, "-2", "1", "1"};
  const auto x = Read(e);
  std::vector<std::tuple<int, int, ServiceModel, bool>> seen;
  x->Walk([&] {
    seen.emplace_back(x->serviceOrder, x->capacity, x->SettingModel(), x->SettingIsRunnable());
  });
  using M = ServiceModel;
  // k is the outer loop, with N running from -2 to 1 inside it. An order of 1 makes the model
  // exponential for that setting only. Of the capacities just -1, for unbounded, and 1 can be run;
  // the callback is still called for the others.
  const std::vector<std::tuple<int, int, ServiceModel, bool>> expected = {
      {1, -2, M::Exponential, false}, {1, -1, M::Exponential, true}, {1, 0, M::Exponential, false},
      {1, 1, M::Exponential, true},   {3, -2, M::Erlang, false},     {3, -1, M::Erlang, true},
      {3, 0, M::Erlang, false},       {3, 1, M::Erlang, true},       {5, -2, M::Erlang, false},
      {5, -1, M::Erlang, true},       {5, 0, M::Erlang, false},      {5, 1, M::Erlang, true},
  };
  EXPECT_EQ(seen, expected);
}

TEST(SettingIsRunnable, EachConditionSkipsTheSetting) {
  const struct {
    const char* name;
    std::function<void(Tmyexp&)> change;
  } cases[] = {
      {"k", [](Tmyexp& t) { t.serviceOrder = 0; }},
      {"r", [](Tmyexp& t) { t.arrivalOrder = 0; }},
      {"s", [](Tmyexp& t) { t.windowCount = 0; }},
      {"N = 0", [](Tmyexp& t) { t.capacity = 0; }},
      {"N below -1", [](Tmyexp& t) { t.capacity = -5; }},
      {"Min = Max, whatever the model", [](Tmyexp& t) { t.minRate = t.maxRate; }},
      {"T", [](Tmyexp& t) { t.endTime = 0; }},
  };
  for (const auto& c : cases) {
    const auto x = Read(BatchEntries{});
    // The start-up setting must be runnable to begin with, or the check after the change would
    // prove nothing.
    ASSERT_TRUE(x->SettingIsRunnable());
    c.change(*x);
    EXPECT_FALSE(x->SettingIsRunnable()) << c.name;
  }
}

}  // namespace
