/*
 * Selects points from the batch summaries and arranges them as chart series and theory lines.
 * sweptParameters finds what varies; the parameters that are neither axis nor series must be held
 * fixed, and fixedChoices lists the combinations of their values. sweepChartData applies one such
 * combination, groups the matching settings by series value and sorts the points by x. theoryLines
 * and runLengthLine then turn a series' points into drawable keys and values, and they count on
 * that order because they treat neighbours in the list as neighbours on the chart.
 */
#include "batch/sweep_chart_data.h"

#include <algorithm>
#include <limits>
#include <map>

namespace {

// Exact comparison of doubles works here because both sides come from parameterValue, with no
// arithmetic in between. An empty list of wanted values matches every setting.
bool holds(const FixedValues& wanted, const BatchSetting& setting) {
  return std::all_of(wanted.begin(), wanted.end(), [&setting](const ParameterValue& v) {
    return parameterValue(setting, v.parameter) == v.value;
  });
}

// Values follow the order of the parameters passed in, so two lists built from the same parameters
// can be compared element by element.
FixedValues fixedValuesOf(const BatchSetting& setting, const std::vector<SweepParameter>& others) {
  FixedValues values;
  for (const SweepParameter parameter : others) {
    values.push_back({parameter, parameterValue(setting, parameter)});
  }
  return values;
}

std::vector<SweepParameter> otherSwept(const std::vector<SettingSummary>& summaries,
                                       SweepParameter axis, std::optional<SweepParameter> series) {
  std::vector<SweepParameter> others = sweptParameters(summaries);
  std::erase_if(others, [&](SweepParameter p) { return p == axis || (series && p == *series); });
  return others;
}

SweepPoint pointOf(const BatchSetting& setting, SweepParameter axis, const QuantitySummary& q) {
  SweepPoint point;
  point.x = parameterValue(setting, axis);
  // With no trials counted, the mean and half width are left as SweepPoint initialises them, while
  // the theory values are still filled in below.
  if (q.estimate.count > 0) {
    point.mean = q.estimate.mean;
    point.halfWidth = q.estimate.halfWidth;
  }
  point.theory = q.theory;
  point.approximate = q.method.starts_with("approximation");
  point.theoryT = q.theoryT;
  return point;
}

}  // namespace

double parameterValue(const BatchSetting& setting, SweepParameter parameter) {
  switch (parameter) {
    case SweepParameter::ArrivalOrder:
      return setting.arrivalOrder;
    case SweepParameter::ArrivalRate:
      return setting.arrivalRate;
    case SweepParameter::ServiceOrder:
      return setting.serviceOrder;
    case SweepParameter::ServiceRate:
      return setting.serviceRate;
    case SweepParameter::MinRate:
      return setting.minRate;
    case SweepParameter::MaxRate:
      return setting.maxRate;
    case SweepParameter::WindowCount:
      return setting.windowCount;
    case SweepParameter::Capacity:
      return setting.capacity;
  }
  return 0.0;
}

// A parameter is swept if some setting differs from the first one; if none does, they are all
// equal. The result follows the order of kSweepParameters.
std::vector<SweepParameter> sweptParameters(const std::vector<SettingSummary>& summaries) {
  std::vector<SweepParameter> swept;
  if (summaries.empty()) {
    return swept;
  }
  for (const SweepParameterInfo& info : kSweepParameters) {
    const double first = parameterValue(summaries.front().setting, info.parameter);
    if (std::any_of(summaries.begin(), summaries.end(), [&](const SettingSummary& s) {
          return parameterValue(s.setting, info.parameter) != first;
        })) {
      swept.push_back(info.parameter);
    }
  }
  return swept;
}

std::vector<std::string> chartQuantities(const std::vector<SettingSummary>& summaries) {
  std::vector<std::string> keys;
  for (const char* key : kChartQuantityKeys) {
    if (std::any_of(summaries.begin(), summaries.end(),
                    [key](const SettingSummary& s) { return s.find(key) != nullptr; })) {
      keys.emplace_back(key);
    }
  }
  return keys;
}

