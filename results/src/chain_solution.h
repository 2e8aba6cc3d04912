#pragma once
// The probability of every state of an Erlang chain cut at some level, and what the steady state
// reads from it.

#include <vector>

#include "results/erlang_chain.h"
#include "results/queue_model.h"

struct ChainSolution {
  SteadyState state;
  std::vector<double> levels;  ///< the probability of each level
  std::vector<double> states;  ///< of each state, in the chain's order
  double work = 0.0;           ///< what an iterative solution took (theory_budget.h)
};

/// The steady state of `model` from the probabilities of the states of `chain` (summing to 1).
/// The loss is that of the chain's top level when the model has a capacity.
ChainSolution summariseChain(const QueueModel& model, const ErlangChain& chain,
                             std::vector<double> probabilities);
