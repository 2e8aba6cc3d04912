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

/// The mean service time of the uniform model, whose time is uniform between the two bounds:
/// (1/Min + 1/Max)/2 when they are entered as rates, (Min + Max)/2 as times. Its service rate μ
/// is the reciprocal. Raises ArithmeticError for a rate of 0.
double uniformMeanServiceTime(double min, double max, InputMode mode);

/// ρ = λ/(μ·s). Raises ArithmeticError where the division faults.
double trafficDensity(double arrivalRate, double serviceRate, int windowCount);
