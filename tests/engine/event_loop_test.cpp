#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/draw_script.h"
#include "engine/q_base.h"
#include "recording_display.h"

namespace {

// Records the run's counters as they stand at the statistics moment.
class SnapshotDisplay : public RecordingDisplay {
 public:
  const Q_base* run = nullptr;
  struct Snapshot {
    double now, totalSojourn, totalWait, queueArea, systemArea, emptyTime;
    int arrivals, admitted, lost;
  };
  std::vector<Snapshot> snapshots;

  void ShowResultsTable(const ResultsTable& table) override {
    RecordingDisplay::ShowResultsTable(table);
    Take();
  }
  void ShowNotice(const std::string& text) override {
    RecordingDisplay::ShowNotice(text);
    Take();
  }

 private:
  void Take() {
    const Q_base& r = *run;
    snapshots.push_back({r.now, r.totalSojourn, r.totalWait, r.queueArea, r.systemArea, r.emptyTime,
                         r.arrivals, r.admitted, r.lost});
  }
};

SimParameters Windows(int s, double endTime, int capacity = -1) {
  SimParameters p;
  p.windowCount = s;
  p.endTime = endTime;
  p.capacity = capacity;
  return p;
}

// A scripted run: the given gaps between arrivals and the given service times.
struct Scenario {
  SnapshotDisplay display;
  DrawScript script;
  Q_base run;
  CustomerList list;

