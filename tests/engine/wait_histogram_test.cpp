// The histogram of waits: percentiles and shares read from its buckets agree with the exact
// order statistics of what was counted to its resolution, at any scale.

#include "engine/wait_histogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(WaitHistogram, PercentilesAndSharesWithinATenthOfAPercentAtAnyScale) {
  for (const double scale : {1e-6, 1.0, 3.7e5}) {
    WaitHistogram h;
    std::vector<double> times;
    for (int i = 0; i < 1000; ++i) {
      h.add(0.0);
    }
    for (int i = 1; i <= 9000; ++i) {
      // Spread over six octaves, unevenly.
      times.push_back(scale * std::pow(1.0 + i / 1500.0, 3.0));
      h.add(times.back());
    }
    std::sort(times.begin(), times.end());
    EXPECT_EQ(h.count(), 10000);
    EXPECT_DOUBLE_EQ(h.positiveShare(), 0.9);
    // Rank 500 of 10000 falls among the 1000 zeros, which sort before every positive wait.
    EXPECT_EQ(h.quantile(0.05), 0.0);
    for (const double p : {0.5, 0.9, 0.95, 0.99}) {
      // The rank among all waits becomes an index into the positive ones: p = 0.5 is rank 5000,
      // less the 1000 zeros and less 1 for counting from 0, so times[3999].
      const double exact = times[static_cast<std::size_t>(p * 10000) - 1000 - 1];
      EXPECT_NEAR(h.quantile(p) / exact, 1.0, 1.0 / 1024) << p << " at " << scale;
    }
    const double median = times[3999];
    EXPECT_NEAR(h.shareAtMost(median), 0.5, 2e-3);
    EXPECT_EQ(h.shareAtMost(times.back() * 1.01), 1.0);
  }
}

TEST(WaitHistogram, TimesOutsideTheRangeCountInItsEndBuckets) {
  WaitHistogram h;
  h.add(1e-300);
  h.add(std::numeric_limits<double>::infinity());
  h.add(std::nan(""));
  EXPECT_EQ(h.count(), 3);
  // The tiny and the infinite time take the two end buckets, which leaves the NaN as the one zero;
  // nothing added is dropped from the count.
  EXPECT_EQ(h.zeroCount(), 1);
  const std::vector<WaitHistogram::Bucket> buckets = h.buckets();
  ASSERT_EQ(buckets.size(), 2U);
  EXPECT_EQ(buckets.front().lower, std::ldexp(1.0, WaitHistogram::kLowestExponent));
  EXPECT_EQ(buckets.back().upper, std::ldexp(1.0, WaitHistogram::kHighestExponent + 1));
}

TEST(WaitHistogram, MergedEqualsCountedTogether) {
  WaitHistogram a;
  WaitHistogram b;
  WaitHistogram both;
  for (int i = 0; i < 500; ++i) {
    // Zeros go to both parts (i = 0 to a, i = 7 to b) and their positive waits overlap in range,
    // so merging has to add up the zero counts as well as the buckets.
    const double x = i % 7 == 0 ? 0.0 : 0.01 * i * i;
    (i % 3 == 0 ? a : b).add(x);
    both.add(x);
  }
  a.merge(b);
  EXPECT_EQ(a.count(), both.count());
  EXPECT_EQ(a.buckets().size(), both.buckets().size());
  EXPECT_EQ(a.quantile(0.9), both.quantile(0.9));
}

}  // namespace
