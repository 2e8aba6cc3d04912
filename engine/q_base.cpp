/*
 * Sets up a run from its parameters so that its first arrival is already pending, and can hand
 * those parameters back; both public constructors delegate to the private one, which differs only
 * in where times are drawn from.
 */
#include "engine/q_base.h"

#include <limits>

namespace {
// Ordered comparisons with NaN are false, so an idle window cannot win a less-than scan; `==
// kIdle` is false too, even for an idle window.
constexpr double kIdle = std::numeric_limits<double>::quiet_NaN();
}

Q_base::Q_base(const SimParameters& parameters, RunDisplay& display)
    : Q_base(parameters, display, nullptr) {}

// The run keeps a pointer to the script, so the script must outlive it.
Q_base::Q_base(const SimParameters& parameters, RunDisplay& display, DrawScript& script)
    : Q_base(parameters, display, &script) {}

Q_base::Q_base(const SimParameters& p, RunDisplay& display, DrawScript* script)
    : windowCount(p.windowCount),
      serviceModel(p.serviceModel),
      longestServiceTime(p.longestServiceTime),
      shortestServiceTime(p.shortestServiceTime),
      capacity(p.capacity),
      freeWindows(p.windowCount),
      windowCustomer(static_cast<std::size_t>(p.windowCount), 0),
      windowBusyTime(static_cast<std::size_t>(p.windowCount), 0.0),
      windowBusyTimeAtEnd(static_cast<std::size_t>(p.windowCount), 0.0),
      windowDeparture(static_cast<std::size_t>(p.windowCount), 0.0),
      windowServiceStart(static_cast<std::size_t>(p.windowCount), 0.0),
      meanInterarrivalTime(p.meanInterarrivalTime),
      meanServiceTime(p.meanServiceTime),
      horizon(p.endTime),
      endTime(p.endTime),
      arrivalOrder(p.arrivalOrder),
      serviceOrder(p.serviceOrder),
      display_(display),
      script_(script),
      dueTimes_(static_cast<std::size_t>(p.windowCount), kIdle) {
  // The draw reads script_, arrivalOrder and meanInterarrivalTime, so it has to follow the
  // initializers. It uses up the first interarrival time of the source; with now still 0, a draw
  // of 2.5 puts the first arrival at 2.5.
  nextArrival = InterarrivalTime() + now;
}

// Values are matched by position, so their order must follow SimParameters. The end comes from
// endTime because horizon moves on after T.
SimParameters Q_base::Parameters() const {
  return SimParameters{
      serviceModel,         windowCount,     capacity,     longestServiceTime, shortestServiceTime,
      meanInterarrivalTime, meanServiceTime, arrivalOrder, serviceOrder,       endTime};
}
