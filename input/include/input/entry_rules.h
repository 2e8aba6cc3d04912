#pragma once
// The rules that turn entered figures into a model, written once for the settings page, the
// single run, the batch and the command line.

#include "engine/service_model.h"
#include "input/settings_entries.h"

/// The service model that the buttons and k select: Erlang of order 1 runs as Exponential.
ServiceModel serviceModelOf(ServiceChoice choice, int serviceOrder);

/// An entered rate, or the rate that belongs to an entered mean time. Raises ArithmeticError
/// for a mean time of 0.
double rateFromEntry(double entered, InputMode mode);

/// The service rate of the uniform model as the mean of its two bounding rates.
double uniformMeanRate(double minRate, double maxRate);

/// ρ = λ/(μ·s). Raises ArithmeticError where the division faults.
double trafficDensity(double arrivalRate, double serviceRate, int windowCount);
