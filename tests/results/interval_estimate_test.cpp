// Means, deviations and 95 % intervals against figures worked by hand and Student-t tables.

#include "results/interval_estimate.h"

#include "results/trial_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(StudentT95, MatchesTheTables) {
  const struct {
    std::int64_t degrees;
    double quantile;
  } table[] = {
      {1, 12.706204736}, {4, 2.776445105}, {9, 2.262157163}, {19, 2.093024054}, {399, 1.965927}};
  for (const auto& row : table) {
    // The tolerance of 1e-6 suits the row for 399 degrees, which is given to six decimals only.
    EXPECT_NEAR(studentT95(row.degrees), row.quantile, 1e-6) << row.degrees;
  }
}

TEST(IntervalAccumulator, GivesMeanDeviationAndHalfWidth) {
  IntervalAccumulator trials;
  for (const double x : {2.0, 4.0, 4.0, 4.0, 5.0, 5.0, 7.0, 9.0}) {
    trials.add(x);
  }
  const IntervalEstimate e = trials.estimate();
  EXPECT_EQ(e.count, 8);
  EXPECT_DOUBLE_EQ(e.mean, 5.0);
  // Σ(x − 5)² = 32 over 7; t_{0.975, 7} = 2.364624252.
  EXPECT_NEAR(*e.standardDeviation, std::sqrt(32.0 / 7.0), 1e-14);
  // The half-width is t·s/√n with n − 1 = 7 degrees of freedom, about 2.365·2.138/2.828 = 1.79.
  EXPECT_NEAR(*e.halfWidth, 2.364624252 * std::sqrt(32.0 / 7.0) / std::sqrt(8.0), 1e-8);
  // halfWidthsFrom measures the distance from the mean in half-widths: 6.0 lies 1/1.79 = 0.56 away
  // and 5.5 about 0.28, both inside the interval.
  EXPECT_NEAR(*e.halfWidthsFrom(6.0), 1.0 / *e.halfWidth, 1e-14);
  EXPECT_LT(*e.halfWidthsFrom(5.5), 1.0);
}

// Squares near 1e18 lie beyond the 2^53 up to which a double holds every integer, so a deviation
// taken from a plain sum of squares would lose this spread. Around the mean the deviations are -1,
// 0 and 1, giving √(2/2) = 1.
TEST(IntervalAccumulator, KeepsTheDigitsOfASmallSpreadBesideALargeMean) {
  IntervalAccumulator trials;
  for (const double x : {1e9 + 1, 1e9 + 2, 1e9 + 3}) {
    trials.add(x);
  }
  EXPECT_DOUBLE_EQ(*trials.estimate().standardDeviation, 1.0);
}

TEST(IntervalAccumulator, HasNoIntervalBelowTwoTrialsAndAPointIntervalForEqualOnes) {
  IntervalAccumulator one;
  one.add(3.0);
  // One trial leaves no degree of freedom for a spread, so both the half-width and the distance
  // counted in it are empty, not zero.
  EXPECT_FALSE(one.estimate().halfWidth);
  EXPECT_FALSE(one.estimate().halfWidthsFrom(3.0));

  IntervalAccumulator equal;
  equal.add(0.0);
  equal.add(0.0);
  EXPECT_EQ(*equal.estimate().halfWidth, 0.0);
  EXPECT_EQ(*equal.estimate().halfWidthsFrom(0.0), 0.0);
  // With a half-width of 0 the distance is 0 at the mean itself and infinite anywhere else, which
  // avoids the NaN of 0/0.
  EXPECT_EQ(*equal.estimate().halfWidthsFrom(0.1), std::numeric_limits<double>::infinity());
}

// The verdict beside a theory: round-off is no miss, and a miss never reads like a hit.
TEST(QuantitySummaryVerdict, TellsRoundOffFromAMissAndAMissFromInside) {
  // Three equal trials at 0 give a half-width of 0, so a theory of 1e-41 can only count as inside
  // through an allowance for round-off; 0.1 is a true miss and reads "inf".
  const IntervalEstimate point{3, 0.0, 0.0, 0.0};
  // Mean 10 and half-width 1 make each verdict easy to follow: a theory of 12.375 lies 2.375
  // half-widths away and prints as "2.38".
  const IntervalEstimate unit{3, 10.0, 1.0, 1.0};
  const struct {
    IntervalEstimate estimate;
    double theory;
    std::string verdict;
  } cases[] = {
      {point, 0.0, "inside"},      {point, 1e-41, "inside"}, {point, 0.1, "inf"},
      {unit, 10.5, "inside"},      {unit, 11.0, "inside"},   {unit, 11.004, "1.004"},
      {unit, 11.00001, "1.00001"}, {unit, 12.375, "2.38"},   {unit, 8.0, "2.00"},
  };
  for (const auto& c : cases) {
    QuantitySummary q{"Lq", c.estimate, c.theory, "exact", std::nullopt};
    // Two decimals are the usual form, as in "2.00", but a near miss gets more: 11.004 prints
    // "1.004", since "1.00" would look like the edge at 11.0, which is inside.
    EXPECT_EQ(q.verdict(), c.verdict) << c.theory;
  }
}

}  // namespace
