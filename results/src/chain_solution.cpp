/*
 * Folds the probabilities of a chain's states into one mass per level and the figures of the
 * steady state. A single pass up the levels gathers all the sums, then the states themselves are
 * moved into the solution.
 */
#include "chain_solution.h"

#include <cstddef>
#include <cstdint>
#include <utility>

ChainSolution summariseChain(const QueueModel& model, const ErlangChain& chain,
                             std::vector<double> probabilities) {
  ChainSolution solution;
  SteadyState& state = solution.state;
  double lastPhase = 0.0;
  double fullLastPhase = 0.0;
  const std::int64_t top = chain.topLevel();
  for (std::int64_t level = 0; level <= top; ++level) {
    const auto offset = static_cast<std::size_t>(chain.levelOffset(level));
    const std::int64_t size = chain.levelSize(level);
    double mass = 0.0;
    double last = 0.0;
    for (std::int64_t i = 0; i < size; ++i) {
      const double p = probabilities[offset + static_cast<std::size_t>(i)];
      mass += p;
      last += chain.lastArrivalPhase(i) ? p : 0.0;
    }
    lastPhase += last;
    if (level == top) {
      fullLastPhase = last;
    }
    solution.levels.push_back(mass);
    if (level == 0) {
      state.emptyProbability = mass;
    }
    // Level s itself has all windows busy but no queue: with s = 3, level 5 adds twice its mass.
    if (level >= model.windows) {
      state.allBusyProbability += mass;
      state.meanQueueLength += static_cast<double>(level - model.windows) * mass;
    }
    state.meanInSystem += static_cast<double>(level) * mass;
  }
  // An arrival completes only in the last phase, so the loss is the top level's share of that
  // phase's mass.
  state.lossProbability = model.unbounded() ? 0.0 : fullLastPhase / lastPhase;
  state.stateCount = chain.stateCount();
  solution.states = std::move(probabilities);
  return solution;
}
