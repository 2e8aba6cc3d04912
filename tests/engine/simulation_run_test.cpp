// The event loop of a run: the order of events, the counters they change, the totals taken at
// the end time and what a display is told.

#include "engine/simulation_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "support/parameters.h"
#include "support/recording_display.h"

namespace {

// A run's observers: the display alone.
RunObservers shownOn(RunDisplay& display) {
  RunObservers observers;
  observers.display = &display;
  return observers;
}

RunParameters windows(int s, double endTime, int capacity = -1) {
  return Parameters().windows(s).endTime(endTime).capacity(capacity);
}

// A scripted run: the given gaps between arrivals and the given service times.
struct Scenario {
  DrawScript script;
  SimulationRun run;

  Scenario(const RunParameters& p, std::vector<double> gaps, std::vector<double> services)
      : script{std::move(gaps), std::move(services)}, run(p, script) {}

  void steps(int count) {
    for (int i = 0; i < count; ++i) {
      run.step();
    }
  }
};

TEST(SimulationRun, SimultaneousDeparturesGoHighestWindowFirst) {
  Scenario s(windows(2, 100), {1, 1, 1}, {3, 2, 5});
  s.steps(3);  // the third customer waits
  ASSERT_EQ(s.run.queueLength(), 1);
  EXPECT_EQ(s.run.nextEvent(), RunEvent::departureAt(1));  // both windows end at 4
  s.steps(1);
  EXPECT_EQ(s.run.windowCustomers()[1], 3);  // the waiting customer took window 2
  EXPECT_EQ(s.run.serviceStart(1), 4.0);
  EXPECT_EQ(s.run.nextEvent(), RunEvent::departureAt(0));
}

TEST(SimulationRun, DepartureBeforeSimultaneousArrivalWhichThenTakesTheWindow) {
  Scenario s(windows(1, 100), {1, 2}, {2, 1});
  s.steps(1);
  EXPECT_EQ(s.run.nextEvent(), RunEvent::departureAt(0));  // departure and arrival both at 3
  s.steps(1);
  EXPECT_EQ(s.run.nextEvent(), RunEvent::arrival());
  s.steps(1);
  EXPECT_EQ(s.run.queueLength(), 0);
  EXPECT_EQ(s.run.windowCustomers()[0], 2);
  EXPECT_EQ(s.run.totals().totalWait, 0.0);
}

TEST(SimulationRun, ArrivalExactlyAtTheEndTimeIsNeverHandled) {
  Scenario s(windows(1, 5), {5}, {});
  EXPECT_EQ(s.run.nextEvent(), RunEvent::endOfPhase());
  const RunTotals totals = s.run.run();
  EXPECT_EQ(totals.arrivals, 0);
  EXPECT_EQ(totals.admitted, 0);
  EXPECT_EQ(totals.clock, 5.0);
}

TEST(SimulationRun, DepartureExactlyAtTheEndTimeCountsBeforeTheTotalsAreTaken) {
  Scenario s(windows(1, 5), {2}, {3});
  const RunTotals totals = s.run.run();
  EXPECT_EQ(totals.clock, 5.0);
  EXPECT_EQ(totals.totalSojourn, 3.0);
}

TEST(SimulationRun, FullSystemTurnsArrivalsAwayAndStillDrawsTheirSuccessors) {
  Scenario s(windows(1, 100, 2), {1, 1, 1, 50}, {10, 10});
  s.steps(2);
  const double queueAreaBefore = s.run.totals().queueArea;
  s.steps(1);  // third arrival at 3: one served, one waiting, capacity 2
  const RunTotals& t = s.run.totals();
  EXPECT_EQ(t.lost, 1);
  EXPECT_EQ(t.arrivals, 3);
  EXPECT_EQ(t.admitted, 2);
  EXPECT_EQ(s.run.inSystem(), 2);
  EXPECT_EQ(s.run.queueLength(), 1);
  EXPECT_EQ(t.queueArea, queueAreaBefore);
  EXPECT_EQ(s.run.nextArrival(), 53.0);
}

TEST(SimulationRun, AnUnboundedLineAdmitsEveryone) {
  Scenario s(windows(1, 100), {1, 1, 1, 1}, {10, 10, 10, 10});
  s.steps(4);
  EXPECT_EQ(s.run.totals().lost, 0);
  EXPECT_EQ(s.run.queueLength(), 3);
}

TEST(SimulationRun, ArrivalsTakeTheLowestNumberedIdleWindow) {
  Scenario s(windows(4, 100), {1, 1, 1, 1}, {1.5, 10, 10, 10});
  s.steps(4);  // 1 → window 1 until 2.5, 2 → window 2, window 1 frees, 3 → window 1 again
  EXPECT_EQ(s.run.windowCustomers(), (std::vector<CustomerId>{3, 2, 0, 0}));
  s.steps(1);  // 4 → window 3
  EXPECT_EQ(s.run.windowCustomers(), (std::vector<CustomerId>{3, 2, 4, 0}));
}

// One window, T = 5, customers at 1, 2, 3 each served for 3: departures at 4, 7 and 10 run
// through an end of phase at 5 and two drain phases.
TEST(SimulationRun, DrainPhasesServeEveryoneAfterTheEndTime) {
  Scenario s(windows(1, 5), {1, 1, 1}, {3, 3, 3});
  RecordingDisplay display;
  const RunTotals at5 = s.run.run(shownOn(display));

  EXPECT_EQ(display.of('C'),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "7", "7", "10", "10"}));
  EXPECT_EQ(at5.clock, 5.0);
  EXPECT_EQ(at5.totalSojourn, 3.0);  // only the first customer had left
  EXPECT_EQ(at5.totalWait, 2.0);     // the second waited from 2 to 4
  EXPECT_EQ(at5.queueArea, 3.0);     // 1 × (3 − 2) + 2 × (4 − 3), not brought up to 5
  EXPECT_EQ(s.run.inSystem(), 0);
  EXPECT_EQ(s.run.freeWindows(), 1);
  EXPECT_EQ(s.run.totals().totalSojourn, 3.0 + 5.0 + 7.0);
}