// Lists distinct combinations in order of first appearance. With λ as axis, s as series and k
// taking 1 and 2, the choices are k=1 and k=2.
std::vector<FixedValues> fixedChoices(const std::vector<SettingSummary>& summaries,
                                      SweepParameter axis, std::optional<SweepParameter> series) {
  const std::vector<SweepParameter> others = otherSwept(summaries, axis, series);
  std::vector<FixedValues> choices;
  for (const SettingSummary& summary : summaries) {
    FixedValues values = fixedValuesOf(summary.setting, others);
    if (std::find(choices.begin(), choices.end(), values) == choices.end()) {
      choices.push_back(std::move(values));
    }
  }
  // One empty combination keeps the result non-empty, which lets sweepChartData fall back to index
  // 0 even without summaries.
  if (choices.empty()) {
    choices.emplace_back();
  }
  return choices;
}

SweepChartData sweepChartData(const std::vector<SettingSummary>& summaries,
                              const SweepChartChoice& choice) {
  SweepChartData data;
  const std::vector<FixedValues> choices = fixedChoices(summaries, choice.axis, choice.series);
  // An index past the end, perhaps kept from an earlier selection, falls back to the first
  // combination.
  data.fixed = choices[choice.fixedIndex < choices.size() ? choice.fixedIndex : 0];

  // Series by rising value; without a series parameter every point belongs to one.
  std::map<double, SweepSeries> byValue;
  for (const SettingSummary& summary : summaries) {
    const QuantitySummary* quantity = summary.find(choice.quantity);
    if (quantity == nullptr || !holds(data.fixed, summary.setting)) {
      continue;
    }
    const double value = choice.series ? parameterValue(summary.setting, *choice.series) : 0.0;
    SweepSeries& series = byValue[value];
    if (choice.series) {
      series.value = value;
    }
    series.points.push_back(pointOf(summary.setting, choice.axis, *quantity));
  }
  for (auto& [value, series] : byValue) {
    // The map runs by rising value, so the series with the largest values are the ones left out
    // and counted.
    if (data.series.size() == kMaxChartSeries) {
      ++data.seriesLeftOut;
      continue;
    }
    // Points with equal x keep the order of the summaries.
    std::stable_sort(series.points.begin(), series.points.end(),
                     [](const SweepPoint& a, const SweepPoint& b) { return a.x < b.x; });
    data.series.push_back(std::move(series));
  }
  return data;
}

// Splits the theory into a solid and a dashed line. A segment is dashed when either end is
// approximate, so a point between a solid and a dashed segment is put on both lines, and they meet
// there. A point without neighbours to join goes by its own flag.
TheoryLines theoryLines(const std::vector<SweepPoint>& points) {
  const std::size_t n = points.size();
  // Whether a segment joins point i to point i + 1, and whether it is dashed.
  const auto joined = [&](std::size_t i) { return points[i].theory && points[i + 1].theory; };
  const auto dashed = [&](std::size_t i) {
    return points[i].approximate || points[i + 1].approximate;
  };
  TheoryLines lines;
  for (const bool drawDashed : {false, true}) {
    TheoryLine& line = drawDashed ? lines.dashed : lines.solid;
    const auto segmentOnLine = [&](std::size_t i) { return joined(i) && dashed(i) == drawDashed; };
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < n; ++i) {
      if (!points[i].theory) {
        continue;
      }
      const bool before = i > 0 && joined(i - 1);
      const bool after = i + 1 < n && joined(i);
      const bool onLine = (before && segmentOnLine(i - 1)) || (after && segmentOnLine(i)) ||
                          (!before && !after && points[i].approximate == drawDashed);
      if (!onLine) {
        continue;
      }
      // Being adjacent is not enough. With x = 1, 2, 3, 4 and only the outer points approximate,
      // all four are on the dashed line but the middle segment is solid, so a NaN is put at 2.5 to
      // break it.
      if (last && !(*last + 1 == i && segmentOnLine(*last))) {
        line.keys.push_back((points[*last].x + points[i].x) / 2);
        line.values.push_back(std::numeric_limits<double>::quiet_NaN());
      }
      line.keys.push_back(points[i].x);
      line.values.push_back(*points[i].theory);
      last = i;
    }
  }
  return lines;
}

TheoryLine runLengthLine(const std::vector<SweepPoint>& points) {
  TheoryLine line;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!points[i].theoryT) {
      continue;
    }
    // Non-empty keys mean an earlier point was added, so i is at least 1 here. With x = 1, 2, 4
    // and no value at 2, the break goes at 2.5.
    if (!line.keys.empty() && !points[i - 1].theoryT) {
      line.keys.push_back((line.keys.back() + points[i].x) / 2);
      line.values.push_back(std::numeric_limits<double>::quiet_NaN());
    }
    line.keys.push_back(points[i].x);
    line.values.push_back(*points[i].theoryT);
  }
  return line;
}
