#pragma once
// Poisson arrivals, constant service D at s windows, an unbounded line (M/D/s).

#include "results/queue_model.h"

/// Crommelin's method: watched every D, the number present follows n' = max(n − s, 0) + A with
/// A Poisson(λD), a chain whose law is the time average. Its generating function is fixed by the
/// s − 1 roots of z^s = e^{λD(z − 1)} inside the unit circle, found one by one by Newton's
/// method on z = ω_k·e^{λD(z − 1)/s}. Needs ρ < 1.
SteadyState deterministicServiceRoots(const QueueModel& model);
