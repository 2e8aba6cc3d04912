#pragma once
// Exact steady states of the Erlang chain (erlang_chain.h): a finite capacity solved whole, an
// unbounded line by the matrix-geometric method.

#include <cstdint>
#include <optional>
#include <vector>

#include "results/queue_model.h"
#include "results/theory_budget.h"

/// A finite capacity N, any ρ: levels 0…N by linear level reduction, dense level by level.
SteadyState solveFiniteErlangChain(const QueueModel& model);

/// The same chain whose levels are too wide for dense blocks: the whole generator as one sparse
/// system. None when the factorisation fails.
std::optional<SteadyState> solveWideFiniteErlangChain(const QueueModel& model);

/// An unbounded line with ρ < 1 whose repeating level is too wide for the matrix-geometric
/// method: the chain cut at a level it reaches with probability below 1e-13, solved whole.
/// None when that takes more than `maxStates` states.
std::optional<SteadyState> solveTruncatedUnboundedLine(const QueueModel& model, double maxStates);

/// Chains past the budgets above, solved by sweeps over their levels (about 12 ns a state a
/// sweep): a capacity's whole chain, or an unbounded line with ρ < 1 cut as above. None past
/// `maxWork` (theory_budget.h), or when the sweeps cannot follow the chain.
std::optional<SteadyState> solveFiniteChainBySweeps(const QueueModel& model,
                                                    double maxWork = kMaxSweepWork);
std::optional<SteadyState> solveTruncatedLineBySweeps(const QueueModel& model,
                                                      double maxWork = kMaxSweepWork);

/// The probability of every state, in the chain's order (erlang_chain.h), of levels 0…topLevel:
/// a capacity's whole chain, or an unbounded line with ρ < 1 cut as above.
struct ChainStates {
  std::int64_t topLevel = 0;
  std::vector<double> probabilities;
};
/// None past `maxStates` states, or when the solution fails.
std::optional<ChainStates> solveChainStates(const QueueModel& model, double maxStates);

/// Σ over the levels 0…top of (level size³ + 1000): the work of reducing them (theory_budget.h).
double levelReductionWork(const QueueModel& model, std::int64_t top);
/// Whether an unbounded line's matrix-geometric solution is within the budget.
bool unboundedChainFits(const QueueModel& model);

/// An unbounded line with ρ < 1 by the matrix-geometric method: the probabilities of level s's
/// states (in the chain's order), and R, so that level s + q's are levelS·R^q.
struct FullLevels {
  std::vector<double> levelS;
  std::vector<double> rate;  ///< m × m, row by row
};
FullLevels unboundedFullLevels(const QueueModel& model);

/// An unbounded line with ρ < 1: above s windows every level is the one below times a matrix R
/// (found by logarithmic reduction), so only levels 0…s are solved.
SteadyState solveUnboundedErlangChain(const QueueModel& model);

/// A finite capacity N far above what an unbounded line with ρ < 1 ever reaches (its
/// probability of N or more below 1e-30): the unbounded line's solution, which is then the finite
/// one's to every digit. None when N is not that far.
std::optional<SteadyState> finiteCapacityFromUnboundedLine(const QueueModel& model);

/// How fast an unbounded line with ρ < 1 thins out above s windows: the probability of the
/// level s + j falls like η^j, η the spectral radius of R.
double levelDecayRate(const QueueModel& model);

/// Erlang arrivals, exponential service, an unbounded line with ρ < 1: the GI/M/s root method.
/// The root σ of σ = A*(sμ(1 − σ)), with A* the Laplace transform of the inter-arrival time,
/// gives R in closed form; the levels 0…s follow from it.
SteadyState erlangArrivalsRootMethod(const QueueModel& model);

/// The root σ of the GI/M/s method, for Erlang-r arrivals at rate λ and s exponential windows.
double giMsRoot(const QueueModel& model);
