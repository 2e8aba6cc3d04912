#include "input/run_feasibility.h"

#include <gtest/gtest.h>
#include <unistd.h>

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
    const std::optional<Problem> why = checkFeasible(c.parameters, c.available);
    if (c.notice == nullptr) {
      EXPECT_FALSE(why) << c.name << ": " << why.value_or(Problem{}).message;
    } else {
      ASSERT_TRUE(why) << c.name;
      EXPECT_EQ(why->kind, Problem::Kind::Refused) << c.name;
      EXPECT_NE(why->message.find(c.notice), std::string::npos) << c.name << ": " << why->message;
    }
  }
}

TEST(RunFeasibility, PeakLineIsTheGrowthOverTheEndTime) {
  EXPECT_DOUBLE_EQ(expectedPeakLine(Parameters().windows(2).rates(3, 1).endTime(100)), 100.0);
  EXPECT_EQ(expectedPeakLine(Parameters().windows(2).rates(1.5, 1).endTime(100)), 0.0);
  EXPECT_DOUBLE_EQ(expectedArrivals(Parameters().rates(0.8, 1).endTime(1000)), 800.0);
}

// What the system says is available now lies within its physical memory: a reading that fell
// through to "all of it" or to nothing would let any line in, or none.
TEST(RunFeasibility, AvailableMemoryIsReadFromTheSystem) {
  const auto physical = static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) *
                        static_cast<std::uint64_t>(sysconf(_SC_PAGE_SIZE));
  const std::uint64_t available = availableMemoryBytes();
  EXPECT_LE(available, physical);
  EXPECT_GE(available, std::uint64_t{16} << 20);
}

}  // namespace
