#pragma once
// What the sweep chart of a batch shows, worked out from its settings' summaries without drawing:
// which parameters the batch swept, which quantities it can show, and, for a quantity, a
// parameter along the axis and one per series, each series' points beside the theory. The same
// summaries, from a batch just run or from its summary file, give the same chart.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "batch/setting_summary.h"
#include "batch/sweep_parameter.h"

/// The quantities the chart offers, in the order it offers them.
inline constexpr std::array<const char*, 13> kChartQuantityKeys = {
    "Wq",     "W",      "Lq",     "L",      "P0",     "loss", "allBusy",
    "P_wait", "Wq_p50", "Wq_p90", "Wq_p95", "Wq_p99", "SL"};

/// More series than this no longer read apart: the chart shows the first ones and says so.
inline constexpr std::size_t kMaxChartSeries = 8;

/// The value a setting gives a parameter: an order, a rate or a count.
double parameterValue(const BatchSetting& setting, SweepParameter parameter);

/// The parameters whose value differs between the settings, in loop order.
std::vector<SweepParameter> sweptParameters(const std::vector<SettingSummary>& summaries);

/// Those of kChartQuantityKeys that some setting has, in that order.
std::vector<std::string> chartQuantities(const std::vector<SettingSummary>& summaries);

struct ParameterValue {
  SweepParameter parameter;
  double value;

  bool operator==(const ParameterValue&) const = default;
};
/// The values a chart holds the swept parameters at that it neither draws along its axis nor
/// splits into series.
using FixedValues = std::vector<ParameterValue>;

struct SweepChartChoice {
  std::string quantity;  ///< one of kChartQuantityKeys
  SweepParameter axis = SweepParameter::ArrivalRate;
  std::optional<SweepParameter> series;
  std::size_t fixedIndex = 0;  ///< into fixedChoices(summaries, axis, series)
};

/// Every combination of values the other swept parameters take, in plan order; one empty
/// combination when there are no others.
std::vector<FixedValues> fixedChoices(const std::vector<SettingSummary>& summaries,
                                      SweepParameter axis, std::optional<SweepParameter> series);

struct SweepPoint {
  double x = 0.0;
  std::optional<double> mean;       ///< absent when no trial measured the quantity
  std::optional<double> halfWidth;  ///< of the 95 % interval; absent below two trials
  std::optional<double> theory;
  bool approximate = false;  ///< the theory is an approximation, not closed or exact
  /// The expected value of a run of the setting's length from empty, where there is one.
  std::optional<double> theoryT;
};

struct SweepSeries {
  std::optional<double> value;     ///< of the series parameter; absent without one
  std::vector<SweepPoint> points;  ///< by rising x
};

struct SweepChartData {
  std::vector<SweepSeries> series;  ///< by rising value, at most kMaxChartSeries
  std::size_t seriesLeftOut = 0;    ///< series beyond kMaxChartSeries, not shown
  FixedValues fixed;                ///< what the other swept parameters are held at
};

/// The settings that match the choice's fixed values, as series of points.
SweepChartData sweepChartData(const std::vector<SettingSummary>& summaries,
                              const SweepChartChoice& choice);

/// A line through points; a NaN value breaks it.
struct TheoryLine {
  std::vector<double> keys;
  std::vector<double> values;
};
/// The theory of a series as two lines: solid between closed or exact values, dashed where
/// either end is an approximation. A value with no neighbour on its line is a line of one point.
struct TheoryLines {
  TheoryLine solid;
  TheoryLine dashed;
};
TheoryLines theoryLines(const std::vector<SweepPoint>& points);
/// The expected values of runs of each setting's length from empty, broken where one has none.
TheoryLine runLengthLine(const std::vector<SweepPoint>& points);
