// The event loop of a run. There is no event list: the next event is found each time by
// comparing the pending arrival, the first scheduled end of service and the horizon; the
// first end is a scan over the windows when they are few, else the departure calendar's.

#include "engine/simulation_run.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/run_display.h"
#include "engine/run_progress.h"

namespace {
constexpr double kIdle = std::numeric_limits<double>::quiet_NaN();
// Up to about this many windows the scan over their due times is as fast as the queue or
// faster (measured with the window benchmark of bench/run_bench.cpp: from 16 windows on the
// queue is as fast, and at 24–32 a fifth to a third faster; on some caches the scan costs
// more still).
constexpr int kScannedWindows = 12;
}  // namespace

double simulation_run_detail::logOfUnderflowingProduct(UniformSource& random, double product,
                                                       double factor, int drawsLeft) {
  double logProduct = std::log(product) + std::log(factor);
  for (int i = 0; i < drawsLeft; ++i) {
    logProduct += std::log(random.uniform01());
  }
  return logProduct;
}

SimulationRun::SimulationRun(const RunParameters& parameters, UniformSource& random)
    : SimulationRun(parameters, &random, nullptr) {}

SimulationRun::SimulationRun(const RunParameters& parameters, DrawScript& script)
    : SimulationRun(parameters, nullptr, &script) {}

SimulationRun::SimulationRun(const RunParameters& p, UniformSource* random, DrawScript* script)
    : parameters_(p),
      random_(random),
      script_(script),
      freeWindows_(p.windowCount),
      windows_(static_cast<std::size_t>(p.windowCount)),
      manyWindows_(p.windowCount > kScannedWindows),
      dueTimes_(manyWindows_ ? 0 : static_cast<std::size_t>(p.windowCount), kIdle),
      departures_(manyWindows_ ? p.windowCount : 1, p.meanServiceTime),
      idleWindows_(manyWindows_ ? p.windowCount : 1),
      latestDeparture_(kIdle),
      horizon_(p.endTime) {
  nextArrival_ = interarrivalTime() + now_;
}

RunTotals SimulationRun::run(const RunObservers& observers) {
  assert(std::is_sorted(observers.checkpoints.begin(), observers.checkpoints.end()));
  recordTimes_ = observers.checkpoints;
  recordedTotals_.clear();
  recordedTotals_.reserve(recordTimes_.size());
  display_ = observers.display;
  waits_ = observers.waits;
  sojourns_ = observers.sojourns;
  RunProgress* const progress = observers.progress;
  RunTotals atEndTime;
  bool endTimePending = true;
  bool more = true;
  std::uint32_t events = 0;
  // A run asked for no totals compares its clock with +∞ here, and pays nothing more.
  double recordTime = nextRecordTime();
  while (more) {
    more = step();
    if (!(now_ < recordTime)) [[unlikely]] {
      recordTime = recordTotals();
    }
    if (progress != nullptr && (++events & 0xFFFFu) == 0 && !progress->clockAt(now_)) [[unlikely]] {
      stopObserving();
      return endTimePending ? totalsAtClock() : atEndTime;
    }
    if (display_ != nullptr) {
      display_->clockAdvanced(now_);
    }
    if (endTimePending && !(now_ < parameters_.endTime)) {
      atEndTime = totalsAtClock();
      endTimePending = false;
      waits_ = nullptr;
      sojourns_ = nullptr;
      if (display_ != nullptr) {
        display_->endTimeReached(atEndTime);
      }
    }
    if (display_ != nullptr && !display_->keepRunning()) {
      stopObserving();
      return endTimePending ? totalsAtClock() : atEndTime;
    }
  }
  assert(waitingSince_.empty() && freeWindows_ == parameters_.windowCount);
  if (display_ != nullptr) {
    display_->runFinished();
  }
  stopObserving();
  return atEndTime;
}

void SimulationRun::stopObserving() {
  display_ = nullptr;
  waits_ = nullptr;
  sojourns_ = nullptr;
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
  totals.windowBusyTime.reserve(windows_.size());
  int busy = 0;
  for (const Window& window : windows_) {
    if (window.customer >= 1) {
      totals.windowBusyTime.push_back(now_ - window.serviceStart + window.busyTime);
      ++busy;
    } else {
      totals.windowBusyTime.push_back(window.busyTime);
    }
  }
  if (busy == parameters_.windowCount) {
    totals.allBusyTime = now_ - allBusySince_ + totals_.allBusyTime;
  }
  return totals;
}

double SimulationRun::nextRecordTime() const {
  const std::size_t next = recordedTotals_.size();
  return next < recordTimes_.size() ? recordTimes_[next] : std::numeric_limits<double>::infinity();
}

[[gnu::noinline]] double SimulationRun::recordTotals() {
  while (recordedTotals_.size() < recordTimes_.size() &&
         !(now_ < recordTimes_[recordedTotals_.size()])) {
    recordedTotals_.push_back(totalsAtClock());
  }
  return nextRecordTime();
}

RunTotals SimulationRun::totals() const {
  RunTotals totals = totals_;
  totals.clock = now_;
  for (const Window& window : windows_) {
    totals.windowBusyTime.push_back(window.busyTime);
  }
  return totals;
}

