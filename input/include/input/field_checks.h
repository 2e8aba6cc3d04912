#pragma once
// The rules that the settings page applies as the user leaves a field, each with its notice
// and the field whose last edit it undoes. They keep zero and negative values out of a run.
// A text that does not convert raises ConversionError.

#include <optional>

#include "input/refusal.h"
#include "input/settings_entries.h"

/// r ≥ 1.
std::optional<Refusal> checkArrivalOrder(const SettingsEntries& entries);
/// k ≥ 1.
std::optional<Refusal> checkServiceOrder(const SettingsEntries& entries);
/// s ≥ 1.
std::optional<Refusal> checkWindowCount(const SettingsEntries& entries);
/// λ (or 1/λ) above 0.
std::optional<Refusal> checkArrivalRate(const SettingsEntries& entries);
/// μ (or 1/μ) above 0.
std::optional<Refusal> checkServiceRate(const SettingsEntries& entries);
/// Min. above 0 and not above Max. (leaving the Min. field).
std::optional<Refusal> checkMinService(const SettingsEntries& entries);
/// Max. above 0 and not below Min. (leaving the Max. field).
std::optional<Refusal> checkMaxService(const SettingsEntries& entries);

/// The checks of λ, μ (when its field is in use) and the uniform bounds (under the uniform
/// model), in the page's field order; "START!" itself does not repeat them.
std::optional<Refusal> checkRateFields(const SettingsEntries& entries);
