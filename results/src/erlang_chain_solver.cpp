#include "results/erlang_chain_solver.h"

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "chain_solution.h"
#include "level_sweeps.h"
#include "results/erlang_chain.h"
#include "results/theory_budget.h"

namespace {
// The unbounded line's probability of N or more, below which a capacity N changes nothing a
// double holds: the finite chain differs from the unbounded one watched below N only in the
// excursions above N, which start this rarely.
constexpr double kNegligibleBeyondCapacity = 1e-30;
// Levels of more states than this are wide for the incomplete factorisation of a whole chain.
constexpr double kWideLevel = 300;
}  // namespace

namespace {

Eigen::Index index(std::int64_t i) {
  return static_cast<Eigen::Index>(i);
}

// The transitions of one level as dense blocks: to the level above, within it (its diagonal
// holding the whole outflow) and to the level below.
struct LevelBlocks {
  Eigen::MatrixXd up;
  Eigen::MatrixXd local;
  Eigen::MatrixXd down;
};

LevelBlocks blocksAt(const ErlangChain& chain, std::int64_t level) {
  const Eigen::Index m = index(chain.levelSize(level));
  const Eigen::Index above = index(chain.levelSize(level + 1));
  const Eigen::Index below = level > 0 ? index(chain.levelSize(level - 1)) : 0;
  LevelBlocks b{Eigen::MatrixXd::Zero(m, above), Eigen::MatrixXd::Zero(m, m),
                Eigen::MatrixXd::Zero(m, below)};
  chain.forEachTransition(
      level, [&](std::int64_t from, std::int64_t toLevel, std::int64_t to, double rate) {
        Eigen::MatrixXd& block = toLevel > level ? b.up : (toLevel < level ? b.down : b.local);
        block(index(from), index(to)) += rate;
        b.local(index(from), index(from)) -= rate;
      });
  return b;
}

// What lies at and above a level, per unit of the level's own probabilities: x_n·mass is the
// probability of the levels n, n + 1, …, and so on. Kept as exp(logScale) times the vectors, so
// that a distribution climbing towards the capacity cannot overflow.
struct Above {
  Eigen::VectorXd mass;
  Eigen::VectorXd population;     // Σ level·probability
  Eigen::VectorXd waiting;        // Σ (level − s)·probability over levels above s
  Eigen::VectorXd allBusy;        // levels ≥ s
  Eigen::VectorXd lastPhase;      // states whose arrival phase is the last
  Eigen::VectorXd fullLastPhase;  // those at the capacity
  double logScale = 0.0;
};

// A level's own contribution to the sums above.
Above ownContribution(const ErlangChain& chain, std::int64_t level, std::int64_t windows,
                      Capacity capacity) {
  const Eigen::Index m = index(chain.levelSize(level));
  Above own;
  own.mass = Eigen::VectorXd::Ones(m);
  own.population = Eigen::VectorXd::Constant(m, static_cast<double>(level));
  own.waiting =
      Eigen::VectorXd::Constant(m, static_cast<double>(std::max<std::int64_t>(level - windows, 0)));
  own.allBusy = Eigen::VectorXd::Constant(m, level >= windows ? 1.0 : 0.0);
  own.lastPhase = Eigen::VectorXd::Zero(m);
  for (Eigen::Index i = 0; i < m; ++i) {
    own.lastPhase[i] = chain.lastArrivalPhase(i) ? 1.0 : 0.0;
  }
  own.fullLastPhase = !capacity.isUnbounded() && level == capacity.limit()
                          ? own.lastPhase
                          : Eigen::VectorXd::Zero(m);
  return own;
}

// above_{n−1} = own_{n−1} + R_n·above_n, in the scale of above_n.
void stepDown(Above& above, const Eigen::MatrixXd& r, const Above& own) {
  const double ownScale = std::exp(-above.logScale);
  above.mass = ownScale * own.mass + r * above.mass;
  above.population = ownScale * own.population + r * above.population;
  above.waiting = ownScale * own.waiting + r * above.waiting;
  above.allBusy = ownScale * own.allBusy + r * above.allBusy;
  above.lastPhase = ownScale * own.lastPhase + r * above.lastPhase;
  above.fullLastPhase = ownScale * own.fullLastPhase + r * above.fullLastPhase;
  const double largest = above.mass.maxCoeff();
  if (largest > 1e100) {
    for (Eigen::VectorXd* v : {&above.mass, &above.population, &above.waiting, &above.allBusy,
                               &above.lastPhase, &above.fullLastPhase}) {
      *v /= largest;
    }
    above.logScale += std::log(largest);
  }
}

// x·M = 0 with x_0 = 1, for the generator M of the chain watched only at level 0.
Eigen::RowVectorXd nullVector(const Eigen::MatrixXd& m) {
  const Eigen::Index n = m.rows();
  Eigen::RowVectorXd x = Eigen::RowVectorXd::Ones(n);
  if (n > 1) {
    const Eigen::MatrixXd rest = m.bottomRightCorner(n - 1, n - 1).transpose();
    const Eigen::VectorXd rhs = -m.row(0).tail(n - 1).transpose();
    x.tail(n - 1) = rest.partialPivLu().solve(rhs).transpose();
  }
  return x;
}

// Linear level reduction: from the top level down, each level's probabilities are the level
// below's times R_n = U_{n−1}·(−M_n)⁻¹, where M_n is the level's local block with what returns
// from above folded in. Every matrix met is a non-singular M-matrix, and only one level's
// matrices are kept, so the memory does not grow with the capacity.
// With `toTop`, also the map from level 0's probabilities to the top level's: R_1·R_2·…·R_top.
SteadyState reduceLevels(const ErlangChain& chain, std::int64_t windows, Capacity capacity,
                         Eigen::MatrixXd topLocal, Above above,
                         const std::function<const LevelBlocks&(std::int64_t)>& blocks,
                         Eigen::MatrixXd* toTop = nullptr) {
  Eigen::MatrixXd local = std::move(topLocal);
  Eigen::MatrixXd down = blocks(chain.topLevel()).down;
  for (std::int64_t level = chain.topLevel(); level > 0; --level) {
    const LevelBlocks& below = blocks(level - 1);
    const Eigen::MatrixXd r =
        (-local).transpose().partialPivLu().solve(below.up.transpose()).transpose();
    local = below.local + r * down;
    down = below.down;
    if (toTop != nullptr) {
      *toTop = toTop->size() == 0 ? r : Eigen::MatrixXd(r * *toTop);
    }
    stepDown(above, r, ownContribution(chain, level - 1, windows, capacity));
  }
  const Eigen::RowVectorXd x0 = nullVector(local);
  const double total = x0.dot(above.mass);
  SteadyState state;
  // An empty system far below the rounding of the other levels can come out as a hair below
  // zero: it is 0 to the precision kept.
  const double empty = x0.sum();
  state.emptyProbability = empty > 0.0 ? std::exp(std::log(empty) - above.logScale) / total : 0.0;
  state.lossProbability = x0.dot(above.fullLastPhase) / x0.dot(above.lastPhase);
  state.allBusyProbability = x0.dot(above.allBusy) / total;
  state.meanInSystem = x0.dot(above.population) / total;
  state.meanQueueLength = x0.dot(above.waiting) / total;
  state.stateCount = chain.stateCount();
  if (toTop != nullptr) {
    // Level 0's probabilities, scaled as the sums above were, carried up to the top level.
    *toTop = (x0 * *toTop / total * std::exp(-above.logScale)).eval();
  }
  return state;
}

// Level blocks on demand: those of the levels strictly between s and the top are all alike and
// built once. A reference stays good until the next call.
class BlockCache {
 public:
  BlockCache(const ErlangChain& chain, std::int64_t windows) : chain_(chain), windows_(windows) {}