  Scenario(const SimParameters& p, std::vector<double> gaps, std::vector<double> services)
      : script{std::move(gaps), std::move(services)},
        run(p, display, script),
        list(display, p.windowCount) {
    display.run = &run;
  }
  // Handles the next event as Run would, without the statistics step.
  int Step() {
    const int code = run.NextEvent();
    if (code == -1) {
      return run.EndOfPhase();
    }
    if (code == 0) {
      run.Arrival(list);
    } else {
      run.Departure(code, list);
    }
    return code;
  }
};

TEST(EventLoop, SimultaneousDeparturesGoHighestWindowFirst) {
  Scenario s(Windows(2, 100), {1, 1, 1}, {3, 2, 5});
  s.Step();
  s.Step();
  s.Step();  // the third customer waits
  ASSERT_EQ(s.run.queueLength, 1);
  EXPECT_EQ(s.run.NextEvent(), 2);  // both windows end at 4
  s.Step();
  EXPECT_EQ(s.run.windowCustomer[1], 3);  // the waiting customer took window 2
  EXPECT_EQ(s.run.windowServiceStart[1], 4.0);
  EXPECT_EQ(s.run.NextEvent(), 1);
}

TEST(EventLoop, DepartureBeforeSimultaneousArrivalWhichThenTakesTheWindow) {
  Scenario s(Windows(1, 100), {1, 2}, {2, 1});
  s.Step();
  EXPECT_EQ(s.run.NextEvent(), 1);  // departure and arrival both at 3
  s.Step();
  EXPECT_EQ(s.run.NextEvent(), 0);
  s.Step();
  EXPECT_EQ(s.run.queueLength, 0);
  EXPECT_EQ(s.run.windowCustomer[0], 2);
  EXPECT_EQ(s.run.totalWait, 0.0);
}

TEST(EventLoop, ArrivalExactlyAtTheEndTimeIsNeverHandled) {
  Scenario s(Windows(1, 5), {5}, {});
  EXPECT_EQ(s.run.NextEvent(), -1);
  s.run.Run(false);
  EXPECT_EQ(s.run.arrivals, 0);
  EXPECT_EQ(s.display.notices,
            std::vector<std::string>{"来客数=0です！！パラメータを変えてください。"});
  EXPECT_TRUE(s.display.tables.empty());
}

TEST(EventLoop, DepartureExactlyAtTheEndTimeCountsBeforeTheStatistics) {
  Scenario s(Windows(1, 5), {2}, {3});
  s.run.Run(false);
  ASSERT_EQ(s.display.snapshots.size(), 1u);
  EXPECT_EQ(s.display.snapshots[0].now, 5.0);
  EXPECT_EQ(s.display.snapshots[0].totalSojourn, 3.0);
}

TEST(EventLoop, FullSystemTurnsArrivalsAwayAndStillDrawsTheirSuccessors) {
  Scenario s(Windows(1, 100, 2), {1, 1, 1, 50}, {10, 10});
  s.Step();
  s.Step();
  const double queueAreaBefore = s.run.queueArea;
  s.Step();  // third arrival at 3: one served, one waiting, capacity 2
  EXPECT_EQ(s.run.lost, 1);
  EXPECT_EQ(s.run.arrivals, 3);
  EXPECT_EQ(s.run.admitted, 2);
  EXPECT_EQ(s.run.inSystem, 2);
  EXPECT_EQ(s.run.queueLength, 1);
  EXPECT_EQ(s.run.queueArea, queueAreaBefore);
  EXPECT_EQ(s.run.nextArrival, 53.0);
}

TEST(EventLoop, CapacityZeroOrMinusOneIsUnbounded) {
  for (const int capacity : {-1, 0}) {
    Scenario s(Windows(1, 100, capacity), {1, 1, 1, 1}, {10, 10, 10, 10});
    for (int i = 0; i < 4; ++i) {
      s.Step();
    }
    EXPECT_EQ(s.run.lost, 0) << capacity;
    EXPECT_EQ(s.run.queueLength, 3) << capacity;
  }
}

TEST(EventLoop, ArrivalsTakeTheLowestNumberedIdleWindow) {
  Scenario s(Windows(4, 100), {1, 1, 1, 1}, {1.5, 10, 10, 10});
  s.Step();  // 1 → window 1, leaves at 2.5
  s.Step();  // 2 → window 2
  s.Step();  // departure from window 1 at 2.5
  s.Step();  // 3 → window 1 again
  EXPECT_EQ(s.run.windowCustomer, (std::vector<int>{3, 2, 0, 0}));
  s.Step();  // 4 → window 3
  EXPECT_EQ(s.run.windowCustomer, (std::vector<int>{3, 2, 4, 0}));
}

// One window, T = 5, customers at 1, 2, 3 each served for 3: departures at 4, 7 and 10 run
// through an end of phase at 5 and two drain phases.
TEST(EventLoop, DrainPhasesServeEveryoneAfterTheEndTime) {
  Scenario s(Windows(1, 5), {1, 1, 1}, {3, 3, 3});
  s.run.Run(true);

  std::vector<std::string> progress;
  for (const auto& line : s.display.feed) {
    if (line[0] == 'P') {
      progress.push_back(line.substr(2));
    }
  }
  EXPECT_EQ(progress, (std::vector<std::string>{"1", "2", "3", "4", "5", "7", "7", "10", "10"}));
  ASSERT_EQ(s.display.snapshots.size(), 1u);
  const auto& at5 = s.display.snapshots[0];
  EXPECT_EQ(at5.now, 5.0);
  EXPECT_EQ(at5.totalSojourn, 3.0);  // only the first customer had left
  EXPECT_EQ(at5.totalWait, 2.0);     // the second waited from 2 to 4
  EXPECT_EQ(at5.queueArea, 3.0);     // 1 × (3 − 2) + 2 × (4 − 3), not brought up to 5
  EXPECT_EQ(s.run.inSystem, 0);
  EXPECT_EQ(s.run.freeWindows, 1);
  EXPECT_EQ(s.run.totalSojourn, 3.0 + 5.0 + 7.0);
}

TEST(EventLoop, AccumulatorsOfASingleServedCustomer) {
  Scenario s(Windows(1, 10), {2}, {3});
  s.run.Run(false);
  ASSERT_EQ(s.display.snapshots.size(), 1u);
  const auto& at10 = s.display.snapshots[0];
  EXPECT_EQ(at10.emptyTime, 2.0);  // the empty stretch after 5 is not counted
  EXPECT_EQ(at10.systemArea, 3.0);
  EXPECT_EQ(s.run.windowBusyTime[0], 3.0);
  EXPECT_EQ(s.run.maxSojourn, 3.0);
  EXPECT_EQ(s.run.maxWait, 0.0);
}

TEST(EventLoop, AllBusySpellEndsOnlyWhenTheLineIsEmpty) {
  Scenario s(Windows(2, 100), {1, 1, 1}, {4, 4, 4});
  // 1 at window 1 (till 5), 2 at window 2 (till 6, all busy from 2), 3 waits at 3.
  for (int i = 0; i < 3; ++i) {
    s.Step();
  }
  EXPECT_EQ(s.run.allBusySince, 2.0);
  s.Step();  // departure at 5 hands the window to 3: the spell goes on
  EXPECT_EQ(s.run.allBusyTime, 0.0);
  s.Step();  // departure at 6 leaves a window idle: the spell 2 … 6 ends
  EXPECT_EQ(s.run.allBusyTime, 4.0);
}

TEST(EventLoop, FeedsChartsAfterEveryEventInOrder) {
  Scenario s(Windows(1, 3), {1, 0.5}, {1, 1});
  s.run.Run(true);
  const std::vector<std::string> expected = {
      // arrival at 1, served at once until 2
      "S2 3 1 0", "S3 3 1.5", "S1 1 0", "S1 1 0", "G 1 2 1", "P 1",
      // arrival at 1.5 waits
      "S2 3 2 1", "S3 3 1.5", "S1 1.5 0", "S1 1.5 1", "G 1 2 1", "P 1.5",
      // departure at 2 hands the window to the waiting customer until 3
      "S2 3 2 1", "S3 3 1.5", "S1 2 1", "S1 2 0", "G 2 3 1", "P 2",
      // departure exactly at T = 3
      "S2 3 2 1", "S3 3 1.5", "S1 3 0", "S1 3 0", "P 3",
      // end of phase finds nobody: the run is over
      "S2 3 2 1", "S3 3 1.5", "S1 3 0", "S1 3 0", "P 3"};
  EXPECT_EQ(s.display.feed, expected);
  EXPECT_EQ(s.display.resultsPageShown, 1);
  EXPECT_EQ(s.display.tables.size(), 1u);
}

// A service too long for a double ends at +infinity; the idle window beside it must never be
// taken for one that is due.
TEST(EventLoop, ServiceEndingAtInfinityLeavesIdleWindowsAlone) {
  Scenario s(Windows(2, 5), {1}, {std::numeric_limits<double>::infinity()});
  s.run.Run(false);
  EXPECT_EQ(s.run.inSystem, 0);
  EXPECT_EQ(s.run.windowCustomer, (std::vector<int>{0, 0}));
}

TEST(EventLoop, WithoutDisplayNothingIsFedButTheStatisticsAreTaken) {
  Scenario s(Windows(2, 20), {1, 1, 1, 1}, {3, 3, 3, 3});
  s.run.Run(false);
  EXPECT_TRUE(s.display.feed.empty());
  EXPECT_EQ(s.display.resultsPageShown, 0);
  EXPECT_EQ(s.display.tables.size(), 1u);
}

}  // namespace
