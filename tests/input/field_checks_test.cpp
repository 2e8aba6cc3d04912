/*
 * Exercises the checks that take the raw SettingsEntries and convert the texts they need
 * themselves. A value that breaks a rule comes back as a Refusal holding the notice and the fields
 * concerned, an accepted one as nullopt, and a text that is no number leaves the check as a
 * ConversionError. The cases alter a default form, so the fields they leave alone keep their
 * start-up values and still take part, as Max 0.35 does when only Min changes.
 */
#include "input/field_checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "input/text_conversion.h"

namespace {

using Check = std::optional<Refusal> (*)(const SettingsEntries&);

// Expected for a fault in either bound; the field listed with it makes the difference between Min
// and Max.
constexpr const char* kBounds = "0<(Min.)<(Max.) にしてください！";

// Each field's own check, as the user leaves it: the rule, its notice and the field it undoes.
TEST(FieldChecks, EachFieldRefusesWhatItsRuleForbids) {
  const struct {
    const char* name;
    Check check;
    // Receives the default form and edits it in place; the comma in a body joins two assignments
    // into one expression.
    std::function<void(SettingsEntries&)> change;
    std::optional<Refusal> refusal;
  } cases[] = {
      {"r = 1", checkArrivalOrder, [](auto&) {}, std::nullopt},
      {"r = 0", checkArrivalOrder, [](auto& e) { e.arrivalOrder = "0"; },
       Refusal{"r≧1にしてください", {EntryField::ArrivalOrder}}},
      {"k = -2", checkServiceOrder, [](auto& e) { e.serviceOrder = "-2"; },
       Refusal{"k≧1にしてください", {EntryField::ServiceOrder}}},
      {"s = 0", checkWindowCount, [](auto& e) { e.windowCount = "0"; },
       Refusal{"1≦sにしてください", {EntryField::WindowCount}}},
      {"λ = 2", checkArrivalRate, [](auto& e) { e.arrivalRate = "2"; }, std::nullopt},
      {"λ = 0", checkArrivalRate, [](auto& e) { e.arrivalRate = "0"; },
       Refusal{"0<λにしてください！", {EntryField::ArrivalRate}}},
      {"μ = -1", checkServiceRate, [](auto& e) { e.serviceRate = "-1"; },
       Refusal{"0<μにしてください！", {EntryField::ServiceRate}}},
      {"Min above Max", checkMinService, [](auto& e) { e.minService = "0.5"; },
       Refusal{kBounds, {EntryField::MinService}}},
      {"Min equal to Max", checkMinService, [](auto& e) { e.minService = "0.35"; }, std::nullopt},
      {"Min of 0 with Max unread", checkMinService,
       [](auto& e) { e.minService = "0", e.maxService = "x"; },
       Refusal{kBounds, {EntryField::MinService}}},
      {"Max below Min", checkMaxService, [](auto& e) { e.maxService = "0.1"; },
       Refusal{kBounds, {EntryField::MaxService}}},
      {"Max of 0", checkMaxService, [](auto& e) { e.maxService = "0"; },
       Refusal{kBounds, {EntryField::MaxService}}},
  };
  for (const auto& c : cases) {
    SettingsEntries e;
    c.change(e);
    // Conversion happens inside the check, so the order of its steps shows here. With Min "0" and
    // Max "x" the refusal must come before Max is converted; otherwise a ConversionError would
    // escape and fail the test.
    EXPECT_EQ(c.check(e), c.refusal) << c.name;
  }
}

// The service choice decides which texts count: "-1" for μ is refused by default and ignored under
// Uniform. Under Uniform, Min equal to Max at 0.35 is accepted, while Min 0.5 is charged to Min
// and Max -2 to Max.
TEST(FieldChecks, RateFieldsRefuseZeroNegativeAndCrossedBounds) {
  const struct {
    std::function<void(SettingsEntries&)> change;
    std::optional<Refusal> refusal;
  } cases[] = {
      {[](auto&) {}, std::nullopt},
      {[](auto& e) { e.arrivalRate = "0"; },
       Refusal{"0<λにしてください！", {EntryField::ArrivalRate}}},
      {[](auto& e) { e.serviceRate = "-1"; },
       Refusal{"0<μにしてください！", {EntryField::ServiceRate}}},
      {[](auto& e) { e.service = ServiceChoice::Uniform, e.serviceRate = "-1"; }, std::nullopt},
      {[](auto& e) { e.service = ServiceChoice::Uniform, e.minService = "0.5"; },
       Refusal{kBounds, {EntryField::MinService}}},
      {[](auto& e) { e.service = ServiceChoice::Uniform, e.maxService = "-2"; },
       Refusal{kBounds, {EntryField::MaxService}}},
      {[](auto& e) { e.service = ServiceChoice::Uniform, e.minService = "0"; },
       Refusal{kBounds, {EntryField::MinService}}},
      {[](auto& e) { e.service = ServiceChoice::Uniform, e.minService = "0.35"; }, std::nullopt},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SettingsEntries e;
    cases[i].change(e);
    // The index printed on failure counts from 0 in the order of the table.
    EXPECT_EQ(checkRateFields(e), cases[i].refusal) << "case " << i;
  }
}

// A text that cannot be read is no Refusal: the caller gets an exception and has to catch it apart
// from the returned result.
TEST(FieldChecks, TextsThatDoNotConvertRaise) {
  SettingsEntries e;
  e.arrivalRate = "abc";
  EXPECT_THROW(checkArrivalRate(e), ConversionError);
}

}  // namespace