TEST(SimulationRun, AccumulatorsOfASingleServedCustomer) {
  Scenario s(windows(1, 10), {2}, {3});
  const RunTotals at10 = s.run.run();
  EXPECT_EQ(at10.emptyTime, 2.0);  // the empty stretch after 5 is not counted
  EXPECT_EQ(at10.systemArea, 3.0);
  EXPECT_EQ(at10.windowBusyTime[0], 3.0);
  EXPECT_EQ(at10.maxSojourn, 3.0);
  EXPECT_EQ(at10.maxWait, 0.0);
}

TEST(SimulationRun, AllBusySpellEndsOnlyWhenTheLineIsEmpty) {
  Scenario s(windows(2, 100), {1, 1, 1}, {4, 4, 4});
  // 1 at window 1 (till 5), 2 at window 2 (till 6, all busy from 2), 3 waits at 3.
  s.steps(3);
  EXPECT_EQ(s.run.allBusySince(), 2.0);
  s.steps(1);  // departure at 5 hands the window to 3: the spell goes on
  EXPECT_EQ(s.run.totals().allBusyTime, 0.0);
  s.steps(1);  // departure at 6 leaves a window idle: the spell 2 … 6 ends
  EXPECT_EQ(s.run.totals().allBusyTime, 4.0);
}

// Customers still present at the end time count their services and the all-busy stretch up to
// it; what happens after T does not change the totals.
TEST(SimulationRun, TotalsCloseTheBusyTimesAtTheEndTime) {
  Scenario s(windows(1, 5), {1, 1}, {6, 1});  // the second waits from 2 until 7, after T = 5
  const RunTotals at5 = s.run.run();
  EXPECT_EQ(at5.windowBusyTime[0], 4.0);
  EXPECT_EQ(at5.allBusyTime, 4.0);
  EXPECT_EQ(at5.totalWait, 0.0);  // nobody left the line before T
  EXPECT_EQ(s.run.totals().totalWait, 5.0);
}

TEST(SimulationRun, TellsTheDisplayWhatHappensInTheRunsOwnTerms) {
  Scenario s(windows(1, 3), {1, 0.5}, {1, 1});
  RecordingDisplay display;
  s.run.run(shownOn(display));
  const std::vector<std::string> expected = {
      "S 0 1 2", "C 1",             // arrival at 1, served at once until 2
      "Q 1.5 1", "C 1.5",           // arrival at 1.5 waits
      "Q 2 0",   "S 0 2 3", "C 2",  // departure at 2 hands the window on until 3
      "C 3",                        // departure exactly at T = 3
      "C 3",                        // the end of phase finds nobody: the run is over
  };
  EXPECT_EQ(display.feed, expected);
  ASSERT_EQ(display.atEndTime.size(), 1u);
  EXPECT_EQ(display.atEndTime[0].clock, 3.0);
  EXPECT_EQ(display.finished, 1);
}

