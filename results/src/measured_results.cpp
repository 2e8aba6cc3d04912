/*
 * Turns the raw totals of a run into its reported figures: shares and mean lengths are taken over
 * the clock time, waits and sojourns over the admitted customers, and the maxima are copied as
 * they are.
 */
#include "results/measured_results.h"

#include <cassert>

#include "engine/run_totals.h"

MeasuredResults measureResults(const RunTotals& t) {
  assert(t.admitted > 0);
  const double now = t.clock;
  const auto admitted = static_cast<double>(t.admitted);
  MeasuredResults m;
  m.simulatedTime = now;
  m.totalArrivals = t.arrivals;
  m.emptyPercent = t.emptyTime / now * 100;
  // The share is of all arrivals, not of those admitted: 1 lost out of 4 arrivals gives 25.
  m.lossPercent = static_cast<double>(t.lost) / static_cast<double>(t.arrivals) * 100;
  m.allBusyPercent = t.allBusyTime / now * 100;
  m.windowBusyPercent.reserve(t.windowBusyTime.size());
  for (const double busyTime : t.windowBusyTime) {
    m.windowBusyPercent.push_back(busyTime / now * 100);
  }
  // An area over time divided by the time is a time-weighted mean: an area of 6 over a clock of 12
  // gives 0.5.
  m.meanQueueLength = t.queueArea / now;
  m.maxQueueLength = t.maxQueueLength;
  m.meanInSystem = t.systemArea / now;
  m.maxInSystem = t.maxInSystem;
  m.meanWait = t.totalWait / admitted;
  m.maxWait = t.maxWait;
  m.meanSojourn = t.totalSojourn / admitted;
  m.maxSojourn = t.maxSojourn;
  return m;
}
