#pragma once
// How the service time is drawn and how the user enters rates.

/// The service-time distribution of a run. Erlang of order 1 is always run as Exponential.
enum class ServiceModel : int { Exponential = 0, Erlang = 1, Uniform = 2, Constant = 3 };

/// How arrival and service figures are entered: the item index of the unit group.
enum class InputMode : int { Rates = 0, MeanTimes = 1 };
