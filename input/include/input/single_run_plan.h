#pragma once
// Turning the settings page's entries into one run: the checks of "START!" in their order
// with their notices, and the resolution of rates or mean times into RunParameters.

#include <variant>

#include "engine/run_parameters.h"
#include "input/refusal.h"
#include "input/settings_entries.h"

/// The checks of "START!" in order, then the run's parameters. Throws EntryError for a text
/// that does not convert or a division that faults; later fields are not read after a refusal.
std::variant<RunParameters, Refusal> planSingleRun(const SettingsEntries& entries);
