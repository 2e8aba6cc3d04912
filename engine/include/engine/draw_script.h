#pragma once
// Test seam: hands a run scripted inter-arrival and service times in place of random draws,
// so that small hand-made scenarios can be checked event by event.

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <vector>

struct DrawScript {
  std::vector<double> interarrivalTimes;  ///< used in order; once used up, nobody else arrives
  std::vector<double> serviceTimes;       ///< used in order; running out is a broken scenario
  std::size_t interarrivalsUsed = 0;
  std::size_t servicesUsed = 0;

  double nextInterarrival() {
    if (interarrivalsUsed == interarrivalTimes.size()) {
      return std::numeric_limits<double>::infinity();
    }
    return interarrivalTimes[interarrivalsUsed++];
  }

  double nextService() {
    if (servicesUsed == serviceTimes.size()) {
      throw std::logic_error("scripted service times used up");
    }
    return serviceTimes[servicesUsed++];
  }
};
