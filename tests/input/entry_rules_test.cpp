/*
 * Checks which settings entries are refused, with which notice, and which fields the refusal
 * names. The field tests start from a default SettingsEntries, alter a text or two, pass the form
 * through convertEntries and give the resulting values to a check. A conversion failure travels
 * inside those values and comes out as a Problem only when a check needs that field. The last test
 * goes around the texts and hands plain numbers to settingRunnable, whose rule for the uniform
 * bounds is stricter than that of the fields.
 */
#include "input/entry_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/problems.h"

namespace {

using Check = std::optional<Problem> (*)(const SettingsValues&);

// Both uniform bounds share this notice, so only the EntryField beside it tells which one is
// charged. Although the text reads as strict, equal bounds pass the field checks.
constexpr const char* kBounds = "0<(Min.)<(Max.) にしてください！";

// Each field's own check, as the user leaves it: the rule, its notice and the field it undoes.
TEST(FieldChecks, EachFieldRefusesWhatItsRuleForbids) {
  const struct {
    const char* name;
    Check check;
    // An empty body leaves the start-up values, which the expectations rely on: Min "0.5" is
    // refused because Max is still 0.35.
    std::function<void(SettingsEntries&)> change;
    // nullopt stands for an accepted entry.
    std::optional<Problem> refusal;
  } cases[] = {
      {"r = 1", checkArrivalOrderField, [](auto&) {}, std::nullopt},
      {"r = 0", checkArrivalOrderField, [](auto& e) { e.arrivalOrder = "0"; },
       refusal("r≧1にしてください", {EntryField::ArrivalOrder})},
      {"k = -2", checkServiceOrderField, [](auto& e) { e.serviceOrder = "-2"; },
       refusal("k≧1にしてください", {EntryField::ServiceOrder})},
      {"s = 0", checkWindowCountField, [](auto& e) { e.windowCount = "0"; },
       refusal("1≦sにしてください", {EntryField::WindowCount})},
      {"λ = 2", checkArrivalRateField, [](auto& e) { e.arrivalRate = "2"; }, std::nullopt},
      {"λ = 0", checkArrivalRateField, [](auto& e) { e.arrivalRate = "0"; },
       refusal("0<λにしてください！", {EntryField::ArrivalRate})},
      {"μ = -1", checkServiceRateField, [](auto& e) { e.serviceRate = "-1"; },
       refusal("0<μにしてください！", {EntryField::ServiceRate})},
      {"Min above Max", checkMinServiceField, [](auto& e) { e.minService = "0.5"; },
       refusal(kBounds, {EntryField::MinService})},
      {"Min equal to Max", checkMinServiceField, [](auto& e) { e.minService = "0.35"; },
       std::nullopt},
      {"Min of 0 with Max unread", checkMinServiceField,
       [](auto& e) { e.minService = "0", e.maxService = "x"; },
       refusal(kBounds, {EntryField::MinService})},
      {"Max below Min", checkMaxServiceField, [](auto& e) { e.maxService = "0.1"; },
       refusal(kBounds, {EntryField::MaxService})},
      {"Max of 0", checkMaxServiceField, [](auto& e) { e.maxService = "0"; },
       refusal(kBounds, {EntryField::MaxService})},
  };
  for (const auto& c : cases) {
    // A fresh form for each case keeps one case's change from reaching the next.
    SettingsEntries e;
    c.change(e);
    // The whole form is converted before the check runs. In "Min of 0 with Max unread" the failed
    // Max text "x" must therefore stay silent: Min is refused for its own value before Max is
    // needed.
    EXPECT_EQ(c.check(convertEntries(e)), c.refusal) << c.name;
  }
}

// checkRateFields picks its checks by the service choice: μ = -1 is refused under the default
// choice but passes under Uniform, where the bounds are checked instead. Min 0.5 above Max 0.35 is
// charged to Min, while Max = -2 is charged to Max, even though Min 0.15 lies above it too.
TEST(FieldChecks, RateFieldsRefuseZeroNegativeAndCrossedBounds) {
  const struct {
    std::function<void(SettingsEntries&)> change;
    std::optional<Problem> refusal;
  } cases[] = {
      {[](auto&) {}, std::nullopt},
      {[](auto& e) { e.arrivalRate = "0"; },
       refusal("0<λにしてください！", {EntryField::ArrivalRate})},
      {[](auto& e) { e.serviceRate = "-1"; },
       refusal("0<μにしてください！", {EntryField::ServiceRate})},
      {[](auto& e) { e.service = ServiceChoice::Uniform, e.serviceRate = "-1"; }, std::nullopt},
      {[](auto& e) { e.service = ServiceChoice::Uniform, e.minService = "0.5"; },
       refusal(kBounds, {EntryField::MinService})},
      {[](auto& e) { e.service = ServiceChoice::Uniform, e.maxService = "-2"; },
       refusal(kBounds, {EntryField::MaxService})},
      {[](auto& e) { e.service = ServiceChoice::Uniform, e.minService = "0"; },
       refusal(kBounds, {EntryField::MinService})},
      {[](auto& e) { e.service = ServiceChoice::Uniform, e.minService = "0.35"; }, std::nullopt},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SettingsEntries e;
    cases[i].change(e);
    // The cases have no names, so the message gives the index counted from 0; case 3 is the
    // ignored μ under Uniform.
    EXPECT_EQ(checkRateFields(convertEntries(e)), cases[i].refusal) << "case " << i;
  }
}

TEST(FieldChecks, ATextThatDoesNotConvertIsItsFieldsProblem) {
  SettingsEntries e;
  e.arrivalRate = "abc";
  const std::optional<Problem> problem = checkArrivalRateField(convertEntries(e));
  // Ends the test when there is no problem, since the next statement dereferences the optional.
  ASSERT_TRUE(problem);
  // A conversion problem lists no fields, unlike a refusal. The extra parentheses keep the commas
  // within the braces from splitting the macro's arguments.
  EXPECT_EQ(*problem,
            (Problem{Problem::Kind::Unconvertible, "'abc' は浮動小数点数ではありません", {}}));
}

// What a batch's setting must be to run: the same rules as the fields, a capacity of −1 for
// none, and the uniform bounds strictly in order.
TEST(EntryRules, ASettingRunsOnlyWhenEveryValueDoes) {
  const struct {
    const char* name;
    // For n, -1 is the mark for no capacity and passes, while 0 and -2 are both refused: a rule of
    // "negative means none" would fail here.
    int r, k, s, n;
    double minRate, maxRate, endTime;
    // Every refused row differs from the start-up row in a single value, so a wrong result points
    // at one rule.
    bool runs;
  } cases[] = {
      {"start-up values", 1, 2, 4, -1, 0.15, 0.35, 1000, true},
      {"a capacity", 1, 2, 4, 1, 0.15, 0.35, 1000, true},
      {"r = 0", 0, 2, 4, -1, 0.15, 0.35, 1000, false},
      {"k = 0", 1, 0, 4, -1, 0.15, 0.35, 1000, false},
      {"s = 0", 1, 2, 0, -1, 0.15, 0.35, 1000, false},
      {"N = 0", 1, 2, 4, 0, 0.15, 0.35, 1000, false},
      {"N = -2", 1, 2, 4, -2, 0.15, 0.35, 1000, false},
      {"equal bounds", 1, 2, 4, -1, 0.35, 0.35, 1000, false},
      {"T below 1", 1, 2, 4, -1, 0.15, 0.35, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(settingRunnable(c.r, c.k, c.s, c.n, c.minRate, c.maxRate, c.endTime), c.runs)
        << c.name;
  }
}

}  // namespace
