#pragma once
// The ten values from which one run is built, already resolved into mean times.

#include "engine/capacity.h"
#include "engine/service_model.h"

struct RunParameters {
  ServiceModel serviceModel = ServiceModel::Exponential;
  int windowCount = 1;                        ///< s, at least 1
  Capacity capacity = Capacity::unbounded();  ///< N, largest number in the system
  double longestServiceTime = 1.0;            ///< uniform model: the longer bound
  double shortestServiceTime = 1.0;           ///< uniform model: the shorter bound
  double meanInterarrivalTime = 1.0;          ///< 1/λ
  double meanServiceTime = 1.0;               ///< 1/μ
  int arrivalOrder = 1;                       ///< r
  int serviceOrder = 1;                       ///< k
  double endTime = 1000.0;                    ///< T, end of the arrival period

  bool operator==(const RunParameters&) const = default;
};
