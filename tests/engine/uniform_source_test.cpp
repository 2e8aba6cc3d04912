/*
 * Pins down the two ways a UniformSource makes numbers. Seeded through its constructor, it yields
 * whole numbers k from 0 to 32767; uniform01 passes over both ends and turns the rest into
 * kUniformValues[k], which is k times 1/32767 worked out in extended precision and then rounded to
 * double. A source from independentStream takes its uniforms from Philox blocks chosen by seed and
 * run index instead. Values are compared exactly, so a change in rounding or in the number of
 * steps taken shows up here.
 */
#include "engine/uniform_source.h"

#include <Random123/philox.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

struct SeedCase {
  std::uint32_t seed;
  std::vector<int> first;
};

// The step thrown away after seeding shows in the rows: seed 1 gives what seed 0 gives from its
// second output on (130, 10982, 1090, 11656), without the 346.
TEST(UniformSource, FirstOutputsAfterSeedDiscardOneStep) {
  const SeedCase cases[] = {
      {0, {346, 130, 10982, 1090, 11656}},
      {1, {130, 10982, 1090, 11656, 7117}},
      {12345, {24996, 10921, 23577, 19316, 10386}},
  };
  for (const auto& c : cases) {
    UniformSource source(c.seed);
    std::vector<int> got;
    for (std::size_t i = 0; i < c.first.size(); ++i) {
      got.push_back(source.nextInt());
    }
    EXPECT_EQ(got, c.first) << "seed " << c.seed;
  }
}

TEST(UniformSource, ExtendedProductDiffersFromDivisionForExactlyFourValues) {
  std::vector<int> differing;
  for (int k = 1; k <= 32766; ++k) {
    const double extended = kUniformValues[static_cast<std::size_t>(k)];
    const double divided = k / 32767.0;
    if (extended != divided) {
      differing.push_back(k);
      // Both values lie below 1, so the step up to the next double is one unit in the last place:
      // the two roundings may part by that much and no more.
      EXPECT_EQ(std::fabs(extended - divided), std::nextafter(divided, 2.0) - divided) << k;
    }
  }
  EXPECT_EQ(differing, (std::vector<int>{31935, 32191, 32447, 32703}));
}

TEST(UniformSource, ComputedValuesAreTheTableForEveryOutput) {
  for (int k = 1; k <= 32766; ++k) {
    ASSERT_EQ(std::bit_cast<std::uint64_t>(UniformSource::classicUniform(k)),
              std::bit_cast<std::uint64_t>(kUniformValues[static_cast<std::size_t>(k)]))
        << k;
  }
}

TEST(UniformSource, ExtendedProductMatchesThe80BitFormatWhereTheCompilerHasIt) {
  if constexpr (LDBL_MANT_DIG != 64) {
    GTEST_SKIP() << "long double is not the 64-bit-significand format here";
  } else {
    // Three roundings in this order make the value: the reciprocal to 64 bits, the product to 64
    // bits, the result to double. Dividing directly rounds once and misses four of the values.
    const long double reciprocal = 1.0L / 32767.0L;
    for (int k = 0; k <= 32767; ++k) {
      const auto native = static_cast<double>(static_cast<long double>(k) * reciprocal);
      ASSERT_EQ(extendedUniformProduct(k), native) << k;
      ASSERT_EQ(kUniformValues[static_cast<std::size_t>(k)], native) << k;
    }
  }
}

// Finds a seed whose first output after seeding is the given value.
std::uint32_t seedGivingFirst(int value) {
  // The search has no bound, so the value must be one that some seed gives first; each try needs a
  // fresh source.
  for (std::uint32_t seed = 0;; ++seed) {
    if (UniformSource(seed).nextInt() == value) {
      return seed;
    }
  }
}

TEST(UniformSource, Uniform01SkipsTheEndsOfTheRange) {
  for (const int end : {0, 32767}) {
    const std::uint32_t seed = seedGivingFirst(end);
    UniformSource outputs(seed);
    outputs.nextInt();
    const int following = outputs.nextInt();
    ASSERT_NE(following, 0);
    ASSERT_NE(following, 32767);

    UniformSource source(seed);
    // The second source starts at the same end value, so uniform01 must take exactly one more
    // step. Dividing gives the expected value as long as `following` is not one of the four where
    // the table differs.
    EXPECT_EQ(source.uniform01(), following / 32767.0) << "end " << end;
  }
}

// A million draws stay strictly between 0 and 1 and reach the smallest and largest steps.
TEST(UniformSource, Uniform01StaysInsideTheOpenInterval) {
  UniformSource source(2026);
  double lowest = 1.0;
  double highest = 0.0;
  for (int i = 0; i < 1'000'000; ++i) {
    const double u = source.uniform01();
    ASSERT_GT(u, 0.0);
    ASSERT_LT(u, 1.0);
    lowest = std::min(lowest, u);
    highest = std::max(highest, u);
  }
  EXPECT_EQ(lowest, 1 / 32767.0);
  EXPECT_EQ(highest, kUniformValues[32766]);
}

}  // namespace

// A run's independent stream is its counter's Philox blocks in order, two uniforms each, however
// many blocks are made at a time: checked against Random123 across several refills, for a run
// index above 32 bits too.
TEST(UniformSource, IndependentStreamIsPhiloxBlocksInOrder) {
  for (const auto& [seed, runIndex] :
       std::vector<std::pair<std::uint32_t, std::uint64_t>>{{4242, 0}, {7, (1ULL << 32) + 5}}) {
    UniformSource stream = UniformSource::independentStream(seed, runIndex);
    for (std::uint64_t block = 0; block < 100; ++block) {
      // The block number fills the two low words and the run index the two high ones. Run (1 <<
      // 32) + 5 gives the words 5 and 1, so cutting the index to 32 bits would be noticed.
      const r123::Philox4x32::ctr_type counter = {
          {static_cast<std::uint32_t>(block), static_cast<std::uint32_t>(block >> 32),
           static_cast<std::uint32_t>(runIndex), static_cast<std::uint32_t>(runIndex >> 32)}};
      const r123::Philox4x32::ctr_type bits = r123::Philox4x32()(counter, {{seed, 0x7A1u}});
      for (std::size_t i = 0; i < 2; ++i) {
        // Words 0 and 1 of a block make its first uniform, words 2 and 3 its second, the earlier
        // word on top. The shift keeps the upper 53 bits, the precision of a double.
        const std::uint64_t word = (std::uint64_t{bits.v[2 * i]} << 32) | bits.v[2 * i + 1];
        ASSERT_EQ(stream.uniform01(), (static_cast<double>(word >> 11) + 0.5) * 0x1p-53)
            << "block " << block << " of run " << runIndex;
      }
    }
  }
}
