// The event loop of a run. There is no event list: the next event is found each time by
// comparing the pending arrival, the scheduled end of every busy window and the horizon.

#include "engine/simulation_run.h"

#include <cassert>
#include <limits>

#include "engine/run_display.h"

namespace {
constexpr double kIdle = std::numeric_limits<double>::quiet_NaN();
}

SimulationRun::SimulationRun(const RunParameters& parameters, UniformSource& random)
    : SimulationRun(parameters, &random, nullptr) {}

SimulationRun::SimulationRun(const RunParameters& parameters, DrawScript& script)
    : SimulationRun(parameters, nullptr, &script) {}

SimulationRun::SimulationRun(const RunParameters& p, UniformSource* random, DrawScript* script)
    : parameters_(p),
      random_(random),
      script_(script),
      customers_(p.windowCount),
      freeWindows_(p.windowCount),
      windowCustomer_(static_cast<std::size_t>(p.windowCount), 0),
      windowDeparture_(static_cast<std::size_t>(p.windowCount), 0.0),
      windowServiceStart_(static_cast<std::size_t>(p.windowCount), 0.0),
      dueTimes_(static_cast<std::size_t>(p.windowCount), kIdle),
      horizon_(p.endTime) {
  totals_.windowBusyTime.assign(static_cast<std::size_t>(p.windowCount), 0.0);
  nextArrival_ = interarrivalTime() + now_;
}

RunTotals SimulationRun::run(RunDisplay* display) {
  display_ = display;
  RunTotals atEndTime;
  bool endTimePending = true;
  bool more = true;
  while (more) {
    more = step();
    if (display_ != nullptr) {
      display_->clockAdvanced(now_);
    }
    if (endTimePending && !(now_ < parameters_.endTime)) {
      atEndTime = totalsAtClock();
      endTimePending = false;
      if (display_ != nullptr) {
        display_->endTimeReached(atEndTime);
      }
    }
    if (display_ != nullptr && !display_->keepRunning()) {
      display_ = nullptr;
      return endTimePending ? totalsAtClock() : atEndTime;
    }
  }
  assert(customers_.empty());
  if (display_ != nullptr) {
    display_->runFinished();
  }
  display_ = nullptr;
  return atEndTime;
}

bool SimulationRun::step() {
  const int code = nextEventCode();
  if (code == -1) {
    return endOfPhase() > -2;
  }
  if (code == 0) {
    arrival();
  } else {
    departure(code - 1);
  }
  return true;
}

RunEvent SimulationRun::nextEvent() const {
  const int code = nextEventCode();
  if (code == -1) {
    return RunEvent::endOfPhase();
  }
  return code == 0 ? RunEvent::arrival() : RunEvent::departureAt(code - 1);
}

// The services in progress and the all-busy stretch in progress count up to the clock; the
// areas and the empty time are deliberately left as the last change of their counts left them.
RunTotals SimulationRun::totalsAtClock() const {
  RunTotals totals = totals_;
  totals.clock = now_;
  int busy = 0;
  for (std::size_t i = 0; i < windowCustomer_.size(); ++i) {
    if (windowCustomer_[i] >= 1) {
      totals.windowBusyTime[i] = now_ - windowServiceStart_[i] + totals_.windowBusyTime[i];
      ++busy;
    }
  }
  if (busy == parameters_.windowCount) {
    totals.allBusyTime = now_ - allBusySince_ + totals_.allBusyTime;
  }
  return totals;
}

// Departures win ties with the arrival (≤ against <), the highest-numbered of simultaneous
// departures goes first (the scan keeps the last ≤), and an arrival exactly at the horizon
// is never taken while a departure there is.
int SimulationRun::nextEventCode() const {
  double best = horizon_;
  int result = -1;
  if (nextArrival_ >= 0 && nextArrival_ < best) {
    result = 0;
    best = nextArrival_;
  }
  // An idle window's due time is NaN, which compares false with everything: one comparison
  // tells busy and due, even for a service that ends at +infinity.
  const double* due = dueTimes_.data();
  const int count = parameters_.windowCount;
  for (int i = 0; i < count; ++i) {
    const bool earlier = due[i] <= best;  // written without a branch: the outcome is random
    result = earlier ? i + 1 : result;
    best = earlier ? due[i] : best;
  }
  return result;
}

