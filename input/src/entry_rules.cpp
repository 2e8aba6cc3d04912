/*
 * Turns each rule into either no value, meaning accepted, or a Problem carrying the notice and the
 * fields to send back. The field checks first pass on the problem of a text that did not convert,
 * then hand the number to the matching numeric rule, so both routes give the same notice. Checks
 * that combine several rules stop at the first problem, which makes their order decide what the
 * user sees. Nothing is stored between calls.
 */
#include "input/entry_rules.h"

#include <utility>

#include "engine/capacity.h"

namespace {

std::optional<Problem> unless(bool valid, const char* notice, std::vector<EntryField> fields) {
  if (valid) {
    return std::nullopt;
  }
  return refusal(notice, std::move(fields));
}

// A field's rule, once its text has converted.
template <class T, class Rule>
std::optional<Problem> check(const Expected<T>& value, Rule rule) {
  // The rule dereferences the value, which is allowed only after a successful conversion.
  if (!value) {
    return value.problem();
  }
  return rule(*value);
}

// A bound of the uniform service above 0; its field goes back otherwise.
std::optional<Problem> positiveBound(const Expected<double>& bound, EntryField field) {
  if (!bound) {
    return bound.problem();
  }
  return unless(validRate(*bound), kUniformBoundsNotice, {field});
}

// Max. not below Min., once both convert; `field` goes back otherwise.
std::optional<Problem> orderedBounds(const SettingsValues& v, EntryField field) {
  // Min. is read first, so its problem is the one reported when neither text converts.
  if (!v.minService) {
    return v.minService.problem();
  }
  if (!v.maxService) {
    return v.maxService.problem();
  }
  // Equal bounds pass: 0.25 and 0.25 are accepted, 0.35 and 0.15 are not. The figures are compared
  // as entered, whether rates or times.
  return unless(!(*v.maxService < *v.minService), kUniformBoundsNotice, {field});
}

}  // namespace

std::optional<Problem> checkArrivalOrder(int r) {
  return unless(validOrder(r), "r≧1にしてください", {EntryField::ArrivalOrder});
}

std::optional<Problem> checkServiceOrder(int k) {
  return unless(validOrder(k), "k≧1にしてください", {EntryField::ServiceOrder});
}

std::optional<Problem> checkWindowCount(int s) {
  return unless(validWindowCount(s), "1≦sにしてください", {EntryField::WindowCount});
}

std::optional<Problem> checkCapacity(int n) {
  // An empty field list means the refusal sends no entry back; the end time and density rules do
  // the same.
  return unless(validCapacity(n), "1≦Nにしてください", {});
}

std::optional<Problem> checkArrivalRate(double x) {
  return unless(validRate(x), "0<λにしてください！", {EntryField::ArrivalRate});
}

std::optional<Problem> checkServiceRate(double x) {
  return unless(validRate(x), "0<μにしてください！", {EntryField::ServiceRate});
}

std::optional<Problem> checkEndTime(double t) {
  return unless(validEndTime(t), "1≦tにしてください", {});
}

std::optional<Problem> checkSeedField(const SettingsValues& values) {
  // The range is already enforced by the conversion, so ok() is the whole test. A failed
  // conversion is reported with this notice instead of its own message.
  return unless(values.seedFromClock || values.seed.ok(),
                "乱数の種は 0～4294967295 の整数にしてください", {EntryField::Seed});
}

std::optional<Problem> checkDensity(double density, bool allowOverload) {
  // A density of exactly 1 passes; 1.2 needs allowOverload.
  return unless(!(density > 1) || allowOverload, "ρ<1にしてください", {});
}

std::optional<Problem> checkUniformRate(double serviceRate) {
  // Rates of -0.25 and 0.5 give a mean time of (-4 + 2)/2 = -1 and so a negative μ, refused here.
  // Both fields go back, since either may hold the wrong sign.
  return unless(serviceRate >= 0, "Min<Max にしてください",
                {EntryField::MinService, EntryField::MaxService});
}

std::optional<Problem> checkArrivalOrderField(const SettingsValues& v) {
  return check(v.arrivalOrder, checkArrivalOrder);
}

std::optional<Problem> checkServiceOrderField(const SettingsValues& v) {
  return check(v.serviceOrder, checkServiceOrder);
}

std::optional<Problem> checkWindowCountField(const SettingsValues& v) {
  return check(v.windowCount, checkWindowCount);
}

std::optional<Problem> checkArrivalRateField(const SettingsValues& v) {
  return check(v.arrivalRate, checkArrivalRate);
}

std::optional<Problem> checkServiceRateField(const SettingsValues& v) {
  return check(v.serviceRate, checkServiceRate);
}

std::optional<Problem> checkMinServiceField(const SettingsValues& v) {
  if (auto problem = positiveBound(v.minService, EntryField::MinService)) {
    return problem;
  }
  // With Min. known to be above 0, this comparison also turns away a Max. of zero or less.
  return orderedBounds(v, EntryField::MinService);
}

std::optional<Problem> checkMaxServiceField(const SettingsValues& v) {
  if (auto problem = positiveBound(v.maxService, EntryField::MaxService)) {
    return problem;
  }
  return orderedBounds(v, EntryField::MaxService);
}

std::optional<Problem> checkRateFields(const SettingsValues& v) {
  if (auto problem = checkArrivalRateField(v)) {
    return problem;
  }
  // The uniform model takes μ from its bounds, so the service rate field is not read there, even
  // if its text does not convert. The other models ignore the bounds in the same way.
  if (v.service != ServiceChoice::Uniform) {
    return checkServiceRateField(v);
  }
  if (auto problem = positiveBound(v.minService, EntryField::MinService)) {
    return problem;
  }
  if (auto problem = positiveBound(v.maxService, EntryField::MaxService)) {
    return problem;
  }
  return orderedBounds(v, EntryField::MinService);  // as when Min. is left first
}

// Answers only yes or no, without a notice. Unlike the field checks it rejects equal bounds, and
// it tests them whatever the service model, which is not passed in.
bool settingRunnable(int arrivalOrder, int serviceOrder, int windowCount, int capacity,
                     double minRate, double maxRate, double endTime) {
  return validOrder(serviceOrder) && validOrder(arrivalOrder) && validWindowCount(windowCount) &&
         Capacity::fromCount(capacity).has_value() && minRate < maxRate && validEndTime(endTime);
}
