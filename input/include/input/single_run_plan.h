#pragma once
// Turning the settings page's values into one run: the checks of "START!" in their order with
// their notices, and the resolution of rates or mean times into RunParameters.

#include "engine/run_parameters.h"
#include "input/problem.h"
#include "input/settings_values.h"

/// The checks of "START!" in order, then the run's parameters. Later fields are not read after
/// a refusal, so a text that does not convert there counts only when its field is reached.
Expected<RunParameters> planSingleRun(const SettingsValues& values);

/// A run planned without the window, whose fields would have been checked as the user left
/// them before START could be pressed: those checks first, in START's order of the fields, then
/// START's own.
Expected<RunParameters> planCheckedRun(const SettingsValues& values);