  const LevelBlocks& operator()(std::int64_t level) {
    if (level > windows_ && level < chain_.topLevel()) {
      if (!repeating_) {
        repeating_ = blocksAt(chain_, level);
      }
      return *repeating_;
    }
    other_ = blocksAt(chain_, level);
    return *other_;
  }

 private:
  const ErlangChain& chain_;
  std::int64_t windows_;
  std::optional<LevelBlocks> repeating_;
  std::optional<LevelBlocks> other_;
};

// G, the first-passage matrix one level down, by logarithmic reduction (Latouche and
// Ramaswami): quadratic convergence, each step a few products of m × m matrices.
Eigen::MatrixXd firstPassageDown(const LevelBlocks& b) {
  const Eigen::Index m = b.local.rows();
  const Eigen::PartialPivLU<Eigen::MatrixXd> minusLocal(-b.local);
  Eigen::MatrixXd up = minusLocal.solve(b.up);
  Eigen::MatrixXd down = minusLocal.solve(b.down);
  Eigen::MatrixXd g = down;
  Eigen::MatrixXd t = up;
  const Eigen::MatrixXd identity = Eigen::MatrixXd::Identity(m, m);
  // G is stochastic when the line is stable: its row sums reach 1, up to the rounding of m terms.
  const double tolerance = std::max(1e-14, 8.0 * static_cast<double>(m) * 1.1e-16);
  double previousMissing = std::numeric_limits<double>::infinity();
  for (int step = 0; step < 64; ++step) {
    const Eigen::MatrixXd u = up * down + down * up;
    const Eigen::PartialPivLU<Eigen::MatrixXd> stay(identity - u);
    const Eigen::MatrixXd nextUp = stay.solve(up * up);
    down = stay.solve(down * down);
    up = nextUp;
    g += t * down;
    t = t * up;
    // The missing mass shrinks quadratically: once below the tolerance, or once it has stopped
    // shrinking at the rounding of the sums, the next step adds nothing that a double holds.
    // Going on then would only square blocks that no longer matter until they overflow.
    const double missing = (Eigen::VectorXd::Ones(m) - g.rowwise().sum()).cwiseAbs().maxCoeff();
    if (missing < tolerance || !(missing < previousMissing)) {
      break;
    }
    previousMissing = missing;
  }
  return g;
}

// Levels 0…s with the tail x_{n+1} = x_n·R above them: level s's local block gains R·A2, what
// comes back down from above, and the tail's sums start from (I − R)⁻¹.
SteadyState solveWithRateMatrix(const QueueModel& model, const Eigen::MatrixXd& rate,
                                const Eigen::MatrixXd& repeatingDown,
                                const Eigen::VectorXd& fullLastPhase,
                                Eigen::MatrixXd* levelS = nullptr) {
  const std::int64_t s = model.windows;
  const ErlangChain chain(model, s);
  BlockCache blocks(chain, s);
  const Eigen::Index m = rate.rows();
  const Eigen::PartialPivLU<Eigen::MatrixXd> minusRate(Eigen::MatrixXd::Identity(m, m) - rate);
  const Eigen::VectorXd ones = Eigen::VectorXd::Ones(m);
  Above above;
  above.mass = minusRate.solve(ones);
  above.waiting = rate * minusRate.solve(above.mass);
  above.population = static_cast<double>(s) * above.mass + above.waiting;
  above.allBusy = above.mass;
  above.lastPhase = minusRate.solve(ownContribution(chain, s, s, Capacity::unbounded()).lastPhase);
  above.fullLastPhase = fullLastPhase;
  Eigen::MatrixXd topLocal = blocks(s).local + rate * repeatingDown;
  return reduceLevels(
      chain, s, Capacity::unbounded(), std::move(topLocal), std::move(above),
      [&](std::int64_t level) -> const LevelBlocks& { return blocks(level); }, levelS);
}

// The repeating blocks above s windows and the rate matrix R = A0·(−A1 − A0·G)⁻¹ of an
// unbounded line.
struct RepeatingPart {
  LevelBlocks blocks;
  Eigen::MatrixXd rate;
};

RepeatingPart repeatingPart(const QueueModel& model) {
  QueueModel unbounded = model;
  unbounded.capacity = Capacity::unbounded();
  const ErlangChain chain(unbounded, model.windows + 2);
  RepeatingPart part{blocksAt(chain, model.windows + 1), {}};
  const Eigen::MatrixXd g = firstPassageDown(part.blocks);
  const Eigen::MatrixXd n = -(part.blocks.local + part.blocks.up * g);
  part.rate = n.transpose().partialPivLu().solve(part.blocks.up.transpose()).transpose();
  return part;
}

Eigen::MatrixXd matrixPower(Eigen::MatrixXd base, std::int64_t exponent) {
  Eigen::MatrixXd result = Eigen::MatrixXd::Identity(base.rows(), base.cols());
  while (exponent > 0) {
    if (exponent % 2 == 1) {
      result = result * base;
    }
    exponent /= 2;
    if (exponent > 0) {
      base = base * base;
    }
  }
  return result;
}

// The chain's levels 0…top solved whole; above an unbounded line's top level arrivals are held
// back.
std::optional<ChainSolution> solveWide(const QueueModel& model, std::int64_t top) {
  const ErlangChain chain(model, top);
  const Eigen::Index n = index(chain.stateCount());
  // π·Q = 0 transposed, its first equation (implied by the others) replaced by π_0 = 1.
  std::vector<Eigen::Triplet<double>> entries;
  Eigen::VectorXd outflow = Eigen::VectorXd::Zero(n);
  for (std::int64_t level = 0; level <= top; ++level) {
    const std::int64_t offset = chain.levelOffset(level);
    chain.forEachTransition(
        level, [&](std::int64_t from, std::int64_t toLevel, std::int64_t to, double rate) {
          if (toLevel > top) {
            return;
          }
          const Eigen::Index row = index(chain.levelOffset(toLevel) + to);
          outflow[index(offset + from)] += rate;
          if (row != 0) {
            entries.emplace_back(row, index(offset + from), rate);
          }
        });
  }
  entries.emplace_back(0, 0, 1.0);
  for (Eigen::Index i = 1; i < n; ++i) {
    entries.emplace_back(i, i, -outflow[i]);
  }
  Eigen::SparseMatrix<double> equations(n, n);
  equations.setFromTriplets(entries.begin(), entries.end());
  Eigen::BiCGSTAB<Eigen::SparseMatrix<double>, Eigen::IncompleteLUT<double>> iterative;
  iterative.setTolerance(1e-14);
  iterative.setMaxIterations(400);
  // A sparse LU fills in to a level's width per row (seconds and hundreds of megabytes for ten
  // thousand states). An incomplete factorisation settles the balance in about a hundred steps:
  // a thin one for wide levels, where a fuller one costs seconds to build; a fuller one for a
  // long line of narrow levels, which a thin one does not settle in a thousand.
  const bool wideLevels = ErlangChain::fullLevelSizeOf(model) > kWideLevel;
  iterative.preconditioner().setFillfactor(wideLevels ? 1 : 5);
  iterative.preconditioner().setDroptol(wideLevels ? 1e-6 : 1e-10);
  iterative.compute(equations);
  if (iterative.info() != Eigen::Success) {
    return std::nullopt;
  }
  Eigen::VectorXd unit = Eigen::VectorXd::Zero(n);
  unit[0] = 1.0;
  Eigen::VectorXd p = iterative.solve(unit);
  if (iterative.info() != Eigen::Success) {
    return std::nullopt;
  }
  const double total = p.sum();
  if (!(total > 0.0) || !std::isfinite(total)) {
    return std::nullopt;
  }
  p /= total;
  return summariseChain(model, chain, std::vector<double>(p.data(), p.data() + p.size()));
}

}  // namespace

