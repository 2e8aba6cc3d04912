#pragma once
// One run of the queueing simulation: s windows, Erlang arrivals, one first-come line, an
// optional capacity N and an end time T after which those present are served to the end.

#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "engine/customer.h"
#include "engine/departure_queue.h"
#include "engine/draw_script.h"
#include "engine/idle_window_set.h"
#include "engine/run_observers.h"
#include "engine/run_parameters.h"
#include "engine/run_totals.h"
#include "engine/uniform_source.h"
#include "engine/wait_histogram.h"

/// What a run handles next.
struct RunEvent {
  enum class Kind { Arrival, Departure, EndOfPhase };
  Kind kind = Kind::EndOfPhase;
  int window = -1;  ///< the window whose service ends, from 0; −1 for the other kinds

  static RunEvent arrival() { return {Kind::Arrival, -1}; }
  static RunEvent departureAt(int window) { return {Kind::Departure, window}; }
  static RunEvent endOfPhase() { return {Kind::EndOfPhase, -1}; }
  bool operator==(const RunEvent&) const = default;
};

class SimulationRun {
 public:
  /// A ready run; draws its first arrival from `random`, which it keeps drawing from.
  SimulationRun(const RunParameters& parameters, UniformSource& random);
  /// Test seam: the same run, drawing its times from a script instead.
  SimulationRun(const RunParameters& parameters, DrawScript& script);

  SimulationRun(const SimulationRun&) = delete;
  SimulationRun& operator=(const SimulationRun&) = delete;

  /// Runs to the end and returns the totals taken at the first event at which the clock
  /// reached T. With a display, every step of the run is shown on it; when the display stops
  /// the run before T, the totals stand at the clock of the stop. A progress is told the clock
  /// now and then, and the totals are kept at each checkpoint the clock reaches.
  RunTotals run(const RunObservers& observers = {});

  /// Handles the next event; false once it was the last one (the system empty after T).
  bool step();
  /// The event step() handles next.
  RunEvent nextEvent() const;
  /// The totals as they stand, the busy times brought up to the clock.
  RunTotals totalsAtClock() const;

  /// The totals as totalsAtClock() gave them at the first event at or after each checkpoint
  /// of the last run() the clock reached (checkpoints that one event passes share its totals).
  const std::vector<RunTotals>& recordedTotals() const { return recordedTotals_; }

  /// Erlang variate of order r with mean 1/λ.
  double interarrivalTime();
  /// One service time by the service model.
  double serviceTime();

  const RunParameters& parameters() const { return parameters_; }
  /// Counters, time integrals and maxima so far; busy times count finished services only.
  RunTotals totals() const;
  double now() const { return now_; }
  /// Time of the pending arrival; −1 once arrivals have stopped.
  double nextArrival() const { return nextArrival_; }
  int queueLength() const { return queueLength_; }
  int inSystem() const { return inSystem_; }
  int freeWindows() const { return freeWindows_; }
  /// Id of the customer at each window; 0 = idle.
  std::vector<CustomerId> windowCustomers() const;
  /// Start of the service in progress (or last held) at a window.
  double serviceStart(int window) const {
    return windows_[static_cast<std::size_t>(window)].serviceStart;
  }
  /// Since when every window has been busy (the last such moment).
  double allBusySince() const { return allBusySince_; }
  /// End of the current phase: T, later the latest departure scheduled when the phase began.
  double horizon() const { return horizon_; }
  /// Scheduled end of the service in progress (or last held) at a window.
  double departureAt(int window) const {
    return windows_[static_cast<std::size_t>(window)].departure;
  }

 private:
  SimulationRun(const RunParameters& parameters, UniformSource* random, DrawScript* script);

  /// Forgets the observers of the run that ends: step() after it shows and counts nothing.
  void stopObserving();
  /// The next asked time to keep the totals at; +∞ once there is none.
  double nextRecordTime() const;
  /// Keeps the totals for every asked time the clock has reached; returns nextRecordTime().
  double recordTotals();
  /// Code of the next event: 0 arrival, 1…s end of service at window code−1, −1 end of phase.
  int nextEventCode() const;
  /// The queue's first departure if it comes no later than `best` (the arrival's or the
  /// horizon's time, whose code is `result`), else `result`.
  int queuedDeparture(double best, int result) const;
  /// Moves the clock to the horizon and stops arrivals; −1 while customers remain, else −2.
  int endOfPhase();
  void arrival();
  void departure(int window);
  /// A service begins at the window; `afterDeparture` when the window's own service just
  /// ended (it then held the earliest departure).
  void startService(int window, double serviceTime, bool afterDeparture);
  void windowFreed(int window);
  /// The queue's part of a service beginning, and of a window going idle, with many windows.
  void queueService(int window, double due, bool afterDeparture);
  void releaseQueuedWindow(int window);
  void queueLengthChanged();

