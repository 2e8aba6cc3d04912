#include "input/run_feasibility.h"

#include <gtest/gtest.h>

#include "support/parameters.h"

namespace {

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

// A run that can never finish, or would not fit, is refused with a notice that names its size.
TEST(RunFeasibility, RunsThatCannotFinishOrFitAreRefused) {
  const struct {
    const char* name;
    RunParameters parameters;
    std::uint64_t available;
    const char* notice;  ///< a part of it; nullptr when the run can go
  } cases[] = {
      {"the start-up model", startupModel(), kGiB, nullptr},
      {"λT beyond 2^53", Parameters().rates(1e300, 1e300), kGiB, "λT=1e+303"},
      {"T beyond 2^53 arrivals", Parameters().rates(0.8, 1).endTime(1e308), kGiB, "λT=8e+307"},
      {"an overloaded line of 10^9", Parameters().rates(2, 1).endTime(1e9), kGiB,
       "待ち行列の見込み 1e+09 人（4.8e+10 バイト）"},
      {"the same line in enough memory", Parameters().rates(2, 1).endTime(1e9), 64 * kGiB, nullptr},
      {"overloaded with a capacity", Parameters().rates(2, 1).endTime(1e9).capacity(10), 1,
       nullptr},
      {"several windows keep up", Parameters().windows(3).rates(2, 1).endTime(1e12), 1, nullptr},
  };
  for (const auto& c : cases) {
    const auto why = runInfeasibility(c.parameters, c.available);
    if (c.notice == nullptr) {
      EXPECT_FALSE(why) << c.name << ": " << why.value_or("");
    } else {
      ASSERT_TRUE(why) << c.name;
      EXPECT_NE(why->find(c.notice), std::string::npos) << c.name << ": " << *why;
    }
  }
}

TEST(RunFeasibility, PeakLineIsTheGrowthOverTheEndTime) {
  EXPECT_DOUBLE_EQ(expectedPeakLine(Parameters().windows(2).rates(3, 1).endTime(100)), 100.0);
  EXPECT_EQ(expectedPeakLine(Parameters().windows(2).rates(1.5, 1).endTime(100)), 0.0);
  EXPECT_DOUBLE_EQ(expectedArrivals(Parameters().rates(0.8, 1).endTime(1000)), 800.0);
  EXPECT_GT(availableMemoryBytes(), std::uint64_t{0});
}

}  // namespace