SteadyState solveFiniteErlangChain(const QueueModel& model) {
  const std::int64_t top = model.limit();
  const ErlangChain chain(model, top);
  BlockCache blocks(chain, model.windows);
  Above above = ownContribution(chain, top, model.windows, model.capacity);
  Eigen::MatrixXd topLocal = blocks(top).local;
  return reduceLevels(chain, model.windows, model.capacity, std::move(topLocal), std::move(above),
                      [&](std::int64_t level) -> const LevelBlocks& { return blocks(level); });
}

std::optional<SteadyState> solveWideFiniteErlangChain(const QueueModel& model) {
  if (const auto solution = solveWide(model, model.limit())) {
    return solution->state;
  }
  return std::nullopt;
}

namespace {

// Levels are added until the top one holds under 1e-13: the excursions above it, which the
// cut leaves out, then move no figure in its tenth digit. Far above s the levels thin out
// geometrically, so a first cut tells how many more levels the second needs, or that they
// are past the budget. `solve` solves the levels 0…top, or says it cannot.
std::optional<ChainSolution> solveTruncated(
    const QueueModel& model, std::int64_t firstCut,
    const std::function<std::optional<ChainSolution>(std::int64_t top)>& solve) {
  std::int64_t above = firstCut;
  for (int attempt = 0; attempt < 4; ++attempt) {
    const std::int64_t top = model.windows + above;
    std::optional<ChainSolution> solution = solve(top);
    if (!solution) {
      return std::nullopt;
    }
    const std::vector<double>& levels = solution->levels;
    const double topMass = levels.back();
    if (topMass < 1e-13) {
      return solution;
    }
    const auto middle = static_cast<std::size_t>(model.windows + above / 2);
    const double decay = levels[middle + 1] / levels[middle];
    if (!(decay > 0.0 && decay < 1.0)) {
      return std::nullopt;
    }
    const double more = std::log(1e-14 / topMass) / std::log(decay);
    above += std::max<std::int64_t>(above / 4, static_cast<std::int64_t>(std::ceil(more * 1.1)));
  }
  return std::nullopt;
}

std::optional<ChainSolution> solveTruncatedWhole(const QueueModel& model, double maxStates) {
  return solveTruncated(model, 32, [&](std::int64_t top) -> std::optional<ChainSolution> {
    if (ErlangChain::stateCountOf(model, top) > maxStates) {
      return std::nullopt;
    }
    return solveWide(model, top);
  });
}

// The sweeps share one budget over the cuts they try, each cut starting from the one below.
// Their first cut is higher than the whole solution's, as a second cut costs more than the
// rounds it saves.
std::optional<ChainSolution> solveTruncatedBySweeps(const QueueModel& model, double maxWork) {
  double work = maxWork;
  std::optional<ChainSolution> lower;
  return solveTruncated(model, 64, [&](std::int64_t top) -> std::optional<ChainSolution> {
    std::optional<ChainSolution> solution =
        solveByLevelSweeps(model, top, work, lower ? &*lower : nullptr);
    if (solution) {
      work -= solution->work;
      lower = solution;
    }
    return solution;
  });
}

}  // namespace

