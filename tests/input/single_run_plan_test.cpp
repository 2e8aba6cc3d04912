/*
 * Follows a form from its texts to the RunParameters of one run, or to the first problem that
 * stops it. The helpers convert the entries and call planSingleRun; planned expects success, while
 * problemOf picks out the refusal. The cases cover the choice of model, the two input units, the
 * order in which entries are judged and the edges that still run. The last test uses
 * planCheckedRun, which puts the field checks ahead of the plan.
 */
#include "input/single_run_plan.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/problems.h"

namespace {

Expected<RunParameters> plan(const SettingsEntries& e) {
  return planSingleRun(convertEntries(e));
}

// Records a failure but still returns, because an ASSERT cannot be used in a function with a
// return value. The default RunParameters then stand in, so that a failed plan is never
// dereferenced.
RunParameters planned(const SettingsEntries& e) {
  const Expected<RunParameters> p = plan(e);
  EXPECT_TRUE(p) << p.problem();
  return p ? *p : RunParameters{};
}

TEST(SingleRunPlan, StartUpValuesGiveTheErlangModel) {
  const RunParameters p = planned(SettingsEntries{});
  EXPECT_EQ(p.serviceModel, ServiceModel::Erlang);
  EXPECT_EQ(p.windowCount, 4);
  EXPECT_EQ(p.capacity, Capacity::unbounded());
  // The rates are stored as mean times: 1/0.80 = 1.25 here and 1/0.25 = 4 for the service.
  EXPECT_EQ(p.meanInterarrivalTime, 1.25);
  EXPECT_EQ(p.meanServiceTime, 4.0);
  EXPECT_EQ(p.arrivalOrder, 1);
  EXPECT_EQ(p.serviceOrder, 2);
  EXPECT_EQ(p.endTime, 1000.0);
  // Outside the uniform model the bounds are not taken from the form: both times are 1.0, although
  // the entries hold 0.15 and 0.35.
  EXPECT_EQ(p.longestServiceTime, 1.0);
  EXPECT_EQ(p.shortestServiceTime, 1.0);
}

TEST(SingleRunPlan, ServiceButtonsAndKChooseTheModelWithErlangOfOrderOneExponential) {
  const struct {
    ServiceChoice choice;
    const char* k;
    ServiceModel model;
  } cases[] = {
      {ServiceChoice::Erlang, "1", ServiceModel::Exponential},
      {ServiceChoice::Erlang, "3", ServiceModel::Erlang},
      {ServiceChoice::Uniform, "3", ServiceModel::Uniform},
      {ServiceChoice::Constant, "1", ServiceModel::Constant},
  };
  for (const auto& c : cases) {
    SettingsEntries e;
    e.service = c.choice;
    e.serviceOrder = c.k;
    const RunParameters p = planned(e);
    EXPECT_EQ(p.serviceModel, c.model) << c.k;
    // The order k is carried over whatever the model, so Uniform with "3" still plans a
    // serviceOrder of 3.
    EXPECT_EQ(p.serviceOrder, std::stoi(c.k));
  }
}

TEST(SingleRunPlan, MeanTimesGiveTheSameRunAsRates) {
  SettingsEntries times;
  // In this mode the fields named as rates hold times, so "1.25" and "4" are taken as they stand
  // and match 1/0.80 and 1/0.25.
  times.inputMode = InputMode::MeanTimes;
  times.arrivalRate = "1.25";
  times.serviceRate = "4";
  const RunParameters a = planned(times);
  const RunParameters b = planned(SettingsEntries{});
  EXPECT_EQ(a.meanInterarrivalTime, b.meanInterarrivalTime);
  EXPECT_EQ(a.meanServiceTime, b.meanServiceTime);
}

TEST(SingleRunPlan, UniformBoundsInBothUnits) {
  SettingsEntries rates;
  rates.service = ServiceChoice::Uniform;
  const RunParameters r = planned(rates);
  // The time is uniform between 1/0.35 and 1/0.15: its mean, not the mean of the rates.
  EXPECT_EQ(r.meanServiceTime, (1 / 0.15 + 1 / 0.35) * 0.5);
  // Inversion swaps the bounds: the smaller rate 0.15 gives the longest time, about 6.67, and 0.35
  // the shortest, about 2.86. With times entered directly, Max is the longest.
  EXPECT_EQ(r.longestServiceTime, 1 / 0.15);
  EXPECT_EQ(r.shortestServiceTime, 1 / 0.35);

  SettingsEntries times = rates;
  times.inputMode = InputMode::MeanTimes;
  // Needed to keep ρ below 1: the mean time between arrivals becomes 10, so ρ = 4/(10·4) = 0.1.
  // The start-up text "0.80", read as a time, would give 4/(0.8·4) = 1.25.
  times.arrivalRate = "10";
  times.minService = "2";
  times.maxService = "6";
  const RunParameters t = planned(times);
  EXPECT_EQ(t.meanServiceTime, 4.0);
  EXPECT_EQ(t.longestServiceTime, 6.0);
  EXPECT_EQ(t.shortestServiceTime, 2.0);
}

// Several cases put an unreadable text in a later field; if it were reported in place of the
// earlier refusal, the order of judging would have changed. The order shown is r, k, s, N, the
// rates, ρ and then T.
TEST(SingleRunPlan, RefusesTheFirstBadEntryWithoutReadingLaterOnes) {
  const struct {
    const char* name;
    std::function<void(SettingsEntries&)> change;
    Problem refusal;
  } cases[] = {
      {"r", [](auto& e) { e.arrivalOrder = "0", e.serviceOrder = "abc"; },
       refusal("r≧1にしてください", {EntryField::ArrivalOrder})},
      {"k", [](auto& e) { e.serviceOrder = "0", e.windowCount = "abc"; },
       refusal("k≧1にしてください", {EntryField::ServiceOrder})},
      {"s", [](auto& e) { e.windowCount = "0"; },
       refusal("1≦sにしてください", {EntryField::WindowCount})},
      {"N", [](auto& e) { e.unbounded = false, e.capacity = "-3", e.arrivalRate = "x"; },
       refusal("1≦Nにしてください", {})},
      {"uniform mean",
       [](auto& e) {
         // As rates these bounds give the times 1/(-0.5) = -2 and 1/1 = 1, a mean of -0.5, and the
         // refusal names both fields.
         e.service = ServiceChoice::Uniform, e.minService = "-0.5", e.maxService = "1";
       },
       refusal("Min<Max にしてください", {EntryField::MinService, EntryField::MaxService})},
      {"rho", [](auto& e) { e.windowCount = "1", e.arrivalRate = "0.5", e.endTime = "x"; },
       refusal("ρ<1にしてください", {})},
      {"T", [](auto& e) { e.endTime = "0.5"; }, refusal("1≦tにしてください", {})},
  };
  for (const auto& c : cases) {
    SettingsEntries e;
    c.change(e);
    EXPECT_EQ(problemOf(plan(e)), c.refusal) << c.name;
  }
}

TEST(SingleRunPlan, AcceptedEdges) {
  SettingsEntries e;
  e.unbounded = true;
  e.capacity = "abc";   // not read while the line is unbounded
  e.arrivalRate = "1";  // ρ exactly 1 runs
  e.endTime = "1";      // the shortest end time
  EXPECT_EQ(planned(e).capacity, Capacity::unbounded());

  // The same form goes on, with T = 1 and the unread capacity. One window with λ = 0.5 and a mean
  // service of 4 gives ρ = 0.5·4/1 = 2, which the "rho" case above sees refused; allowOverload
  // makes the difference.
  e.windowCount = "1";
  e.arrivalRate = "0.5";
  e.allowOverload = true;  // ρ = 2, allowed
  EXPECT_EQ(planned(e).windowCount, 1);
}

TEST(SingleRunPlan, UnconvertibleTextsAndZeroDivisorsAreTheirProblems) {
  SettingsEntries e;
  e.windowCount = "abc";
  EXPECT_EQ(problemOf(plan(e)),
            (Problem{Problem::Kind::Unconvertible, "'abc' は整数ではありません", {}}));

  SettingsEntries times;
  times.inputMode = InputMode::MeanTimes;
  // In mean-time mode this is a service time of 0, whose rate would need a division by zero; the
  // plan returns that as a problem with its own message.
  times.serviceRate = "0";
  EXPECT_EQ(problemMessage(plan(times)), "0 による浮動小数点数除算");
}

// Without the window, the checks of the fields come first, in START's order of the fields.
TEST(SingleRunPlan, ACheckedRunPassesTheFieldChecksFirst) {
  SettingsEntries e;
  // Both s and λ are wrong at once, so the notice shows which is looked at first; once s is
  // mended, λ = 0 comes up.
  e.windowCount = "0";
  e.arrivalRate = "0";
  EXPECT_EQ(problemOf(planCheckedRun(convertEntries(e))),
            refusal("1≦sにしてください", {EntryField::WindowCount}));
  e.windowCount = "4";
  // START! itself would not look at λ = 0 before ρ; the field's own check refuses it.
  EXPECT_EQ(problemOf(planCheckedRun(convertEntries(e))),
            refusal("0<λにしてください！", {EntryField::ArrivalRate}));
}

}  // namespace
