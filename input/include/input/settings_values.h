#pragma once
// The settings page's texts converted once, at the boundary: each field's number, or the problem
// of its text. The rules read the fields in their own order, so a text that does not convert
// counts only when a rule reaches its field.

#include <cstdint>

#include "engine/service_model.h"
#include "input/problem.h"
#include "input/settings_entries.h"

struct SettingsValues {
  Expected<int> arrivalOrder;  ///< r
  Expected<int> serviceOrder;  ///< k
  Expected<int> windowCount;   ///< s
  bool unbounded;
  Expected<int> capacity;  ///< N, as entered; read only with a capacity
  InputMode inputMode;
  ServiceChoice service;
  Expected<double> arrivalRate;  ///< λ, or 1/λ in mean times
  Expected<double> serviceRate;  ///< μ, or 1/μ in mean times
  Expected<double> minService;   ///< Min. of the uniform service, rate or time
  Expected<double> maxService;   ///< Max.
  bool allowOverload;
  Expected<double> endTime;  ///< T
  bool seedFromClock;
  Expected<std::uint32_t> seed;  ///< read only when not from the clock
};

/// Converts every text of the entries by the window's conversion rules.
SettingsValues convertEntries(const SettingsEntries& entries);

/// The service model that the buttons and k select: Erlang of order 1 runs as Exponential.
ServiceModel serviceModelOf(ServiceChoice choice, int serviceOrder);

/// An entered rate, or the rate that belongs to an entered mean time (a mean time of 0 faults).
Expected<double> rateFromEntry(double entered, InputMode mode);

/// Whether the uniform bounds' rates come from the other field: in mean times the shorter time,
/// Min., is the higher rate, so Max.'s entry gives the lower rate and Min.'s the higher.
constexpr bool boundsSwap(InputMode mode) {
  return mode == InputMode::MeanTimes;
}

/// The mean service time of the uniform model, whose time is uniform between the two bounds:
/// (1/Min + 1/Max)/2 when they are entered as rates, (Min + Max)/2 as times. Its service rate μ
/// is the reciprocal.
Expected<double> uniformMeanServiceTime(double min, double max, InputMode mode);

/// The service rate μ as the entries give it, and under the uniform model the mean time it is
/// the reciprocal of.
struct ServiceRate {
  double rate = 0.0;
  double uniformMeanTime = 0.0;
};
/// μ from the service field, or, under the uniform model, from its bounds.
Expected<ServiceRate> serviceRateOf(const SettingsValues& values, ServiceModel model);
/// λ from the arrival field.
Expected<double> arrivalRateOf(const SettingsValues& values);

/// ρ = λ/(μ·s), refused where the division faults.
Expected<double> trafficDensity(double arrivalRate, double serviceRate, int windowCount);