std::optional<SteadyState> solveTruncatedUnboundedLine(const QueueModel& model, double maxStates) {
  if (const auto solution = solveTruncatedWhole(model, maxStates)) {
    return solution->state;
  }
  return std::nullopt;
}

std::optional<SteadyState> solveTruncatedLineBySweeps(const QueueModel& model, double maxWork) {
  if (!(model.density() < 1.0)) {
    return std::nullopt;
  }
  if (const auto solution = solveTruncatedBySweeps(model, maxWork)) {
    return solution->state;
  }
  return std::nullopt;
}

std::optional<SteadyState> solveFiniteChainBySweeps(const QueueModel& model, double maxWork) {
  if (const auto solution = solveByLevelSweeps(model, model.limit(), maxWork)) {
    return solution->state;
  }
  return std::nullopt;
}

std::optional<ChainStates> solveChainStates(const QueueModel& model, double maxStates) {
  std::optional<ChainSolution> solution;
  std::int64_t top = 0;
  if (model.unbounded()) {
    if (!(model.density() < 1.0)) {
      return std::nullopt;
    }
    solution = solveTruncatedWhole(model, maxStates);
    top = solution ? static_cast<std::int64_t>(solution->levels.size()) - 1 : 0;
  } else if (ErlangChain::stateCountOf(model, model.limit()) <= maxStates) {
    top = model.limit();
    solution = solveWide(model, top);
  }
  if (!solution) {
    return std::nullopt;
  }
  return ChainStates{top, std::move(solution->states)};
}

