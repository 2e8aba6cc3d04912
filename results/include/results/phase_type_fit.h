#pragma once
// Uniform and constant service in the Erlang chain: a phase-type service of the same mean fitted
// to them, so that the chain the exact methods solve for Erlang service answers for them too, at
// any s, with or without a capacity.

#include <optional>

#include "results/queue_model.h"

/// Phases the fitted service may have.
inline constexpr int kMostFittedPhases = 64;

/// The model with its service replaced by one of the same mean and squared coefficient of
/// variation c²: for 1/k ≤ c² < 1/(k − 1), the mixture of Erlang k − 1 and k of one phase rate
/// that matches it (Erlang k at c² = 1/k); below 1/order, Erlang `order` alone.
QueueModel phaseTypeFit(const QueueModel& model, int order = kMostFittedPhases);

/// A uniform service's shape, not only its two moments: a mixture of Erlang n of one rate with n
/// spread evenly over m…`phases` (the lowest order taking a share), m chosen so that the mean
/// and c² are the uniform's. The Erlang times round the uniform's edges; a fit of two moments
/// alone has a tail where the uniform has none, which with regular arrivals, a light load and
/// few windows is the whole of the wait. None where `phases` is too few for the c².
std::optional<QueueModel> uniformShapeFit(const QueueModel& model, int phases);

/// The model with its service replaced by Erlang `order` of the same mean.
QueueModel erlangService(const QueueModel& model, int order);

/// The phases of the fit of a service with this squared coefficient of variation, at most
/// `order`.
int fittedPhases(double scv, int order = kMostFittedPhases);
