// The run pool: whatever the number of threads, runs and notices come back in the order they
// were queued, with the same results; a delivery that ends the batch stops the queue.

#include "batch/ordered_run_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/parameters.h"

namespace {

// A short run per job, every tenth a notice that must keep its place among them.
std::vector<RunJob> jobs(int count) {
  std::vector<RunJob> queued;
  for (int i = 0; i < count; ++i) {
    RunJob job;
    if (i % 10 == 9) {
      job.notice = "notice " + std::to_string(i);
    } else {
      job.parameters = Parameters().windows(1 + i % 3).rates(0.5 + 0.01 * i, 1).endTime(20);
      job.runIndex = i;
    }
    queued.push_back(job);
  }
  return queued;
}

// What was delivered, in order: each notice, or the run's index and its measured L.
std::vector<std::string> delivered(int threads, int count) {
  std::vector<std::string> seen;
  OrderedRunPool pool(threads, 4242, [&seen](const RunJob& job, const RunOutcome& outcome) {
    if (job.notice) {
      seen.push_back(*job.notice);
    } else {
      const RunReport& report = outcome->value();
      seen.push_back(std::to_string(job.runIndex) + " " +
                     (report.measured ? std::to_string(report.measured->meanInSystem) : "none"));
    }
    return true;
  });
  for (RunJob& job : jobs(count)) {
    EXPECT_TRUE(pool.submit(std::move(job)));
  }
  EXPECT_TRUE(pool.drain());
  return seen;
}

TEST(OrderedRunPool, DeliversInQueueOrderWithTheSameResultsOnAnyNumberOfThreads) {
  // More jobs than the pool holds at once, so that the queuing thread waits for room.
  const int count = 400;
  const std::vector<std::string> one = delivered(1, count);
  ASSERT_EQ(one.size(), static_cast<std::size_t>(count));
  EXPECT_EQ(one[9], "notice 9");
  for (const int threads : {2, 8}) {
    EXPECT_EQ(delivered(threads, count), one) << threads << " threads";
  }
}

TEST(OrderedRunPool, ADeliveryThatEndsTheBatchDropsTheRest) {
  for (const int threads : {1, 8}) {
    int deliveries = 0;
    OrderedRunPool pool(
        threads, 7, [&deliveries](const RunJob&, const RunOutcome&) { return ++deliveries < 25; });
    bool accepted = true;
    int submitted = 0;
    for (RunJob& job : jobs(1000)) {
      accepted = pool.submit(std::move(job));
      if (!accepted) {
        break;
      }
      ++submitted;
    }
    EXPECT_FALSE(accepted && pool.drain()) << threads << " threads";
    EXPECT_EQ(deliveries, 25) << threads << " threads";
    EXPECT_LT(submitted, 1000) << threads << " threads";
  }
}

}  // namespace
