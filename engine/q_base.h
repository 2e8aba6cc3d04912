#pragma once
// One run of the queueing simulation: s windows, Erlang arrivals, one first-come line, an
// optional capacity N and an end time T after which those present are served to the end.

#include <cmath>
#include <vector>

#include "engine/customer.h"
#include "engine/draw_script.h"
#include "engine/sim_parameters.h"
#include "engine/uniform_source.h"

class RunDisplay;

class Q_base {
 public:
  /// Builds a ready run; draws the first arrival from the process-wide random source.
  Q_base(const SimParameters& parameters, RunDisplay& display);
  /// Test seam: the same run, drawing its times from a script instead.
  Q_base(const SimParameters& parameters, RunDisplay& display, DrawScript& script);

  Q_base(const Q_base&) = delete;
  Q_base& operator=(const Q_base&) = delete;

  /// Runs to the end: the statistics are taken once when the clock reaches T; with display
  /// every event is fed to the charts and the progress bar.
  void Run(bool display);

  /// Code of the next event: 0 arrival, 1…s end of service at window code−1, −1 end of phase.
  int NextEvent() const;
  /// Moves the clock to the horizon and stops arrivals; −1 while customers remain, else −2.
  int EndOfPhase();
  void Arrival(CustomerList& list);
  void Departure(int windowCode, CustomerList& list);

  /// Erlang variate of order r with mean 1/λ.
  double InterarrivalTime();
  /// One service time by the service model.
  double ServiceTime();

  /// The statistics moment: measurement, theory and the results table (or the empty notice).
  void Statistics();

  /// The parameters this run was built from.
  SimParameters Parameters() const;

  // Run state. All of it is readable by the statistics.
  int windowCount;
  ServiceModel serviceModel;
  double longestServiceTime;
  double shortestServiceTime;
  int capacity;
  int freeWindows;
  std::vector<int> windowCustomer;  ///< id at each window; 0 = idle
  double allBusySince = 0.0;
  double allBusyTime = 0.0;
  double allBusyTimeAtEnd = 0.0;
  std::vector<double> windowBusyTime;
  std::vector<double> windowBusyTimeAtEnd;
  std::vector<double> windowDeparture;
  std::vector<double> windowServiceStart;
  int queueLength = 0;
  int maxQueueLength = 0;
  int queueHead = 0;
  double queueArea = 0.0;
  double totalWait = 0.0;
  double queueLastChange = 0.0;
  double maxWait = 0.0;
  int inSystem = 0;
  double systemArea = 0.0;
  double totalSojourn = 0.0;
  double maxSojourn = 0.0;
  double systemLastChange = 0.0;
  double emptyTime = 0.0;
  int maxInSystem = 0;
  double meanInterarrivalTime;
  double meanServiceTime;
  double nextArrival = 0.0;  ///< −1 once arrivals have stopped
  double now = 0.0;
  double horizon;  ///< end of the current phase: T, later the latest scheduled departure
  double endTime;
  int admitted = 0;
  int lost = 0;
  int arrivals = 0;
  int arrivalOrder;
  int serviceOrder;

 private:
  Q_base(const SimParameters& parameters, RunDisplay& display, DrawScript* script);
  void StartService(int window, double serviceTime);
  void Feed(int& previousQueueLength);

  RunDisplay& display_;
  DrawScript* script_;
  /// Scheduled end of service by window, NaN while idle: what NextEvent compares.
  std::vector<double> dueTimes_;
};

// The variates sit here so that the event loop's calls compile inline.

namespace q_base_detail {
/// Product of `order` uniforms, rounded to double after each step.
inline double UniformProduct(int order) {
  double p = 1.0;
  for (int i = 0; i < order; ++i) {
    p = UniformSource::Uniform01() * p;
  }
  return p;
}
}  // namespace q_base_detail

inline double Q_base::InterarrivalTime() {
  if (script_ != nullptr) [[unlikely]] {
    return script_->NextInterarrival();
  }
  const double p = q_base_detail::UniformProduct(arrivalOrder);
  return -(meanInterarrivalTime / arrivalOrder) * std::log(p);
}

inline double Q_base::ServiceTime() {
  if (script_ != nullptr) [[unlikely]] {
    return script_->NextService();
  }
  switch (serviceModel) {
    case ServiceModel::Exponential:
      return -meanServiceTime * std::log(UniformSource::Uniform01());
    case ServiceModel::Erlang:
      return -(meanServiceTime / serviceOrder) *
             std::log(q_base_detail::UniformProduct(serviceOrder));
    case ServiceModel::Uniform: {
      const double u = UniformSource::Uniform01();
      return longestServiceTime + u * (shortestServiceTime - longestServiceTime);
    }
    case ServiceModel::Constant:
      break;
  }
  return meanServiceTime;
}