  RunParameters parameters_;
  UniformSource* random_;
  DrawScript* script_;
  RunDisplay* display_ = nullptr;
  WaitHistogram* waits_ = nullptr;
  WaitHistogram* sojourns_ = nullptr;
  RunTotals totals_;

  /// What the run keeps of one window, together so that an event touches one cache line.
  struct Window {
    double departure = 0.0;     ///< end of the service in progress (or last held)
    double serviceStart = 0.0;  ///< its start
    double busyTime = 0.0;      ///< of the services finished so far
    CustomerId customer = 0;    ///< the customer served; 0 = idle
    double arrivalTime = 0.0;   ///< the customer's
  };

  int freeWindows_;
  std::vector<Window> windows_;
  double allBusySince_ = 0.0;
  /// With a few windows a scan of their due times is the fastest way to the next departure;
  /// with many, a queue of the services in progress and a bit set of the idle windows.
  bool manyWindows_;
  /// Scheduled end of service by window, NaN while idle: what the scan compares.
  std::vector<double> dueTimes_;
  DepartureQueue departures_;
  IdleWindowSet idleWindows_;
  /// The latest departure scheduled since the windows were last all idle. A departure always
  /// ends the earliest service, so this stays the latest of those in progress.
  double latestDeparture_;
  int queueLength_ = 0;
  /// Arrival times of the waiting customers, first come first. Their ids need no keeping: those
  /// waiting are always the last admitted, so the head's id follows from the count.
  std::deque<double> waitingSince_;
  double queueLastChange_ = 0.0;
  int inSystem_ = 0;
  double systemLastChange_ = 0.0;
  double nextArrival_ = 0.0;  ///< −1 once arrivals have stopped
  double now_ = 0.0;
  double horizon_;  ///< end of the current phase: T, later the latest scheduled departure
  std::vector<double> recordTimes_;  ///< when to keep the totals, in ascending order
  std::vector<RunTotals> recordedTotals_;
};

// The variates sit here so that the event loop's calls compile inline.

namespace simulation_run_detail {
/// The logarithm of the product of the uniforms from the one that took `product` below the
/// smallest normal double on: `product` before it, the `factor` it met, `drawsLeft` to come.
double logOfUnderflowingProduct(UniformSource& random, double product, double factor,
                                int drawsLeft);

/// The logarithm of the product of `order` uniforms, rounded to double after each step. A high
/// order drives the product below the range of doubles (about e^−708); from the step that would
/// leave the normal range on, the logarithm is carried instead, so no draw becomes infinite.
inline double logOfUniformProduct(UniformSource& random, int order) {
  double p = 1.0;
  for (int i = 0; i < order; ++i) {
    const double u = random.uniform01();
    const double next = u * p;
    if (next < std::numeric_limits<double>::min()) [[unlikely]] {
      return logOfUnderflowingProduct(random, p, u, order - i - 1);
    }
    p = next;
  }
  return std::log(p);
}
}  // namespace simulation_run_detail

inline double SimulationRun::interarrivalTime() {
  if (script_ != nullptr) [[unlikely]] {
    return script_->nextInterarrival();
  }
  const double logP =
      simulation_run_detail::logOfUniformProduct(*random_, parameters_.arrivalOrder);
  return -(parameters_.meanInterarrivalTime / parameters_.arrivalOrder) * logP;
}

inline double SimulationRun::serviceTime() {
  if (script_ != nullptr) [[unlikely]] {
    return script_->nextService();
  }
  const RunParameters& p = parameters_;
  switch (p.serviceModel) {
    case ServiceModel::Exponential:
      return -p.meanServiceTime * std::log(random_->uniform01());
    case ServiceModel::Erlang:
      return -(p.meanServiceTime / p.serviceOrder) *
             simulation_run_detail::logOfUniformProduct(*random_, p.serviceOrder);
    case ServiceModel::Uniform: {
      const double u = random_->uniform01();
      return p.longestServiceTime + u * (p.shortestServiceTime - p.longestServiceTime);
    }
    case ServiceModel::Constant:
      break;
  }
  return p.meanServiceTime;
}
