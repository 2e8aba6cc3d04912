#pragma once
// Run parameters for tests: the run's defaults (M/M/1, λ = μ = 1, T = 1000, unbounded) changed
// where a test says, e.g. Parameters().windows(2).rates(1.5, 1).capacity(3).

#include "engine/run_parameters.h"

class Parameters {
 public:
  /// Arrival and service rates λ and μ.
  Parameters& rates(double lambda, double mu) {
    p_.meanInterarrivalTime = 1.0 / lambda;
    p_.meanServiceTime = 1.0 / mu;
    return *this;
  }
  /// Mean inter-arrival and service times 1/λ and 1/μ, as entered in mean times.
  Parameters& meanTimes(double interarrival, double service) {
    p_.meanInterarrivalTime = interarrival;
    p_.meanServiceTime = service;
    return *this;
  }
  Parameters& windows(int s) {
    p_.windowCount = s;
    return *this;
  }
  /// A capacity of N; 0 or below leaves the line unbounded.
  Parameters& capacity(int n) {
    p_.capacity = n >= 1 ? Capacity::limitedTo(n) : Capacity::unbounded();
    return *this;
  }
  Parameters& arrivalOrder(int r) {
    p_.arrivalOrder = r;
    return *this;
  }
  /// The service model and the Erlang order k, taken as given.
  Parameters& service(ServiceModel model, int k = 1) {
    p_.serviceModel = model;
    p_.serviceOrder = k;
    return *this;
  }
  /// Uniform service between the two times.
  Parameters& uniform(double shortest, double longest) {
    p_.serviceModel = ServiceModel::Uniform;
    p_.shortestServiceTime = shortest;
    p_.longestServiceTime = longest;
    return *this;
  }
  Parameters& endTime(double t) {
    p_.endTime = t;
    return *this;
  }

  operator RunParameters() const { return p_; }  // NOLINT: a builder reads best converting
  RunParameters build() const { return p_; }

 private:
  RunParameters p_;
};

/// The window's start-up model: M/E2/4 with μ = 0.25 and the uniform bounds 0.15…0.35, here
/// with the given λ and end time.
inline RunParameters startupModel(double lambda = 0.8, double endTime = 1000) {
  return Parameters()
      .windows(4)
      .rates(lambda, 0.25)
      .uniform(1 / 0.35, 1 / 0.15)
      .service(ServiceModel::Erlang, 2)
      .endTime(endTime);
}