double levelReductionWork(const QueueModel& model, std::int64_t top) {
  double work = 0.0;
  const std::int64_t headTop = std::min<std::int64_t>(top, model.windows);
  double previous = 0.0;
  for (std::int64_t n = 0; n <= headTop && work <= kMaxChainWork; ++n) {
    const double upTo = ErlangChain::stateCountOf(model, n);
    const double size = upTo - previous;
    previous = upTo;
    work += size * size * size + 1000.0;
  }
  if (top > model.windows) {
    const double size = ErlangChain::fullLevelSizeOf(model);
    work += static_cast<double>(top - model.windows) * (size * size * size + 1000.0);
  }
  return work;
}

bool unboundedChainFits(const QueueModel& model) {
  const double size = ErlangChain::fullLevelSizeOf(model);
  return 60.0 * size * size * size <= kMaxRepeatingLevelWork &&
         levelReductionWork(model, model.windows) <= kMaxChainWork;
}

FullLevels unboundedFullLevels(const QueueModel& model) {
  const RepeatingPart part = repeatingPart(model);
  Eigen::MatrixXd levelS;
  solveWithRateMatrix(model, part.rate, part.blocks.down, Eigen::VectorXd::Zero(part.rate.rows()),
                      &levelS);
  FullLevels levels;
  levels.levelS.assign(levelS.data(), levelS.data() + levelS.size());
  const Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor> rows = part.rate;
  levels.rate.assign(rows.data(), rows.data() + rows.size());
  return levels;
}