// A service too long for a double ends at +infinity; the idle window beside it must never be
// taken for one that is due.
TEST(SimulationRun, ServiceEndingAtInfinityLeavesIdleWindowsAlone) {
  Scenario s(windows(2, 5), {1}, {std::numeric_limits<double>::infinity()});
  s.run.run();
  EXPECT_EQ(s.run.inSystem(), 0);
  EXPECT_EQ(s.run.windowCustomers(), (std::vector<CustomerId>{0, 0}));
}

// A display that stops the run after a number of events, as the window's STOP does.
class StoppingDisplay : public RecordingDisplay {
 public:
  explicit StoppingDisplay(int events) : eventsLeft_(events) {}
  bool keepRunning() override { return --eventsLeft_ > 0; }

 private:
  int eventsLeft_;
};

TEST(SimulationRun, DisplayCanStopTheRunBeforeOrAfterTheEndTime) {
  {
    Scenario s(windows(1, 10), {1, 1, 1}, {5, 5, 5});
    StoppingDisplay display(2);  // after the second arrival, at 2
    const RunTotals atStop = s.run.run(shownOn(display));
    EXPECT_EQ(atStop.clock, 2.0);
    EXPECT_EQ(atStop.arrivals, 2);
    EXPECT_EQ(atStop.windowBusyTime[0], 1.0);  // brought up to the clock
    EXPECT_TRUE(display.atEndTime.empty());
    EXPECT_EQ(display.finished, 0);
  }
  {
    Scenario s(windows(1, 4), {1, 1, 1}, {5, 5, 5});
    StoppingDisplay display(5);  // three arrivals, the end of phase at 4, the departure at 6
    const RunTotals atEnd = s.run.run(shownOn(display));
    EXPECT_EQ(atEnd.clock, 4.0);
    ASSERT_EQ(display.atEndTime.size(), 1u);
    EXPECT_EQ(s.run.now(), 6.0);
    EXPECT_EQ(display.finished, 0);
  }
}

// The next event as the plain scan over every window finds it: departures win ties with the
// arrival, the highest-numbered of simultaneous departures goes first, and an arrival exactly
// at the horizon waits.
RunEvent scannedNextEvent(const SimulationRun& run) {
  double best = run.horizon();
  RunEvent next = RunEvent::endOfPhase();
  if (run.nextArrival() >= 0 && run.nextArrival() < best) {
    next = RunEvent::arrival();
    best = run.nextArrival();
  }
  const std::vector<CustomerId> customers = run.windowCustomers();
  for (int w = 0; w < static_cast<int>(customers.size()); ++w) {
    if (customers[static_cast<std::size_t>(w)] != 0 && run.departureAt(w) <= best) {
      next = RunEvent::departureAt(w);
      best = run.departureAt(w);
    }
  }
  return next;
}

// A thousand windows whose services end in large groups at the same instants (every time a
// multiple of 1/8, so exactly representable), with a line forming in between: every event
// must be the one the plain scan picks.
TEST(SimulationRun, ManyWindowsKeepTheOrderOfThePlainScanThroughTies) {
  std::vector<double> gaps;
  std::vector<double> services;
  for (int i = 0; i < 3000; ++i) {
    gaps.push_back(i % 1500 == 0 ? 2.0 : 0.0);  // bursts of 1500 at the same instant
    services.push_back(1.0 + 0.125 * (i % 3));  // three end times per burst
  }
  Scenario s(windows(1000, 40), gaps, services);
  int steps = 0;
  for (bool more = true; more; ++steps) {
    const RunEvent expected = scannedNextEvent(s.run);
    ASSERT_EQ(s.run.nextEvent(), expected) << "step " << steps;
    more = s.run.step();
  }
  EXPECT_GT(steps, 6000);
  EXPECT_EQ(s.run.inSystem(), 0);
  EXPECT_EQ(s.run.totals().admitted, 3000);
  EXPECT_GT(s.run.totals().maxQueueLength, 0);
}

