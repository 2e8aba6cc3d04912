#pragma once
// What a run has counted up to a moment: the plain value it hands over when the clock reaches
// the end time, from which the measured results are derived.

#include <cstdint>
#include <vector>

struct RunTotals {
  double clock = 0.0;         ///< the moment these totals stand at (the end time T)
  std::int64_t arrivals = 0;  ///< every arrival, admitted or turned away
  std::int64_t admitted = 0;
  std::int64_t lost = 0;  ///< arrivals turned away by a full system
  // The time integrals are left as the last change of their counts left them, not brought up
  // to the clock: a stretch without events before T does not count.
  double emptyTime = 0.0;   ///< time with nobody in the system
  double queueArea = 0.0;   ///< ∫ waiting-line length dt
  double systemArea = 0.0;  ///< ∫ number in the system dt
  double totalWait = 0.0;   ///< summed waits of those who left the line
  double totalSojourn = 0.0;
  double maxWait = 0.0;
  double maxSojourn = 0.0;
  int maxQueueLength = 0;
  int maxInSystem = 0;
  // Busy times count the services and the all-busy stretch in progress up to the clock.
  double allBusyTime = 0.0;
  std::vector<double> windowBusyTime;  ///< by window, from 0

  bool operator==(const RunTotals&) const = default;
};
