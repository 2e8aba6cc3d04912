/*
 * Checks how the text entries for one run become parameters, a refusal with a message and the
 * fields concerned, or a thrown EntryError when a text cannot be converted or a divisor is zero.
 * Cases start from the default entries, which are accepted as they stand, and change a few, so the
 * outcome follows from the change. The separate check of the rate fields gives a refusal or
 * nothing.
 */
#include "engine/single_run_plan.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/entry_checks.h"
#include "engine/text_conversion.h"

namespace {

// A refusal fails the test through EXPECT, since ASSERT cannot be used in a function that returns
// a value; the default parameters then let the caller go on. An EntryError passes straight
// through.
SimParameters Planned(const SingleRunEntries& e) {
  auto plan = PlanSingleRun(e);
  EXPECT_TRUE(std::holds_alternative<SimParameters>(plan));
  return std::holds_alternative<SimParameters>(plan) ? std::get<SimParameters>(plan)
                                                     : SimParameters{};
}

TEST(SingleRunPlan, StartUpValuesGiveTheErlangModel) {
  const SimParameters p = Planned(SingleRunEntries{});
  EXPECT_EQ(p.serviceModel, ServiceModel::Erlang);
  EXPECT_EQ(p.windowCount, 4);
  EXPECT_EQ(p.capacity, -1);
  EXPECT_EQ(p.meanInterarrivalTime, 1.25);
  EXPECT_EQ(p.meanServiceTime, 4.0);
  EXPECT_EQ(p.arrivalOrder, 1);
  EXPECT_EQ(p.serviceOrder, 2);
  EXPECT_EQ(p.endTime, 1000.0);
  // Both bounds stay at 1 although Min and Max hold 0.15 and 0.35: the Erlang plan does not take
  // them over.
  EXPECT_EQ(p.longestServiceTime, 1.0);
  EXPECT_EQ(p.shortestServiceTime, 1.0);
}

TEST(SingleRunPlan, ModelFromButtonsAndK) {
  EXPECT_EQ(ResolveServiceModel(ServiceChoice::Erlang, 1), ServiceModel::Exponential);
  EXPECT_EQ(ResolveServiceModel(ServiceChoice::Erlang, 3), ServiceModel::Erlang);
  EXPECT_EQ(ResolveServiceModel(ServiceChoice::Uniform, 3), ServiceModel::Uniform);
  EXPECT_EQ(ResolveServiceModel(ServiceChoice::Constant, 1), ServiceModel::Constant);
}

TEST(SingleRunPlan, MeanTimesGiveTheSameRunAsRates) {
  SingleRunEntries times;
  times.inputMode = InputMode::MeanTimes;
  times.lambda = "1.25";
  times.mu = "4";
  const SimParameters a = Planned(times);
  const SimParameters b = Planned(SingleRunEntries{});
  EXPECT_EQ(a.meanInterarrivalTime, b.meanInterarrivalTime);
  EXPECT_EQ(a.meanServiceTime, b.meanServiceTime);
}

TEST(SingleRunPlan, UniformBoundsInBothUnits) {
  SingleRunEntries rates;
  rates.service = ServiceChoice::Uniform;
  const SimParameters r = Planned(rates);
  EXPECT_EQ(r.meanServiceTime, 1 / ((0.15 + 0.35) * 0.5));
  // The bounds swap when rates become times: the lowest rate, 0.15, gives the longest service.
  EXPECT_EQ(r.longestServiceTime, 1 / 0.15);
  EXPECT_EQ(r.shortestServiceTime, 1 / 0.35);

  SingleRunEntries times = rates;
  times.inputMode = InputMode::MeanTimes;
  times.lambda = "10";
  times.min = "2";
  times.max = "6";
  const SimParameters t = Planned(times);
  // The mean is taken over rates, not times: 1 / ((1/2 + 1/6) / 2) = 3, where the midpoint of 2
  // and 6 would be 4. The reciprocals may round, hence the tolerant comparison.
  EXPECT_DOUBLE_EQ(t.meanServiceTime, 3.0);
  EXPECT_EQ(t.longestServiceTime, 6.0);
  EXPECT_EQ(t.shortestServiceTime, 2.0);
}

struct RefusalCase {
  const char* name;
  std::function<void(SingleRunEntries&)> change;
  Refusal refusal;
};

// Several cases also put unreadable text in an entry that is checked later. Reading it would throw
// EntryError, so getting the refusal proves that planning stopped at the first bad entry.
TEST(SingleRunPlan, RefusesTheFirstBadEntryWithoutReadingLaterOnes) {
  const RefusalCase cases[] = {
      {"r", [](auto& e) { e.r = "0", e.k = "abc"; }, {"r≧1にしてください", {EntryField::Edit9}}},
      {"k", [](auto& e) { e.k = "0", e.s = "abc"; }, {"k≧1にしてください", {EntryField::Edit10}}},
      {"s", [](auto& e) { e.s = "0"; }, {"1≦sにしてください", {EntryField::Edit1}}},
      {"N",
       [](auto& e) { e.unbounded = false, e.N = "-3", e.lambda = "x"; },
       {"1≦Nにしてください", {}}},
      {"uniform mean",
       [](auto& e) { e.service = ServiceChoice::Uniform, e.min = "-0.5", e.max = "0.1"; },
       {"Min<Max にしてください", {EntryField::Edit4, EntryField::Edit7}}},
      {"rho", [](auto& e) { e.s = "1", e.lambda = "0.5", e.T = "x"; }, {"ρ<1にしてください", {}}},
      {"T", [](auto& e) { e.T = "0.5"; }, {"1≦tにしてください", {}}},
  };
  for (const auto& c : cases) {
    SingleRunEntries e;
    c.change(e);
    auto plan = PlanSingleRun(e);
    ASSERT_TRUE(std::holds_alternative<Refusal>(plan)) << c.name;
    EXPECT_EQ(std::get<Refusal>(plan), c.refusal) << c.name;
  }
}

TEST(SingleRunPlan, AcceptedEdges) {
  SingleRunEntries e;
  e.unbounded = true;
  e.N = "abc";     // not read while the line is unbounded
  e.lambda = "1";  // ρ exactly 1 runs
  e.T = "1";       // the shortest end time
  EXPECT_EQ(Planned(e).capacity, -1);

  // The entries carry over from above, so T is still 1 and the line unbounded. With μ at 0.25, ρ =
  // 0.5 / (0.25 × 1) = 2.
  e.s = "1";
  e.lambda = "0.5";
  e.allowOverload = true;  // ρ = 2, allowed
  EXPECT_EQ(Planned(e).windowCount, 1);
}

TEST(SingleRunPlan, UnconvertibleTextsAndZeroDivisorsRaise) {
  SingleRunEntries e;
  e.s = "abc";
  EXPECT_THROW(PlanSingleRun(e), EntryError);

  SingleRunEntries times;
  times.inputMode = InputMode::MeanTimes;
  times.mu = "0";
  // The message is compared too, so the exception is caught by hand; ADD_FAILURE covers the case
  // where nothing is thrown.
  try {
    PlanSingleRun(times);
    ADD_FAILURE() << "no fault";
  } catch (const EntryError& error) {
    EXPECT_STREQ(error.what(), "0 による浮動小数点数除算");
  }
}

// The service choice decides which fields count: a negative μ passes under Uniform. A Max of -2 is
// blamed on Max although it also lies below Min, while a Min of 0.5 above the Max of 0.35 is
// blamed on Min. Equal bounds pass.
TEST(EntryChecks, RateFieldsRefuseZeroNegativeAndCrossedBounds) {
  const struct {
    std::function<void(SingleRunEntries&)> change;
    std::optional<Refusal> refusal;
  } cases[] = {
      {[](auto&) {}, std::nullopt},
      {[](auto& e) { e.lambda = "0"; }, Refusal{"0<λにしてください！", {EntryField::Edit2}}},
      {[](auto& e) { e.mu = "-1"; }, Refusal{"0<μにしてください！", {EntryField::Edit3}}},
      {[](auto& e) { e.service = ServiceChoice::Uniform, e.mu = "-1"; }, std::nullopt},
      {[](auto& e) { e.service = ServiceChoice::Uniform, e.min = "0.5"; },
       Refusal{"0<(Min.)<(Max.) にしてください！", {EntryField::Edit4}}},
      {[](auto& e) { e.service = ServiceChoice::Uniform, e.max = "-2"; },
       Refusal{"0<(Min.)<(Max.) にしてください！", {EntryField::Edit7}}},
      {[](auto& e) { e.service = ServiceChoice::Uniform, e.min = "0"; },
       Refusal{"0<(Min.)<(Max.) にしてください！", {EntryField::Edit4}}},
      {[](auto& e) { e.service = ServiceChoice::Uniform, e.min = "0.35"; }, std::nullopt},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SingleRunEntries e;
    cases[i].change(e);
    EXPECT_EQ(CheckRateFields(e), cases[i].refusal) << "case " << i;
  }
}

}  // namespace
