#pragma once
// How the service time of a run is drawn.

/// The service-time distribution of a run. Erlang of order 1 is always run as Exponential.
enum class ServiceModel : int { Exponential = 0, Erlang = 1, Uniform = 2, Constant = 3 };
