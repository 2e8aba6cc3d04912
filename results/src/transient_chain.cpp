#include "transient_chain.h"

#include <Eigen/IterativeLinearSolvers>
#include <Eigen/SparseLU>
#include <algorithm>
#include <cmath>
#include <vector>

#include "results/erlang_chain.h"

namespace {

using Triplet = Eigen::Triplet<double>;
using Index = Eigen::Index;

Index at(std::int64_t i) {
  return static_cast<Index>(i);
}

// The service configurations of s busy windows and how they move while everyone is busy: phase
// changes (within) and completions, after which the head of the line takes the freed window.
struct BusyMoves {
  std::int64_t configurations = 0;
  std::vector<Triplet> within;
  std::vector<Triplet> completions;
  std::vector<double> completionRate;  // by configuration
};

BusyMoves busyMoves(const QueueModel& model) {
  QueueModel unbounded = model;
  unbounded.capacity = Capacity::unbounded();
  const std::int64_t level = model.windows + 1;
  const ErlangChain chain(unbounded, level + 1);
  const int r = chain.arrivalPhases();
  BusyMoves moves;
  moves.configurations = chain.levelSize(level) / r;
  moves.completionRate.assign(static_cast<std::size_t>(moves.configurations), 0.0);
  chain.forEachTransition(
      level, [&](std::int64_t from, std::int64_t toLevel, std::int64_t to, double rate) {
        if (from % r != 0) {
          return;
        }
        const std::int64_t config = from / r;
        if (toLevel == level - 1) {
          moves.completions.emplace_back(at(config), at(to / r), rate);
          moves.completionRate[static_cast<std::size_t>(config)] += rate;
        } else if (toLevel == level && to / r != config) {
          moves.within.emplace_back(at(config), at(to / r), rate);
        }
      });
  return moves;
}

// The fed blocks lose more than they pass on, so their balance is diagonally dominant: an
// iterative solve settles it in a few steps where a sparse LU fills in (a second against 50 ms
// for ten thousand states). The LU stays for a chain the iteration does not settle.
std::optional<Eigen::VectorXd> solveFedBlocks(const Eigen::SparseMatrix<double>& balance,
                                              const Eigen::VectorXd& fed) {
  Eigen::BiCGSTAB<Eigen::SparseMatrix<double>, Eigen::IncompleteLUT<double>> iterative;
  iterative.setTolerance(1e-15);
  iterative.compute(balance);
  if (iterative.info() == Eigen::Success) {
    Eigen::VectorXd solved = iterative.solve(fed);
    if (iterative.info() == Eigen::Success && solved.allFinite()) {
      return solved;
    }
  }
  Eigen::SparseLU<Eigen::SparseMatrix<double>> lu;
  lu.compute(balance);
  if (lu.info() != Eigen::Success) {
    return std::nullopt;
  }
  return Eigen::VectorXd(lu.solve(fed));
}

}  // namespace

