#include "engine/departure_queue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

struct Workload {
  const char* name;
  int windows;
  double serviceTimeHint;  ///< what the queue is told a service lasts
  double serviceTime;      ///< what services last (exponential mean)
  double tick;             ///< ends rounded to this, so that many tie; 0: none
  double farShare;         ///< share of services that end at +∞ or far beyond the rest
};

// Random services against an ordered set: the queue must hand back every departure in the
// order of the plain scan (earliest end, then highest window) however well or badly its day
// fits the services, with ties, and with ends at +∞ or a year or more away.
TEST(DepartureQueue, GivesTheDeparturesInTheOrderOfTheScan) {
  const Workload workloads[] = {
      {"well sized", 1024, 4, 4, 0, 0},
      {"day far too short", 300, 1e-6, 4, 0, 0.01},
      {"day far too long", 300, 1e6, 4, 0, 0},
      {"ties at a coarse tick", 1000, 1, 1, 0.125, 0},
      {"ends at infinity and far away", 64, 1, 1, 0, 0.2},
      {"clock far beyond a day", 100, 1e-12, 1, 0, 0.05},
  };
  for (const Workload& w : workloads) {
    SCOPED_TRACE(w.name);
    std::mt19937_64 random(42);
    std::exponential_distribution<double> service(1 / w.serviceTime);
    std::uniform_real_distribution<double> unit(0, 1);
    DepartureQueue queue(w.windows, w.serviceTimeHint);
    // Ordered as the scan picks: earliest end first, then the highest window.
    std::set<std::pair<double, int>> expected;
    std::vector<int> idle;
    for (int i = 0; i < w.windows; ++i) {
      idle.push_back(i);
    }
    double clock = 1e3;
    const auto start = [&] {
      const auto at = static_cast<std::size_t>(unit(random) * static_cast<double>(idle.size()));
      const int window = idle[at];
      idle[at] = idle.back();
      idle.pop_back();
      double due = clock + service(random);
      if (w.tick > 0) {
        due = clock + std::ceil(service(random) / w.tick) * w.tick;
      }
      if (unit(random) < w.farShare) {
        due = unit(random) < 0.5 ? std::numeric_limits<double>::infinity() : clock * 1e6;
      }
      queue.add(due, window);
      expected.insert({due, -window});
    };
    for (int step = 0; step < 200'000; ++step) {
      if (!idle.empty() && (expected.empty() || unit(random) < 0.5)) {
        start();
        continue;
      }
      ASSERT_FALSE(queue.empty());
      const auto [due, negativeWindow] = *expected.begin();
      ASSERT_EQ(queue.first().due, due) << "step " << step;
      ASSERT_EQ(queue.first().window, -negativeWindow) << "step " << step;
      queue.removeFirst();
      expected.erase(expected.begin());
      idle.push_back(-negativeWindow);
      clock = due;
    }
    while (!expected.empty()) {
      ASSERT_EQ(queue.first().window, -expected.begin()->second);
      queue.removeFirst();
      expected.erase(expected.begin());
    }
    EXPECT_TRUE(queue.empty());
  }
}

}  // namespace
