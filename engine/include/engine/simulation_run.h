#pragma once
// One run of the queueing simulation: s windows, Erlang arrivals, one first-come line, an
// optional capacity N and an end time T after which those present are served to the end.

#include <cmath>
#include <vector>

#include "engine/customer_list.h"
#include "engine/draw_script.h"
#include "engine/run_parameters.h"
#include "engine/run_totals.h"
#include "engine/uniform_source.h"

class RunDisplay;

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
  /// the run before T, the totals stand at the clock of the stop.
  RunTotals run(RunDisplay* display = nullptr);

  /// Handles the next event; false once it was the last one (the system empty after T).
  bool step();
  /// The event step() handles next.
  RunEvent nextEvent() const;
  /// The totals as they stand, the busy times brought up to the clock.
  RunTotals totalsAtClock() const;

  /// Erlang variate of order r with mean 1/λ.
  double interarrivalTime();
  /// One service time by the service model.
  double serviceTime();

  const RunParameters& parameters() const { return parameters_; }
  /// Counters, time integrals and maxima so far; busy times count finished services only.
  const RunTotals& totals() const { return totals_; }
  double now() const { return now_; }
  /// Time of the pending arrival; −1 once arrivals have stopped.
  double nextArrival() const { return nextArrival_; }
  int queueLength() const { return queueLength_; }
  int inSystem() const { return inSystem_; }
  int freeWindows() const { return freeWindows_; }
  /// Id of the customer at each window; 0 = idle.
  const std::vector<int>& windowCustomers() const { return windowCustomer_; }
  /// Start of the service in progress (or last held) at a window.
  double serviceStart(int window) const {
    return windowServiceStart_[static_cast<std::size_t>(window)];
  }
  /// Since when every window has been busy (the last such moment).
  double allBusySince() const { return allBusySince_; }

 private:
  SimulationRun(const RunParameters& parameters, UniformSource* random, DrawScript* script);

  /// Code of the next event: 0 arrival, 1…s end of service at window code−1, −1 end of phase.
  int nextEventCode() const;
  /// Moves the clock to the horizon and stops arrivals; −1 while customers remain, else −2.
  int endOfPhase();
  void arrival();
  void departure(int window);
  void startService(int window, double serviceTime);
  void queueLengthChanged();

  RunParameters parameters_;
  UniformSource* random_;
  DrawScript* script_;
  RunDisplay* display_ = nullptr;
  CustomerList customers_;
  RunTotals totals_;

  int freeWindows_;
  std::vector<int> windowCustomer_;  ///< id at each window; 0 = idle
  double allBusySince_ = 0.0;
  std::vector<double> windowDeparture_;
  std::vector<double> windowServiceStart_;
  /// Scheduled end of service by window, NaN while idle: what nextEventCode compares.
  std::vector<double> dueTimes_;
  int queueLength_ = 0;
  int queueHead_ = 0;
  double queueLastChange_ = 0.0;
  int inSystem_ = 0;
  double systemLastChange_ = 0.0;
  double nextArrival_ = 0.0;  ///< −1 once arrivals have stopped
  double now_ = 0.0;
  double horizon_;  ///< end of the current phase: T, later the latest scheduled departure
};

// The variates sit here so that the event loop's calls compile inline.

namespace simulation_run_detail {
/// Product of `order` uniforms, rounded to double after each step.
inline double uniformProduct(UniformSource& random, int order) {
  double p = 1.0;
  for (int i = 0; i < order; ++i) {
    p = random.uniform01() * p;
  }
  return p;
}
}  // namespace simulation_run_detail

inline double SimulationRun::interarrivalTime() {
  if (script_ != nullptr) [[unlikely]] {
    return script_->nextInterarrival();
  }
  const double p = simulation_run_detail::uniformProduct(*random_, parameters_.arrivalOrder);
  return -(parameters_.meanInterarrivalTime / parameters_.arrivalOrder) * std::log(p);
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
             std::log(simulation_run_detail::uniformProduct(*random_, p.serviceOrder));
    case ServiceModel::Uniform: {
      const double u = random_->uniform01();
      return p.longestServiceTime + u * (p.shortestServiceTime - p.longestServiceTime);
    }
    case ServiceModel::Constant:
      break;
  }
  return p.meanServiceTime;
}
