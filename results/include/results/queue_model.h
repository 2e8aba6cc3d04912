#pragma once
// A run's model as the theory sees it: the arrival and service distributions by their rates and
// moments, the windows and the capacity; and what a method finds for its steady state.

#include <cstdint>
#include <vector>

#include "engine/run_parameters.h"

struct QueueModel {
  double arrivalRate = 1.0;  ///< λ
  int arrivalPhases = 1;     ///< r: Erlang order of the inter-arrival times
  ServiceModel service = ServiceModel::Exponential;
  int servicePhases = 1;       ///< k for Erlang (1 = exponential); 0 for uniform and constant
  double meanService = 1.0;    ///< E[S]
  double shortestService = 0;  ///< uniform: lower bound
  double longestService = 0;   ///< uniform: upper bound
  /// A fitted service of servicePhases k: the chance that a service starts in each phase 0…k − 1,
  /// a mixture of Erlang k, k − 1, …, 1 of one phase rate; empty for a plain Erlang, whose
  /// services all start in the first.
  std::vector<double> startPhaseChances;
  int windows = 1;                            ///< s
  Capacity capacity = Capacity::unbounded();  ///< N, largest number in the system

  bool unbounded() const { return capacity.isUnbounded(); }
  /// N, for a model with a capacity.
  std::int64_t limit() const { return capacity.limit(); }
  /// Offered load a = λ·E[S], the mean number of busy windows without losses.
  double load() const { return arrivalRate * meanService; }
  /// Traffic density ρ = a/s.
  double density() const { return load() / windows; }
  /// Squared coefficients of variation of the two distributions.
  double arrivalScv() const { return 1.0 / arrivalPhases; }
  double serviceScv() const;
  /// E[S²].
  double serviceSecondMoment() const;
  /// Exponential or Erlang service: a Markov chain can follow its phases.
  bool phaseTypeService() const { return servicePhases >= 1; }
  bool poissonArrivals() const { return arrivalPhases == 1; }
};

/// The model of a run. The uniform model's mean comes from its two bounds, not from its rate.
QueueModel queueModelOf(const RunParameters& parameters);

/// What a method finds: the time shares and means of the steady state, and the probability that
/// an arrival is turned away. Times follow from them by Little's law.
struct SteadyState {
  double emptyProbability = 0.0;    ///< P0, share of time with nobody present
  double lossProbability = 0.0;     ///< share of arrivals that find the system full
  double allBusyProbability = 0.0;  ///< share of time every window is busy
  double meanInSystem = 0.0;        ///< L
  double meanQueueLength = 0.0;     ///< Lq
  std::int64_t stateCount = 0;      ///< unknowns of a numerical solution; 0 for a formula
};
