#pragma once
// An Erlang chain too large for the dense level reduction, solved by sweeps over its levels:
// iterative aggregation and disaggregation, with the levels as the aggregates.

#include <cstdint>
#include <optional>

#include "chain_solution.h"
#include "results/queue_model.h"

/// The chain's levels 0…top (for an unbounded line, arrivals above top are held back). None
/// when it does not settle within `maxWork` state visits (theory_budget.h), or when a level's
/// own transitions go round in a circle, which its sweep cannot follow. `start`, the solution
/// of the same chain cut lower, starts the sweeps near their end.
std::optional<ChainSolution> solveByLevelSweeps(const QueueModel& model, std::int64_t top,
                                                double maxWork,
                                                const ChainSolution* start = nullptr);