TransientChain::TransientChain(const QueueModel& model, std::int64_t topLevel) {
  const ErlangChain chain(model, topLevel);
  const int r = chain.arrivalPhases();
  const int k = chain.servicePhases();
  const std::int64_t s = model.windows;
  const BusyMoves busy = busyMoves(model);
  const std::int64_t lineDepth = std::max<std::int64_t>(topLevel - s, 0);

  stateCount_ = at(chain.stateCount());
  const Index aged = stateCount_;
  const Index ahead = 2 * stateCount_;
  const Index waitInService = ahead + at(lineDepth * busy.configurations);
  const Index elapsed = waitInService + k;
  const Index size = elapsed + k;

  std::vector<Triplet> m;
  std::vector<double> outflow(static_cast<std::size_t>(size), 0.0);
  const auto move = [&](Index from, Index to, double rate) {
    m.emplace_back(from, to, rate);
    outflow[static_cast<std::size_t>(from)] += rate;
  };
  std::vector<Triplet> rewards;
  const double arrivalPhaseRate = model.arrivalPhases * model.arrivalRate;
  const double servicePhaseRate = model.servicePhases / model.meanService;

  for (std::int64_t level = 0; level <= topLevel; ++level) {
    const Index offset = at(chain.levelOffset(level));
    chain.forEachTransition(
        level, [&](std::int64_t from, std::int64_t toLevel, std::int64_t to, double rate) {
          if (toLevel > topLevel) {
            return;
          }
          const Index source = offset + at(from);
          const Index target = at(chain.levelOffset(toLevel) + to);
          move(source, target, rate);
          if (toLevel == level) {
            m.emplace_back(aged + source, aged + target, rate);
          }
        });
    const double waiting = static_cast<double>(std::max<std::int64_t>(level - s, 0));
    const bool full = !model.unbounded() && level == model.limit();
    chain.forEachOccupancy(chain.busyWindows(level), [&](std::int64_t config,
                                                         const std::vector<int>& occupancy) {
      for (int a = 0; a < r; ++a) {
        const Index state = offset + at(config * r + a);
        // Every moment starts a stretch of each kind that is followed to T.
        m.emplace_back(state, aged + state, 1.0);
        if (level > s) {
          m.emplace_back(state, ahead + at((level - s - 1) * busy.configurations + config), 1.0);
        }
        for (int phase = 0; phase < k; ++phase) {
          if (occupancy[static_cast<std::size_t>(phase)] > 0) {
            m.emplace_back(state, elapsed + phase, occupancy[static_cast<std::size_t>(phase)]);
          }
        }
        const bool lastPhase = a == r - 1;
        const auto reward = [&](Reward kind, Index index, double value) {
          if (value != 0.0) {
            rewards.emplace_back(kind, index, value);
          }
        };
        reward(Empty, state, level == 0 ? 1.0 : 0.0);
        reward(AllBusy, state, level >= s ? 1.0 : 0.0);
        reward(InSystem, state, static_cast<double>(level));
        reward(Waiting, state, waiting);
        reward(ArrivalRate, state, lastPhase ? arrivalPhaseRate : 0.0);
        reward(LossRate, state, lastPhase && full ? arrivalPhaseRate : 0.0);
        reward(AgedEmpty, aged + state, level == 0 ? 1.0 : 0.0);
        reward(AgedInSystem, aged + state, static_cast<double>(level));
        reward(AgedWaiting, aged + state, waiting);
      }
    });
  }
  // The aged block loses a state's whole outflow: a change of level ends the stretch.
  for (Index i = 0; i < stateCount_; ++i) {
    outflow[static_cast<std::size_t>(aged + i)] = outflow[static_cast<std::size_t>(i)];
  }
  for (std::int64_t depth = 1; depth <= lineDepth; ++depth) {
    const Index block = ahead + at((depth - 1) * busy.configurations);
    for (const Triplet& t : busy.within) {
      move(block + t.row(), block + t.col(), t.value());
    }
    for (const Triplet& t : busy.completions) {
      // The head of the line starts: one fewer of those counted is waiting.
      if (depth > 1) {
        move(block + t.row(), block - at(busy.configurations) + t.col(), t.value());
      } else {
        outflow[static_cast<std::size_t>(block + t.row())] += t.value();
      }
    }
    for (std::int64_t config = 0; config < busy.configurations; ++config) {
      // The head's wait goes into service with it.
      const double rate = busy.completionRate[static_cast<std::size_t>(config)];
      if (rate > 0.0) {
        m.emplace_back(block + at(config), waitInService, rate);
      }
      rewards.emplace_back(LineAhead, block + at(config), static_cast<double>(depth));
    }
  }
  for (const Index base : {waitInService, elapsed}) {
    for (int phase = 0; phase < k; ++phase) {
      if (phase + 1 < k) {
        move(base + phase, base + phase + 1, servicePhaseRate);
      } else {
        outflow[static_cast<std::size_t>(base + phase)] += servicePhaseRate;
      }
    }
  }
  for (int phase = 0; phase < k; ++phase) {
    rewards.emplace_back(WaitInService, waitInService + phase, 1.0);
    rewards.emplace_back(ElapsedInService, elapsed + phase, 1.0);
  }

  uniformRate_ = 1.02 * *std::max_element(outflow.begin(), outflow.end()) + 1e-300;
  for (Index i = 0; i < size; ++i) {
    m.emplace_back(i, i, -outflow[static_cast<std::size_t>(i)]);
  }
  generator_.resize(size, size);
  generator_.setFromTriplets(m.begin(), m.end());
  std::vector<Triplet> stepEntries;
  stepEntries.reserve(m.size() + static_cast<std::size_t>(size));
  for (const Triplet& t : m) {
    stepEntries.emplace_back(t.col(), t.row(), t.value() / uniformRate_);
  }
  for (Index i = 0; i < size; ++i) {
    stepEntries.emplace_back(i, i, 1.0);
  }
  step_.resize(size, size);
  step_.setFromTriplets(stepEntries.begin(), stepEntries.end());
  rewards_.resize(kRewardCount, size);
  rewards_.setFromTriplets(rewards.begin(), rewards.end());
}