TEST(SimulationRun, StepReportsTheLastEventOfTheRun) {
  Scenario s(windows(1, 2), {1}, {3});
  std::vector<bool> more;
  for (int i = 0; i < 3; ++i) {
    more.push_back(s.run.step());
  }
  // The arrival at 1, the end of phase at 2 with one still served, the departure at 4; the
  // next end of phase finds nobody.
  EXPECT_EQ(more, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(s.run.step());
  EXPECT_EQ(s.run.now(), 4.0);
}

// Arrivals at 1, 2 and 7, services of 3, 3 and 1 at one window, T = 10: events at 1, 2, 4, 7
// (the departure, then the arrival), 8 and the end of phase at 10.
TEST(SimulationRun, RecordsTheTotalsAtTheFirstEventAtOrAfterEachAskedTime) {
  Scenario s(windows(1, 10), {1, 1, 5}, {3, 3, 1});
  RunObservers observers;
  observers.checkpoints = {0.5, 2, 3, 3.5, 7, 9, 11};
  const RunTotals atEndTime = s.run.run(observers);

  struct Kept {
    double clock;
    std::int64_t admitted;
    double totalSojourn;
  };
  const Kept expected[] = {{1, 1, 0}, {2, 2, 0}, {4, 2, 3}, {4, 2, 3}, {7, 2, 8}, {10, 3, 9}};
  const std::vector<RunTotals>& kept = s.run.recordedTotals();
  ASSERT_EQ(kept.size(), std::size(expected));  // nothing happens at or after 11
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i].clock, expected[i].clock) << i;
    EXPECT_EQ(kept[i].admitted, expected[i].admitted) << i;
    EXPECT_EQ(kept[i].totalSojourn, expected[i].totalSojourn) << i;
  }
  // Busy times are brought up to the clock, as in the totals at the end time.
  EXPECT_EQ(kept[0].windowBusyTime, std::vector<double>{0.0});
  EXPECT_EQ(kept[3].windowBusyTime, std::vector<double>{3.0});
  EXPECT_EQ(kept.back().systemArea, atEndTime.systemArea);
  EXPECT_EQ(kept.back().windowBusyTime, atEndTime.windowBusyTime);
}

TEST(SimulationRun, RecordingTheTotalsLeavesTheRunAsItWas) {
  const RunParameters p = Parameters().windows(2).rates(1.5, 1).endTime(300);
  UniformSource plainRandom(5);
  UniformSource recordingRandom(5);
  SimulationRun plain(p, plainRandom);
  SimulationRun recording(p, recordingRandom);
  RunObservers observers;
  observers.checkpoints = {0, 100, 200, 300};
  const RunTotals a = plain.run();
  const RunTotals b = recording.run(observers);
  EXPECT_EQ(recording.recordedTotals().size(), 4u);
  EXPECT_EQ(a.clock, b.clock);
  EXPECT_EQ(a.admitted, b.admitted);
  EXPECT_EQ(a.systemArea, b.systemArea);
  EXPECT_EQ(a.totalWait, b.totalWait);
  EXPECT_EQ(plain.now(), recording.now());
  EXPECT_EQ(plainRandom.uniform01(), recordingRandom.uniform01());
}

}  // namespace

// Arrivals at 1, 2, 3, 4 at two windows, services of 6: the first two are served on arrival, the
// third starts at 7 after a wait of 4 as the first leaves after a stay of 6; at T = 7.5 the
// fourth still waits. Only what happened by T is counted, though the run serves everyone.
TEST(SimulationRun, CountsTheWaitsAndStaysOfThoseServedByTheEndTime) {
  Scenario s(windows(2, 7.5), {1, 1, 1, 1}, {6, 6, 6, 6});
  WaitHistogram waits;
  WaitHistogram stays;
  RunObservers observers;
  observers.waits = &waits;
  observers.sojourns = &stays;
  s.run.run(observers);
  EXPECT_EQ(waits.count(), 3);
  EXPECT_EQ(waits.zeroCount(), 2);
  ASSERT_EQ(waits.buckets().size(), 1U);
  EXPECT_EQ(waits.buckets()[0].lower, 4.0);
  ASSERT_EQ(stays.count(), 1);
  EXPECT_EQ(stays.buckets()[0].lower, 6.0);
}
