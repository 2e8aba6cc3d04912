#pragma once
// One window and Poisson arrivals, any service distribution (uniform and constant included).

#include <cstddef>
#include <vector>

#include "results/queue_model.h"

/// The most arrivals that carry a share a double shows, for a mean of x arrivals.
std::size_t poissonSupport(double x);
/// P(Poisson(x) ≥ j) for j = 0 … last + 1, summed from the small end so that tiny tails keep
/// their digits.
std::vector<double> poissonUpperTails(double x, std::size_t last);
/// Constant service, or a uniform range so narrow that it is one to well within 1e-12.
bool constantLikeService(const QueueModel& model);

/// Unbounded line, ρ < 1: Pollaczek–Khinchine, Lq = λ²E[S²]/(2(1 − ρ)).
SteadyState pollaczekKhinchine(const QueueModel& model);

/// The arrivals during one uniform or constant service: how many steps the embedded chain of a
/// capacity N must take (N times the support of that count), a cost to compare with the budget.
double singleWindowFiniteCapacityWork(const QueueModel& model);

/// A capacity N, any ρ: the Markov chain embedded at departures (M/G/1/N), solved by its
/// level-crossing recursion, whose terms are all positive; the time shares follow from it.
SteadyState singleWindowFiniteCapacity(const QueueModel& model);

/// The law of the number a departure leaves behind at a capacity N, π_j for j < N, summing to 1
/// (any ρ). Admitted arrivals find the same law.
std::vector<double> singleWindowDepartureLaw(const QueueModel& model);
