// The sweep chart's data from a batch's summaries: which parameters were swept, how settings
// fall into series and points, which values the other swept parameters are held at, and where
// the theory is drawn solid or dashed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "batch/sweep_chart_data.h"

namespace {

using P = SweepParameter;

// Builds one summary of five trials whose spread follows from the mean, so a test can work out
// each expected value: a mean of 21 has a half width of 21 / 8 = 2.625. Without a theory argument
// the quantity has none.
QuantitySummary quantity(const std::string& key, double mean, std::optional<double> theory = {},
                         const std::string& method = "") {
  QuantitySummary q;
  q.key = key;
  q.estimate.count = 5;
  q.estimate.mean = mean;
  q.estimate.standardDeviation = mean / 10;
  q.estimate.halfWidth = mean / 8;
  q.theory = theory;
  q.method = method;
  return q;
}

// A setting of an unbounded M/M/s line whose Wq mean encodes it: λ·100 + s·10 + r.
SettingSummary setting(double lambda, int s, int r = 1) {
  SettingSummary summary;
  summary.setting.arrivalRate = lambda;
  summary.setting.serviceRate = 1;
  summary.setting.windowCount = s;
  summary.setting.arrivalOrder = r;
  summary.setting.endTime = 100;
  // For example λ 0.2 with s 1 and r 1 gives 20 + 10 + 1 = 31; its theory is then 31.5 and its W
  // is 32. A wrong pairing of setting and point therefore shows up as a wrong number.
  const double code = lambda * 100 + s * 10 + r;
  // P0 is stored first on purpose: the chart's order, Wq, W, P0, differs from the order here.
  summary.quantities = {quantity("P0", 0.5), quantity("Wq", code, code + 0.5, "closed"),
                        quantity("W", code + 1)};
  return summary;
}

// λ 0.1 … 0.3 outermost, then s 1 … 2, as a batch walks them.
std::vector<SettingSummary> lambdaBySWindows() {
  std::vector<SettingSummary> summaries;
  for (const double lambda : {0.1, 0.2, 0.3}) {
    for (const int s : {1, 2}) {
      summaries.push_back(setting(lambda, s));
    }
  }
  return summaries;
}

// Keeps the points in the order they are stored, so the comparisons also check the sorting.
std::vector<double> xs(const SweepSeries& series) {
  std::vector<double> x;
  for (const SweepPoint& p : series.points) {
    x.push_back(p.x);
  }
  return x;
}

// Reversing the summaries must not change the answer: the order comes from the nesting of the
// loops, not from which setting arrives first. A parameter counts as swept only when its value
// differs between settings, so one setting, or none, gives an empty list.
TEST(SweepChartData, FindsTheSweptParametersInLoopOrder) {
  std::vector<SettingSummary> summaries = lambdaBySWindows();
  EXPECT_EQ(sweptParameters(summaries), (std::vector<P>{P::ArrivalRate, P::WindowCount}));
  std::reverse(summaries.begin(), summaries.end());
  EXPECT_EQ(sweptParameters(summaries), (std::vector<P>{P::ArrivalRate, P::WindowCount}));
  EXPECT_EQ(sweptParameters({setting(0.1, 1)}), std::vector<P>{});
  EXPECT_EQ(sweptParameters({}), std::vector<P>{});
}

TEST(SweepChartData, OffersTheQuantitiesTheSettingsHaveInChartOrder) {
  EXPECT_EQ(chartQuantities(lambdaBySWindows()), (std::vector<std::string>{"Wq", "W", "P0"}));
  EXPECT_EQ(chartQuantities({}), std::vector<std::string>{});
}

TEST(SweepChartData, SplitsSettingsIntoSeriesOfPointsByRisingValue) {
  std::vector<SettingSummary> summaries = lambdaBySWindows();
  // After the reversal index 0 is λ 0.3 with s 2 and index 1 is λ 0.3 with s 1. The series and
  // points must still come out rising.
  std::reverse(summaries.begin(), summaries.end());
  summaries[0].quantities[1].estimate.count = 0;  // λ 0.3, s 2: no trial admitted anybody
  summaries[1].quantities[1].method = "approximation:Allen-Cunneen";  // λ 0.3, s 1

  // The request names the quantity, the parameter along x and the parameter that separates the
  // series.
  const SweepChartData data = sweepChartData(summaries, {"Wq", P::ArrivalRate, P::WindowCount});
  ASSERT_EQ(data.series.size(), 2u);
  EXPECT_EQ(data.seriesLeftOut, 0u);
  EXPECT_TRUE(data.fixed.empty());
  for (int s = 1; s <= 2; ++s) {
    const SweepSeries& series = data.series[static_cast<std::size_t>(s - 1)];
    EXPECT_EQ(series.value, s);
    EXPECT_EQ(xs(series), (std::vector<double>{0.1, 0.2, 0.3}));
    const SweepPoint& first = series.points[0];
    // λ 0.1 contributes 10, so series s 1 starts at a mean of 21 and series s 2 at 31.
    EXPECT_DOUBLE_EQ(*first.mean, 10 + s * 10 + 1);
    EXPECT_DOUBLE_EQ(*first.halfWidth, (10 + s * 10 + 1) / 8.0);
    EXPECT_DOUBLE_EQ(*first.theory, 10 + s * 10 + 1.5);
    EXPECT_FALSE(first.approximate);
  }
  // The method text decides this flag: one starting with "approximation:" sets it, "closed" does
  // not.
  EXPECT_TRUE(data.series[0].points[2].approximate);
  // With no trial counted there is no mean to draw, but the point stays and keeps its theory.
  EXPECT_FALSE(data.series[1].points[2].mean.has_value());
  EXPECT_TRUE(data.series[1].points[2].theory.has_value());

  // Along s instead, one series per λ; without a series parameter, one series of them all.
  const SweepChartData turned = sweepChartData(summaries, {"W", P::WindowCount, P::ArrivalRate});
  ASSERT_EQ(turned.series.size(), 3u);
  EXPECT_EQ(turned.series[2].value, summaries[0].setting.arrivalRate);
  EXPECT_EQ(xs(turned.series[2]), (std::vector<double>{1, 2}));
  // W is the code plus one: λ 0.3 gives 30, s 2 gives 20, r gives 1, so 52 in all.
  EXPECT_DOUBLE_EQ(*turned.series[2].points[1].mean, 30 + 20 + 1 + 1);
  EXPECT_FALSE(turned.series[2].points[1].theory.has_value());

  // The larger λ is passed first, so the rising x values show that a lone series is sorted too.
  // Having no series parameter, it carries no value.
  const SweepChartData single =
      sweepChartData({setting(0.2, 1), setting(0.1, 1)}, {"Wq", P::ArrivalRate, std::nullopt});
  ASSERT_EQ(single.series.size(), 1u);
  EXPECT_FALSE(single.series[0].value.has_value());
  EXPECT_EQ(xs(single.series[0]), (std::vector<double>{0.1, 0.2}));
}

TEST(SweepChartData, ShowsTheFirstSeriesAndCountsTheRest) {
  std::vector<SettingSummary> summaries;
  // Counting down puts the highest s first. The series that are kept must be those with the lowest
  // values, 1 to 8, and not the first eight to arrive; the other four are only counted.
  for (int s = 12; s >= 1; --s) {
    summaries.push_back(setting(0.1, s));
    summaries.push_back(setting(0.2, s));
  }
  const SweepChartData data = sweepChartData(summaries, {"Wq", P::ArrivalRate, P::WindowCount});
  ASSERT_EQ(data.series.size(), kMaxChartSeries);
  EXPECT_EQ(data.seriesLeftOut, 12 - kMaxChartSeries);
  EXPECT_EQ(data.series.front().value, 1);
  EXPECT_EQ(data.series.back().value, 8);
}

TEST(SweepChartData, HoldsTheOtherSweptParametersAtAChosenCombination) {
  std::vector<SettingSummary> summaries;
  // Three parameters vary, 2 × 2 × 3 settings, so a chart with x and series chosen still has one
  // left to hold fixed.
  for (const int r : {1, 2}) {
    for (const double lambda : {0.1, 0.2}) {
      for (const int s : {1, 2, 3}) {
        summaries.push_back(setting(lambda, s, r));
      }
    }
  }
  const std::vector<FixedValues> byR = fixedChoices(summaries, P::ArrivalRate, P::WindowCount);
  EXPECT_EQ(byR, (std::vector<FixedValues>{{{P::ArrivalOrder, 1}}, {{P::ArrivalOrder, 2}}}));
  // Without a series parameter both r and s have to be held: 2 × 3 combinations.
  EXPECT_EQ(fixedChoices(summaries, P::ArrivalRate, std::nullopt).size(), 6u);
  EXPECT_EQ(fixedChoices(summaries, P::ArrivalOrder, P::ArrivalRate).back(),
            (FixedValues{{P::WindowCount, 3}}));
  // When nothing is left to hold there is one empty combination, not an empty list, so the first
  // choice always exists.
  EXPECT_EQ(fixedChoices(lambdaBySWindows(), P::ArrivalRate, P::WindowCount),
            std::vector<FixedValues>{FixedValues{}});

  // The last number is an index into the list from fixedChoices; 1 picks the second entry, r = 2.
  const SweepChartData second =
      sweepChartData(summaries, {"Wq", P::ArrivalRate, P::WindowCount, 1});
  EXPECT_EQ(second.fixed, (FixedValues{{P::ArrivalOrder, 2}}));
  ASSERT_EQ(second.series.size(), 3u);
  // λ 0.1, s 1 and r 2 give 10 + 10 + 2 = 22; the settings with r 1 would give 21.
  EXPECT_DOUBLE_EQ(*second.series[0].points[0].mean, 10 + 10 + 2);
  // A combination that is no longer offered falls back to the first.
  EXPECT_EQ(sweepChartData(summaries, {"Wq", P::ArrivalRate, P::WindowCount, 9}).fixed,
            (FixedValues{{P::ArrivalOrder, 1}}));
}

// Points at x = 0, 1, 2 … written as one letter each: 'e' closed or exact theory with the
// expected value of a run from empty beside it, 'a' an approximation alone, '-' none. A line is
// written as its keys, "|" where it breaks.
struct LineCase {
  const char* points;
  const char* solid;
  const char* dashed;
  const char* runLength;
};

// Turns a line into the notation of LineCase. A failed value check inside is recorded against the
// running case, and the text is still built to the end.
std::string keysOf(const TheoryLine& line) {
  std::string text;
  for (std::size_t i = 0; i < line.keys.size(); ++i) {
    text += text.empty() ? "" : " ";
    // A NaN value marks a break in the line. It has to be handled before the comparison below,
    // since NaN equals nothing.
    if (std::isnan(line.values[i])) {
      text += "|";
      continue;
    }
    // The points are built with ten times x as their value, so key and value must still belong
    // together.
    EXPECT_EQ(line.values[i], line.keys[i] * 10);
    text += std::to_string(static_cast<int>(line.keys[i]));
  }
  return text;
}

class TheoryLineStyles : public ::testing::TestWithParam<LineCase> {};

TEST_P(TheoryLineStyles, AreSolidForExactValuesAndDashedWhereAnApproximationTakesPart) {
  std::vector<SweepPoint> points;
  const std::string letters = GetParam().points;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    SweepPoint p;
    p.x = static_cast<double>(i);
    if (letters[i] != '-') {
      p.theory = p.x * 10;
      p.approximate = letters[i] == 'a';
      if (!p.approximate) {
        // Only exact points get a run-length value, which is why that line breaks at
        // approximations as well as at gaps.
        p.theoryT = p.x * 10;
      }
    }
    points.push_back(p);
  }
  // Both styles come from one call because they share points: where exact theory meets an
  // approximation, the dashed line starts or ends on the exact point so that the curve has no
  // hole.
  const TheoryLines lines = theoryLines(points);
  EXPECT_EQ(keysOf(lines.solid), GetParam().solid);
  EXPECT_EQ(keysOf(lines.dashed), GetParam().dashed);
  EXPECT_EQ(keysOf(runLengthLine(points)), GetParam().runLength);
}

// In "eeaa" the solid line covers 0 and 1 and the dashed one runs on from 1. In "eae" each exact
// point has only an approximate neighbour, so nothing is solid and the dashed line takes all
// three. In "e-a-e" gaps isolate the points, and each stays in its own style as a line of one
// point.
INSTANTIATE_TEST_SUITE_P(SweepChartData, TheoryLineStyles,
                         ::testing::Values(LineCase{"eee", "0 1 2", "", "0 1 2"},
                                           LineCase{"aaa", "", "0 1 2", ""},
                                           LineCase{"eeaa", "0 1", "1 2 3", "0 1"},
                                           LineCase{"eae", "", "0 1 2", "0 | 2"},
                                           LineCase{"ee-ee", "0 1 | 3 4", "", "0 1 | 3 4"},
                                           LineCase{"e-a-e", "0 | 4", "2", "0 | 4"},
                                           LineCase{"eeaee", "0 1 | 3 4", "1 2 3", "0 1 | 3 4"},
                                           LineCase{"---", "", "", ""}, LineCase{"", "", "", ""}));

}  // namespace