std::vector<CustomerId> SimulationRun::windowCustomers() const {
  std::vector<CustomerId> customers;
  for (const Window& window : windows_) {
    customers.push_back(window.customer);
  }
  return customers;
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
  if (manyWindows_) {
    return queuedDeparture(best, result);
  }
  // An idle window's due time is NaN, which compares false with everything: one comparison
  // tells busy and due, even for a service that ends at +infinity.
  const double* due = dueTimes_.data();
  const int count = parameters_.windowCount;
  for (int i = 0; i < count; ++i) {
    const bool earlier = due[i] <= best;
    result = earlier ? i + 1 : result;
    best = earlier ? due[i] : best;
  }
  return result;
}

int SimulationRun::queuedDeparture(double best, int result) const {
  if (departures_.empty() || !(departures_.first().due <= best)) {
    return result;
  }
  return departures_.first().window + 1;
}

int SimulationRun::endOfPhase() {
  now_ = horizon_;
  nextArrival_ = -1.0;
  if (freeWindows_ == parameters_.windowCount) {
    return -2;
  }
  horizon_ = latestDeparture_;
  return -1;
}

void SimulationRun::arrival() {
  RunTotals& t = totals_;
  now_ = nextArrival_;
  // Drawn first, so a refused arrival still consumes its draws.
  nextArrival_ = now_ + interarrivalTime();
  t.arrivals += 1;
  if (!parameters_.capacity.admits((parameters_.windowCount - freeWindows_) + queueLength_)) {
    t.lost += 1;
    return;
  }
  t.admitted += 1;
  const CustomerId id = t.admitted;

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
    waitingSince_.push_back(now_);
    queueLength_ += 1;
    t.queueArea += (queueLength_ - 1) * (now_ - queueLastChange_);
    queueLastChange_ = now_;
    if (queueLength_ > t.maxQueueLength) {
      t.maxQueueLength = queueLength_;
    }
    queueLengthChanged();
    return;
  }

  int w = 0;
  if (manyWindows_) {
    w = idleWindows_.lowest();
    idleWindows_.markBusy(w);
  } else {
    while (windows_[static_cast<std::size_t>(w)].customer != 0) {
      ++w;
    }
  }
  if (waits_ != nullptr) {
    waits_->addZero();
  }
  windows_[static_cast<std::size_t>(w)].customer = id;
  windows_[static_cast<std::size_t>(w)].arrivalTime = now_;
  startService(w, serviceTime(), false);
  freeWindows_ -= 1;
  if (freeWindows_ == 0) {
    allBusySince_ = now_;
  }
}

void SimulationRun::departure(int window) {
  RunTotals& t = totals_;
  Window& served = windows_[static_cast<std::size_t>(window)];
  now_ = served.departure;

  inSystem_ -= 1;
  t.systemArea += (inSystem_ + 1) * (now_ - systemLastChange_);
  systemLastChange_ = now_;

  const double sojourn = now_ - served.arrivalTime;
  t.totalSojourn += sojourn;
  if (sojourns_ != nullptr) {
    sojourns_->add(sojourn);
  }
  if (sojourn > t.maxSojourn) {
    t.maxSojourn = sojourn;
  }

  freeWindows_ += 1;
  served.customer = 0;
  served.busyTime += now_ - served.serviceStart;

  if (queueLength_ > 0) {
    freeWindows_ -= 1;
    queueLength_ -= 1;
    t.queueArea += (queueLength_ + 1) * (now_ - queueLastChange_);
    queueLastChange_ = now_;

    const double arrived = waitingSince_.front();
    waitingSince_.pop_front();
    const double wait = now_ - arrived;
    t.totalWait += wait;
    if (wait > t.maxWait) {
      t.maxWait = wait;
    }
    if (waits_ != nullptr) {
      waits_->add(wait);
    }
    queueLengthChanged();
    // While someone waits every other window is busy, so the freed window is the idle one.
    served.customer = t.admitted - queueLength_;
    served.arrivalTime = arrived;
    startService(window, serviceTime(), true);
  } else {
    windowFreed(window);
    if (freeWindows_ == 1) {
      t.allBusyTime += now_ - allBusySince_;
    }
  }
}

void SimulationRun::startService(int window, double serviceTime, bool afterDeparture) {
  const auto w = static_cast<std::size_t>(window);
  const double due = now_ + serviceTime;
  windows_[w].departure = due;
  windows_[w].serviceStart = now_;
  if (manyWindows_) {
    queueService(window, due, afterDeparture);
  } else {
    dueTimes_[w] = due;
  }
  // NaN (no service since the windows were all idle) gives way.
  latestDeparture_ = latestDeparture_ >= due ? latestDeparture_ : due;
  if (display_ != nullptr) {
    display_->serviceStarted(window, now_, due);
  }
}

// Out of line, so that the few-window path stays small enough to be inlined in the loop.
[[gnu::noinline]] void SimulationRun::queueService(int window, double due, bool afterDeparture) {
  if (afterDeparture) {
    departures_.removeFirst();
  }
  departures_.add(due, window);
}

[[gnu::noinline]] void SimulationRun::releaseQueuedWindow(int window) {
  departures_.removeFirst();
  idleWindows_.markIdle(window);
}

void SimulationRun::windowFreed(int window) {
  if (manyWindows_) {
    releaseQueuedWindow(window);
  } else {
    dueTimes_[static_cast<std::size_t>(window)] = kIdle;
  }
  if (freeWindows_ == parameters_.windowCount) {
    latestDeparture_ = kIdle;
  }
}

void SimulationRun::queueLengthChanged() {
  if (display_ != nullptr) {
    display_->queueLengthChanged(now_, queueLength_);
  }
}
