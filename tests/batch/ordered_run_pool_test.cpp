// The run pool: whatever the number of threads, runs and notices come back in the order they
// were queued, with the same results; a delivery that ends the batch stops the queue.

#include "batch/ordered_run_pool.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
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

// The threads that the system will not start (a limit on memory here) leave the runs to those
// that did, with the same deliveries, instead of ending the program.
TEST(OrderedRunPool, RunsOnTheThreadsThatCouldStart) {
  const std::vector<std::string> expected = delivered(1, 100);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Room for a few more thread stacks beside what the process has mapped already.
    std::ifstream status("/proc/self/status");
    std::string word;
    rlim_t mapped = 0;
    while (status >> word) {
      if (word == "VmSize:") {
        status >> mapped;
        break;
      }
    }
    const rlim_t limit = mapped * 1024 + (rlim_t{128} << 20);
    const rlimit memory{limit, limit};
    ::setrlimit(RLIMIT_AS, &memory);
    ::_exit(delivered(256, 100) == expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the pool ended the program";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// An interruption cuts the run in hand short: it and the jobs after it are not delivered.
TEST(OrderedRunPool, AnInterruptionCutsTheRunInHandShort) {
  for (const int threads : {1, 2}) {
    std::atomic<bool> stop = false;
    int deliveries = 0;
    OrderedRunPool pool(
        threads, 7,
        [&](const RunJob&, const RunOutcome&) {
          stop = ++deliveries == 3;
          return true;
        },
        OrderedRunPool::Measures{}, [&stop] { return stop.load(); });
    std::vector<RunJob> queued = jobs(8);
    // Runs that would take hours, behind three short ones.
    for (std::size_t i = 3; i < queued.size(); ++i) {
      queued[i].notice.reset();
      queued[i].parameters = Parameters().windows(1).rates(0.5, 1).endTime(1e12);
    }
    for (RunJob& job : queued) {
      if (!pool.submit(std::move(job))) {
        break;
      }
    }
    pool.drain();
    EXPECT_TRUE(pool.cutShort()) << threads << " threads";
    EXPECT_EQ(deliveries, 3) << threads << " threads";
  }
}

}  // namespace