Eigen::VectorXd TransientChain::start() const {
  Eigen::VectorXd y = Eigen::VectorXd::Zero(size());
  y[0] = 1.0;
  return y;
}

std::optional<TransientChain::Limits> TransientChain::limits() const {
  const Index n = stateCount_;
  const Index rest = size() - n;
  // π·Q = 0 and (p(0) − π)·D = x with x·Q = π − p(0), Σx = 0: both transposed, the first
  // equation (implied by the others) replaced by fixing the first unknown. A row of ones for
  // the sums instead would fill the factors in: seconds for a capacity of 1000.
  const Eigen::SparseMatrix<double> states = generator_.topLeftCorner(n, n);
  std::vector<Triplet> balance;
  balance.emplace_back(0, 0, 1.0);
  for (Index col = 0; col < n; ++col) {
    if (col == 0) {
      continue;
    }
    for (Eigen::SparseMatrix<double>::InnerIterator it(states, col); it; ++it) {
      balance.emplace_back(col, it.row(), it.value());
    }
  }
  Eigen::SparseMatrix<double> equations(n, n);
  equations.setFromTriplets(balance.begin(), balance.end());
  Eigen::SparseLU<Eigen::SparseMatrix<double>> lu;
  lu.compute(equations);
  if (lu.info() != Eigen::Success) {
    return std::nullopt;
  }
  Eigen::VectorXd unit = Eigen::VectorXd::Zero(n);
  unit[0] = 1.0;
  const Eigen::VectorXd unnormalised = lu.solve(unit);
  const double total = unnormalised.sum();
  if (!(total > 0.0) || !std::isfinite(total)) {
    return std::nullopt;
  }
  Limits limits;
  limits.settled = Eigen::VectorXd::Zero(size());
  limits.settled.head(n) = unnormalised / total;
  Eigen::VectorXd gap = limits.settled.head(n) - start().head(n);
  gap[0] = 0.0;
  // Any x + c·π solves x·Q = π − p(0) too: the c that makes Σx = 0.
  const Eigen::VectorXd someDeviation = lu.solve(gap);
  limits.deviation = Eigen::VectorXd::Zero(size());
  limits.deviation.head(n) = someDeviation - someDeviation.sum() * limits.settled.head(n);

  // The other blocks settle where what π feeds them balances what they lose: z·(−M_zz) = π·M_pz.
  if (rest > 0) {
    const Eigen::SparseMatrix<double> feed = generator_.topRightCorner(n, rest);
    const Eigen::SparseMatrix<double> own = -generator_.bottomRightCorner(rest, rest);
    const Eigen::SparseMatrix<double> ownTransposed = own.transpose();
    const Eigen::VectorXd fed = feed.transpose() * limits.settled.head(n);
    const std::optional<Eigen::VectorXd> fedLimits = solveFedBlocks(ownTransposed, fed);
    if (!fedLimits) {
      return std::nullopt;
    }
    limits.settled.tail(rest) = *fedLimits;
  }
  return limits;
}
