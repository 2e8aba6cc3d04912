#pragma once
// The rule book: what the program accepts of entered values, each rule with its notice and the
// field it sends back. Written once for the settings page's fields, "START!", the command line
// and the batch's test of whether a setting can run.

#include <optional>

#include "engine/capacity.h"
#include "input/problem.h"
#include "input/settings_values.h"

// What each value must be for a run.

/// An Erlang order r or k: at least 1.
constexpr bool validOrder(int order) {
  return order >= 1;
}
/// The number of windows s: at least 1.
constexpr bool validWindowCount(int windows) {
  return windows >= 1;
}
/// A capacity N: at least 1.
constexpr bool validCapacity(int capacity) {
  return Capacity::isLimit(capacity);
}
/// The end time T: at least 1.
constexpr bool validEndTime(double endTime) {
  return endTime >= 1;
}
/// A rate, a mean time or a uniform bound as entered: above 0.
constexpr bool validRate(double rate) {
  return rate > 0;
}

// The rules on numbers, each refusing with its notice and the field it concerns.

std::optional<Problem> checkArrivalOrder(int r);    ///< r ≥ 1
std::optional<Problem> checkServiceOrder(int k);    ///< k ≥ 1
std::optional<Problem> checkWindowCount(int s);     ///< s ≥ 1
std::optional<Problem> checkCapacity(int n);        ///< N ≥ 1
std::optional<Problem> checkArrivalRate(double x);  ///< λ (or 1/λ) above 0
std::optional<Problem> checkServiceRate(double x);  ///< μ (or 1/μ) above 0
std::optional<Problem> checkEndTime(double t);      ///< T ≥ 1
/// ρ ≤ 1 unless "ρ>1でもシミュレート" is ticked.
std::optional<Problem> checkDensity(double density, bool allowOverload);
/// The uniform model's μ from its bounds is not negative (Min. and Max. of opposite signs).
std::optional<Problem> checkUniformRate(double serviceRate);

/// The notice of bounds of the uniform service out of order or not above 0.
inline constexpr const char* kUniformBoundsNotice = "0<(Min.)<(Max.) にしてください！";

// The rules of the settings page's fields as the user leaves them. A text that does not convert
// is the problem of its field.

std::optional<Problem> checkArrivalOrderField(const SettingsValues& values);
std::optional<Problem> checkServiceOrderField(const SettingsValues& values);
std::optional<Problem> checkWindowCountField(const SettingsValues& values);
std::optional<Problem> checkArrivalRateField(const SettingsValues& values);
std::optional<Problem> checkServiceRateField(const SettingsValues& values);
/// Min. above 0 and not above Max. (leaving the Min. field; Max. is not read when Min. fails).
std::optional<Problem> checkMinServiceField(const SettingsValues& values);
/// Max. above 0 and not below Min. (leaving the Max. field).
std::optional<Problem> checkMaxServiceField(const SettingsValues& values);
/// A given seed: an integer from 0 to 2³² − 1 (not read when the seed comes from the clock).
std::optional<Problem> checkSeedField(const SettingsValues& values);
/// The checks of λ, μ (when its field is in use) and the uniform bounds (under the uniform
/// model), in the page's field order; "START!" itself does not repeat them.
std::optional<Problem> checkRateFields(const SettingsValues& values);

/// Whether a setting of a batch can run: its orders, windows, capacity (as a count,
/// Capacity::fromCount) and end time valid and its uniform bounds (as rates) strictly in order.
/// A batch skips one that cannot without a trace.
bool settingRunnable(int arrivalOrder, int serviceOrder, int windowCount, int capacity,
                     double minRate, double maxRate, double endTime);
