#pragma once
// The words of the sweep chart and its choices: the symbols of the swept parameters and of the
// quantities, the axis titles with their units, and parameter values as the user reads them.

#include <QString>
#include <optional>
#include <string>

#include "batch/sweep_chart_data.h"

/// The parameter's symbol: r, λ, k, μ, Min, Max, s or N.
QString parameterSymbol(SweepParameter parameter);
/// The quantity's name as the chart offers it: Wq, W, Lq, L, P0, loss or all busy.
QString quantityName(const std::string& key);
/// The title of the axis along which the parameter varies, with its unit.
QString parameterAxisTitle(SweepParameter parameter);
/// The title of the axis of the quantity, with its unit.
QString quantityAxisTitle(const std::string& key);
/// "s = 2", "λ = 0.1": the value a setting gives the parameter.
QString parameterValueText(SweepParameter parameter, double value);
/// The values joined as "r = 2, N = 20"; empty for none.
QString fixedValuesText(const FixedValues& values);
