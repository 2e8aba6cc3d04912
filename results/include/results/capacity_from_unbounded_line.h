#pragma once
// Poisson arrivals at s windows with a capacity N, from the number present in the same queue
// without one: p_j(N) = γ·p_j(∞) below N, with γ and p_N(N) fixed by the total probability and by
// the busy windows, which serve λ(1 − p_N(N))·E[S] on average. Exact for M/M/s/N and M/G/1/N and
// close for M/G/s/N: arrivals see time averages, and below N a capacity changes the line only by
// the customers it turns away.

#include <optional>
#include <vector>

#include "results/queue_model.h"

/// The number present in M/D/s without a capacity, p_0 … p_{levels − 1}: Crommelin's chain
/// watched every D, n' = max(n − s, 0) + Poisson(λD), solved whole. Needs ρ < 1; none when its
/// tail is too long to hold. With `levels` below 0, every level solved: those the tail leaves
/// above them hold under about 1e-16.
std::optional<std::vector<double>> deterministicServiceLevels(const QueueModel& model, int levels);

/// The same for M/M/s.
std::vector<double> markovianLevels(const QueueModel& model, int levels);

/// The model's steady state with its capacity N from p_0 … p_{N − 1} of its unbounded line.
/// Arrivals find the system full `arrivalsSeeFull` times as often as it is (1 for Poisson
/// arrivals; for others, as in the unbounded line above N).
SteadyState capacityFromUnboundedLine(const QueueModel& model, const std::vector<double>& levels,
                                      double arrivalsSeeFull = 1.0);