int SimulationRun::endOfPhase() {
  now_ = horizon_;
  nextArrival_ = -1.0;
  int result = -2;
  for (std::size_t i = 0; i < windowCustomer_.size(); ++i) {
    if (windowCustomer_[i] > 0) {
      if (result == -2) {
        result = -1;
        horizon_ = windowDeparture_[i];
      } else if (windowDeparture_[i] > horizon_) {
        horizon_ = windowDeparture_[i];
      }
    }
  }
  return result;
}

void SimulationRun::arrival() {
  RunTotals& t = totals_;
  now_ = nextArrival_;
  // Drawn first, so a refused arrival still consumes its draws.
  nextArrival_ = now_ + interarrivalTime();
  t.arrivals += 1;
  const int capacity = parameters_.capacity;
  if (capacity > 0 && capacity <= (parameters_.windowCount - freeWindows_) + queueLength_) {
    t.lost += 1;
    return;
  }
  t.admitted += 1;
  const int id = t.admitted;

  inSystem_ += 1;
  t.systemArea += (inSystem_ - 1) * (now_ - systemLastChange_);
  if (inSystem_ - 1 == 0) {
    t.emptyTime += now_ - systemLastChange_;
  }
  systemLastChange_ = now_;
  if (inSystem_ > t.maxInSystem) {
    t.maxInSystem = inSystem_;
  }

  if (queueLength_ > 0 || freeWindows_ == 0) {
    customers_.add(Customer(id, -1, now_));
    queueLength_ += 1;
    if (queueLength_ == 1) {
      queueHead_ = id;
    }
    t.queueArea += (queueLength_ - 1) * (now_ - queueLastChange_);
    queueLastChange_ = now_;
    if (queueLength_ > t.maxQueueLength) {
      t.maxQueueLength = queueLength_;
    }
    queueLengthChanged();
    return;
  }

  int w = 0;
  while (windowCustomer_[static_cast<std::size_t>(w)] != 0) {
    ++w;
  }
  customers_.add(Customer(id, w, now_));
  windowCustomer_[static_cast<std::size_t>(w)] = id;
  startService(w, serviceTime());
  freeWindows_ -= 1;
  if (freeWindows_ == 0) {
    allBusySince_ = now_;
  }
}

void SimulationRun::departure(int window) {
  RunTotals& t = totals_;
  const auto w = static_cast<std::size_t>(window);
  now_ = windowDeparture_[w];

  inSystem_ -= 1;
  t.systemArea += (inSystem_ + 1) * (now_ - systemLastChange_);
  systemLastChange_ = now_;

  const double sojourn = now_ - customers_.arrivalTimeOf(windowCustomer_[w]);
  t.totalSojourn += sojourn;
  if (sojourn > t.maxSojourn) {
    t.maxSojourn = sojourn;
  }
  customers_.remove(windowCustomer_[w]);

  freeWindows_ += 1;
  windowCustomer_[w] = 0;
  dueTimes_[w] = kIdle;
  t.windowBusyTime[w] += now_ - windowServiceStart_[w];

  if (queueLength_ > 0) {
    freeWindows_ -= 1;
    queueLength_ -= 1;
    t.queueArea += (queueLength_ + 1) * (now_ - queueLastChange_);
    queueLastChange_ = now_;

    const double wait = now_ - customers_.arrivalTimeOf(queueHead_);
    t.totalWait += wait;
    if (wait > t.maxWait) {
      t.maxWait = wait;
    }
    queueLengthChanged();
    // While someone waits every other window is busy, so the freed window is the idle one.
    windowCustomer_[w] = queueHead_;
    startService(window, serviceTime());
    customers_.assignWindow(queueHead_, window);
    if (queueLength_ > 0) {
      queueHead_ = customers_.headOfLine();
    }
  } else if (freeWindows_ == 1) {
    t.allBusyTime += now_ - allBusySince_;
  }
}

void SimulationRun::startService(int window, double serviceTime) {
  const auto w = static_cast<std::size_t>(window);
  windowDeparture_[w] = now_ + serviceTime;
  windowServiceStart_[w] = now_;
  dueTimes_[w] = windowDeparture_[w];
  if (display_ != nullptr) {
    display_->serviceStarted(window, now_, windowDeparture_[w]);
  }
}

void SimulationRun::queueLengthChanged() {
  if (display_ != nullptr) {
    display_->queueLengthChanged(now_, queueLength_);
  }
}
