#pragma once
// The rules that the settings page applies as the user leaves a rate or time field. They keep
// zero and negative values out of a run; "START!" itself does not repeat them.

#include <optional>

#include "engine/single_run_plan.h"

/// The field checks of λ, μ (when its field is in use) and the uniform bounds (under the
/// uniform model), in the page's field order. Throws EntryError for a text that does not convert.
std::optional<Refusal> CheckRateFields(const SingleRunEntries& entries);
