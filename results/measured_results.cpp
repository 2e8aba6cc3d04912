#include "results/measured_results.h"

#include <cassert>

#include "engine/q_base.h"

namespace {

// The services in progress and the all-busy stretch in progress count up to the clock; the
// areas and the empty time are deliberately left as the last change of their counts left them.
void CloseBusyTimes(Q_base& run) {
  int busy = 0;
  for (int i = 0; i < run.windowCount; ++i) {
    if (run.windowCustomer[i] >= 1) {
      run.windowBusyTimeAtEnd[i] = run.now - run.windowServiceStart[i] + run.windowBusyTime[i];
      ++busy;
    } else {
      run.windowBusyTimeAtEnd[i] = run.windowBusyTime[i];
    }
  }
  run.allBusyTimeAtEnd =
      busy == run.windowCount ? run.now - run.allBusySince + run.allBusyTime : run.allBusyTime;
}

}  // namespace

MeasuredResults MeasureResults(Q_base& run) {
  assert(run.admitted > 0);
  CloseBusyTimes(run);

  const double now = run.now;
  const auto admitted = static_cast<double>(run.admitted);
  MeasuredResults m;
  m.simulatedTime = now;
  m.totalArrivals = run.arrivals;
  m.emptyPercent = run.emptyTime / now * 100;
  m.lossPercent = static_cast<double>(run.lost) / static_cast<double>(run.arrivals) * 100;
  m.allBusyPercent = run.allBusyTimeAtEnd / now * 100;
  m.windowBusyPercent.reserve(run.windowBusyTimeAtEnd.size());
  for (const double busyTime : run.windowBusyTimeAtEnd) {
    m.windowBusyPercent.push_back(busyTime / now * 100);
  }
  m.meanQueueLength = run.queueArea / now;
  m.maxQueueLength = run.maxQueueLength;
  m.meanInSystem = run.systemArea / now;
  m.maxInSystem = run.maxInSystem;
  m.meanWait = run.totalWait / admitted;
  m.maxWait = run.maxWait;
  m.meanSojourn = run.totalSojourn / admitted;
  m.maxSojourn = run.maxSojourn;
  return m;
}