SteadyState solveUnboundedErlangChain(const QueueModel& model) {
  const RepeatingPart part = repeatingPart(model);
  return solveWithRateMatrix(model, part.rate, part.blocks.down,
                             Eigen::VectorXd::Zero(part.rate.rows()));
}

std::optional<SteadyState> finiteCapacityFromUnboundedLine(const QueueModel& model) {
  const RepeatingPart part = repeatingPart(model);
  const Eigen::Index m = part.rate.rows();
  const Eigen::MatrixXd toCapacity = matrixPower(part.rate, model.limit() - model.windows);
  const Eigen::VectorXd beyond =
      toCapacity *
      (Eigen::MatrixXd::Identity(m, m) - part.rate).partialPivLu().solve(Eigen::VectorXd::Ones(m));
  // x_s sums to at most 1, so this bounds the unbounded line's probability of N or more.
  if (!(beyond.maxCoeff() < kNegligibleBeyondCapacity)) {
    return std::nullopt;
  }
  Eigen::VectorXd lastPhase(m);
  for (Eigen::Index i = 0; i < m; ++i) {
    lastPhase[i] = i % model.arrivalPhases == model.arrivalPhases - 1 ? 1.0 : 0.0;
  }
  QueueModel unbounded = model;
  unbounded.capacity = Capacity::unbounded();
  return solveWithRateMatrix(unbounded, part.rate, part.blocks.down, toCapacity * lastPhase);
}

double levelDecayRate(const QueueModel& model) {
  const Eigen::MatrixXd rate = repeatingPart(model).rate;
  // R is non-negative: from a positive start the power method climbs to its spectral radius.
  Eigen::VectorXd v = Eigen::VectorXd::Ones(rate.rows());
  double radius = 0.0;
  for (int step = 0; step < 5000; ++step) {
    const Eigen::VectorXd next = rate * v;
    const double norm = next.maxCoeff();
    if (!(norm > 0.0)) {
      return 0.0;
    }
    const double change = std::abs(norm - radius);
    radius = norm;
    v = next / norm;
    if (change < 1e-13 * radius) {
      break;
    }
  }
  return radius;
}

double giMsRoot(const QueueModel& model) {
  const double gamma = model.arrivalPhases * model.arrivalRate;
  const double theta = model.windows / model.meanService;
  const double r = model.arrivalPhases;
  // f(σ) = σ − (γ/(γ + θ(1 − σ)))^r is concave, negative at 0 and zero at the root below 1:
  // Newton's method from 0 climbs to the root without passing it.
  double sigma = 0.0;
  for (int step = 0; step < 200; ++step) {
    const double base = gamma / (gamma + theta * (1.0 - sigma));
    const double g = std::pow(base, r);
    const double slope = 1.0 - r * g * base * theta / gamma;
    const double next = sigma - (sigma - g) / slope;
    if (!(next > sigma) || next >= 1.0) {
      break;
    }
    sigma = next;
  }
  return sigma;
}

SteadyState erlangArrivalsRootMethod(const QueueModel& model) {
  const double sigma = giMsRoot(model);
  const int r = model.arrivalPhases;
  const double gamma = r * model.arrivalRate;
  const double serviceRate = model.windows / model.meanService;
  // R has one non-zero row, that of the last arrival phase: w_j = β^j with
  // β = γ/(γ + sμ(1 − σ)), and w_r = σ.
  const double beta = gamma / (gamma + serviceRate * (1.0 - sigma));
  Eigen::MatrixXd rate = Eigen::MatrixXd::Zero(r, r);
  double w = 1.0;
  for (int j = 0; j < r; ++j) {
    w *= beta;
    rate(r - 1, j) = w;
  }
  const Eigen::MatrixXd down = serviceRate * Eigen::MatrixXd::Identity(r, r);
  return solveWithRateMatrix(model, rate, down, Eigen::VectorXd::Zero(r));
}
