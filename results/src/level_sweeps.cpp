#include "level_sweeps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

#include "results/erlang_chain.h"

// Each round first fits the level totals to the current shapes within the levels, exactly: seen
// level by level the chain is a birth-death chain, whose totals follow from the rates up and
// down. Then two sweeps, up and down the levels, solve each level's balance given its
// neighbours. Within a level every transition raises the arrival or a service phase, so the
// level's balance is a triangular system: every probability is a sum of positive terms, and
// even one of 1e-100 keeps its digits (a direct solution would round it away against the
// levels that matter). The sweeps over-relax the shapes until the figures settle, which takes
// about a third of the rounds, then run plain until they settle again: over-relaxed, the
// thinnest levels would never settle.

namespace {

// The one transition a sweep cannot follow in order: at the capacity an arrival turned away
// restarts the arrival phase. It is taken from the last round.
struct Transition {
  int from;
  int to;
  double rate;
};

// The transitions of one level, laid out for the sweeps. Levels above s and below the top are
// all alike and share one.
struct LevelPattern {
  int size = 0;
  std::vector<int> order;  // a state after every state that flows into it within the level
  std::vector<int> inStart;
  std::vector<int> inFrom;  // within the level, into the state order[i]: inStart[i]…
  std::vector<double> inRate;
  std::vector<Transition> restarts;
  std::vector<Transition> up;
  std::vector<Transition> down;
  std::vector<double> leaving;   // 1 / the rate of leaving each state
  std::vector<double> upRate;    // of each state, to the level above
  std::vector<double> downRate;  // to the level below
};

std::optional<LevelPattern> patternOf(const ErlangChain& chain, std::int64_t level) {
  LevelPattern p;
  p.size = static_cast<int>(chain.levelSize(level));
  const auto m = static_cast<std::size_t>(p.size);
  std::vector<double> outflow(m, 0.0);
  p.upRate.assign(m, 0.0);
  p.downRate.assign(m, 0.0);
  std::vector<std::vector<Transition>> into(m);
  const int r = chain.arrivalPhases();
  chain.forEachTransition(
      level, [&](std::int64_t from, std::int64_t toLevel, std::int64_t to, double rate) {
        if (toLevel > chain.topLevel()) {
          return;
        }
        const Transition t{static_cast<int>(from), static_cast<int>(to), rate};
        const auto i = static_cast<std::size_t>(from);
        outflow[i] += rate;
        if (toLevel > level) {
          p.up.push_back(t);
          p.upRate[i] += rate;
        } else if (toLevel < level) {
          p.down.push_back(t);
          p.downRate[i] += rate;
        } else if (chain.lastArrivalPhase(from) && to % r == 0 && r > 1) {
          p.restarts.push_back(t);
        } else {
          into[static_cast<std::size_t>(to)].push_back(t);
        }
      });
  // Kahn's order of the level's own transitions.
  std::vector<int> waitingFor(m, 0);
  std::vector<std::vector<int>> next(m);
  for (std::size_t j = 0; j < m; ++j) {
    for (const Transition& t : into[j]) {
      next[static_cast<std::size_t>(t.from)].push_back(static_cast<int>(j));
      ++waitingFor[j];
    }
  }
  std::deque<int> ready;
  for (std::size_t j = 0; j < m; ++j) {
    if (waitingFor[j] == 0) {
      ready.push_back(static_cast<int>(j));
    }
  }
  while (!ready.empty()) {
    const int j = ready.front();
    ready.pop_front();
    p.order.push_back(j);
    for (const int k : next[static_cast<std::size_t>(j)]) {
      if (--waitingFor[static_cast<std::size_t>(k)] == 0) {
        ready.push_back(k);
      }
    }
  }
  if (p.order.size() != m) {
    return std::nullopt;
  }
  for (const double out : outflow) {
    p.leaving.push_back(1.0 / out);
  }
  p.inStart.push_back(0);
  for (const int j : p.order) {
    for (const Transition& t : into[static_cast<std::size_t>(j)]) {
      p.inFrom.push_back(t.from);
      p.inRate.push_back(t.rate);
    }
    p.inStart.push_back(static_cast<int>(p.inFrom.size()));
  }
  return p;
}

// Probabilities below this are held at it: they are far below anything a double sums with the
// rest, and arithmetic on subnormal numbers is slow.
constexpr double kFloor = 1e-300;
// A figure below this is not asked to settle.
constexpr double kUnwatched = 1e-280;
// How little a figure must move in a round to have settled: the means and all busy, and the
// figures of thin levels, below kThin (a P0 or a loss of 1e-70 settles far more slowly and is
// asked for fewer digits).
constexpr double kSettled = 1e-13;
constexpr double kThinSettled = 1e-10;
constexpr double kThin = 1e-6;
// The shapes are over-relaxed by this much while the mean still moves.
constexpr double kOverRelaxation = 1.6;

class LevelSweeps {
 public:
  LevelSweeps(const ErlangChain& chain, int windows, std::vector<LevelPattern> patterns,
              std::vector<int> patternOfLevel)
      : chain_(chain),
        windows_(windows),
        patterns_(std::move(patterns)),
        patternOfLevel_(std::move(patternOfLevel)) {
    const std::int64_t top = chain.topLevel();
    offsets_.reserve(static_cast<std::size_t>(top) + 2);
    for (std::int64_t n = 0; n <= top + 1; ++n) {
      offsets_.push_back(static_cast<std::size_t>(chain.levelOffset(n)));
    }
    x_.resize(offsets_.back());
    for (std::int64_t n = 0; n <= top; ++n) {
      const double share = 1.0 / pattern(n).size;
      std::fill(x_.begin() + static_cast<std::ptrdiff_t>(offsets_[static_cast<std::size_t>(n)]),
                x_.begin() + static_cast<std::ptrdiff_t>(offsets_[static_cast<std::size_t>(n) + 1]),
                share);
    }
    const auto levels = static_cast<std::size_t>(top) + 1;
    totals_.assign(levels, 0.0);
    pending_.assign(levels, 1.0);
    mass_.assign(levels, 0.0);
    upFlow_.assign(levels, 0.0);
    downFlow_.assign(levels, 0.0);
    for (std::int64_t n = 0; n <= top; ++n) {
      sumLevel(n);
    }
  }

  // Starts from the solution of the chain cut at a lower level: its levels as they were, and
  // above them its top level's shape. The first fit of the totals sets the new levels' totals.
  void startFrom(const ChainSolution& lower) {
    std::copy(lower.states.begin(), lower.states.end(), x_.begin());
    const auto lowerTop = static_cast<std::int64_t>(lower.levels.size()) - 1;
    const int size = pattern(lowerTop).size;
    for (std::int64_t n = lowerTop + 1; n <= chain_.topLevel(); ++n) {
      if (pattern(n).size == size) {
        std::copy(lower.states.end() - size, lower.states.end(),
                  x_.begin() + static_cast<std::ptrdiff_t>(offsets_[static_cast<std::size_t>(n)]));
      }
    }
    for (std::int64_t n = 0; n <= chain_.topLevel(); ++n) {
      sumLevel(n);
    }
  }

  // Rounds until every figure read from the chain has settled: the totals of the empty and the
  // top level (the loss), the top level's last arrival phase, the means and all busy; false past
  // `maxRounds`.
  bool settle(std::int64_t maxRounds) {
    const std::int64_t top = chain_.topLevel();
    double omega = kOverRelaxation;
    std::vector<double> last;
    for (rounds_ = 0; rounds_ < maxRounds; ++rounds_) {
      if (!fitTotals()) {
        return false;
      }
      std::vector<double> watched = {
          totals_.front(), totals_.back(), topLastPhase(), 0.0, 0.0, 0.0};
      for (std::int64_t n = 0; n <= top; ++n) {
        const double p = totals_[static_cast<std::size_t>(n)];
        watched[3] += static_cast<double>(n) * p;
        if (n >= windows_) {
          watched[4] += static_cast<double>(n - windows_) * p;
          watched[5] += p;
        }
      }
      // The means and all busy settle first, the thin levels' figures last.
      bool bulkSettled = !last.empty();
      bool settled = bulkSettled;
      for (std::size_t i = 0; i < last.size(); ++i) {
        if (watched[i] > kUnwatched) {
          const double moved = std::abs(watched[i] / last[i] - 1.0);
          const bool bulk = i >= 3;
          bulkSettled = bulkSettled && (!bulk || moved < kSettled);
          settled = settled && moved < (bulk || watched[i] > kThin ? kSettled : kThinSettled);
        }
      }
      if (omega == 1.0 && settled) {
        return true;
      }
      if (bulkSettled || rounds_ > maxRounds / 2) {
        omega = 1.0;
      }
      last = std::move(watched);
      for (std::int64_t n = 0; n <= top; ++n) {
        solveLevel(n, omega);
      }
      for (std::int64_t n = top; n >= 0; --n) {
        solveLevel(n, omega);
        sumLevel(n);
      }
    }
    return false;
  }

  std::vector<double> probabilities() {
    for (std::int64_t n = 0; n <= chain_.topLevel(); ++n) {
      applyPending(n);
    }
    return x_;
  }
  std::int64_t rounds() const { return rounds_; }

 private:
  const LevelPattern& pattern(std::int64_t level) const {
    return patterns_[static_cast<std::size_t>(patternOfLevel_[static_cast<std::size_t>(level)])];
  }
  double* at(std::int64_t level) { return x_.data() + offsets_[static_cast<std::size_t>(level)]; }

  double topLastPhase() {
    const std::int64_t top = chain_.topLevel();
    const double* v = at(top);
    double sum = 0.0;
    for (int i = 0; i < pattern(top).size; ++i) {
      sum += chain_.lastArrivalPhase(i) ? v[i] : 0.0;
    }
    return sum * pending_[static_cast<std::size_t>(top)];
  }

  // A level's total and its flows up and down, in the units its states are kept in: a round
  // takes them as its last sweep leaves each level, while the level is still in the cache.
  void sumLevel(std::int64_t level) {
    const LevelPattern& p = pattern(level);
    const double* v = at(level);
    double total = 0.0;
    double up = 0.0;
    double down = 0.0;
    for (std::size_t j = 0; j < static_cast<std::size_t>(p.size); ++j) {
      total += v[j];
      up += v[j] * p.upRate[j];
      down += v[j] * p.downRate[j];
    }
    const auto k = static_cast<std::size_t>(level);
    mass_[k] = total;
    upFlow_[k] = up;
    downFlow_[k] = down;
  }

  // The scale the last fit of the totals gave the level, put on its states.
  void applyPending(std::int64_t level) {
    const auto k = static_cast<std::size_t>(level);
    const double scale = pending_[k];
    if (scale == 1.0) {
      return;
    }
    double* v = at(level);
    for (int i = 0; i < pattern(level).size; ++i) {
      v[i] = std::max(v[i] * scale, kFloor);
    }
    pending_[k] = 1.0;
  }

  // The level totals of the birth-death chain the levels make with their present shapes, the
  // states to be rescaled to them as each level is next solved; the totals sum to 1. False when
  // they are not finite.
  bool fitTotals() {
    const std::size_t levels = totals_.size();
    // Logarithms of the totals, as they may span more than a double's range.
    std::vector<double> logTotal(levels, 0.0);
    for (std::size_t n = 1; n < levels; ++n) {
      const double up = upFlow_[n - 1] / mass_[n - 1];
      const double down = downFlow_[n] / mass_[n];
      logTotal[n] = logTotal[n - 1] + std::log(up / down);
    }
    const double highest = *std::max_element(logTotal.begin(), logTotal.end());
    double sum = 0.0;
    for (std::size_t n = 0; n < levels; ++n) {
      totals_[n] = std::exp(logTotal[n] - highest);
      sum += totals_[n];
    }
    if (!std::isfinite(sum) || !(sum > 0.0)) {
      return false;
    }
    for (std::size_t n = 0; n < levels; ++n) {
      totals_[n] /= sum;
      pending_[n] = std::max(totals_[n], kFloor) / mass_[n];
    }
    return true;
  }

  // The level's balance given the levels beside it: what flows in equals what flows out.
  void solveLevel(std::int64_t level, double omega) {
    const LevelPattern& p = pattern(level);
    const auto m = static_cast<std::size_t>(p.size);
    applyPending(level);
    inflow_.assign(m, 0.0);
    if (level > 0) {
      const double* below = at(level - 1);
      const double scale = pending_[static_cast<std::size_t>(level) - 1];
      for (const Transition& t : pattern(level - 1).up) {
        inflow_[static_cast<std::size_t>(t.to)] += below[t.from] * (t.rate * scale);
      }
    }
    if (level < chain_.topLevel()) {
      const double* above = at(level + 1);
      const double scale = pending_[static_cast<std::size_t>(level) + 1];
      for (const Transition& t : pattern(level + 1).down) {
        inflow_[static_cast<std::size_t>(t.to)] += above[t.from] * (t.rate * scale);
      }
    }
    double* v = at(level);
    for (const Transition& t : p.restarts) {
      inflow_[static_cast<std::size_t>(t.to)] += v[t.from] * t.rate;
    }
    if (omega != 1.0) {
      previous_.assign(v, v + m);
    }
    for (std::size_t i = 0; i < m; ++i) {
      const auto j = static_cast<std::size_t>(p.order[i]);
      double in = inflow_[j];
      for (auto e = static_cast<std::size_t>(p.inStart[i]);
           e < static_cast<std::size_t>(p.inStart[i + 1]); ++e) {
        in += v[p.inFrom[e]] * p.inRate[e];
      }
      v[j] = in * p.leaving[j];
    }
    if (omega != 1.0) {
      for (std::size_t j = 0; j < m; ++j) {
        // Over-relaxed, but never below a quarter of the plain step: a probability stays
        // positive.
        v[j] = std::max(previous_[j] + omega * (v[j] - previous_[j]), 0.25 * v[j]);
      }
    }
  }

  const ErlangChain& chain_;
  int windows_;
  std::vector<LevelPattern> patterns_;
  std::vector<int> patternOfLevel_;
  std::vector<std::size_t> offsets_;
  std::vector<double> x_;
  std::vector<double> totals_;
  std::vector<double> pending_;  // each level's scale from the last fit, not yet on its states
  std::vector<double> mass_;
  std::vector<double> upFlow_;
  std::vector<double> downFlow_;
  std::vector<double> inflow_;
  std::vector<double> previous_;
  std::int64_t rounds_ = 0;
};

}  // namespace

std::optional<ChainSolution> solveByLevelSweeps(const QueueModel& model, std::int64_t top,
                                                double maxWork, const ChainSolution* start) {
  const double states = ErlangChain::stateCountOf(model, top);
  const auto maxRounds = static_cast<std::int64_t>(maxWork / states);
  if (maxRounds < 10) {
    return std::nullopt;
  }
  const ErlangChain chain(model, top);
  std::vector<LevelPattern> patterns;
  std::vector<int> patternOfLevel;
  for (std::int64_t n = 0; n <= top; ++n) {
    if (n > model.windows + 1 && n < top) {
      patternOfLevel.push_back(patternOfLevel.back());
      continue;
    }
    std::optional<LevelPattern> pattern = patternOf(chain, n);
    if (!pattern) {
      return std::nullopt;
    }
    patterns.push_back(std::move(*pattern));
    patternOfLevel.push_back(static_cast<int>(patterns.size()) - 1);
  }
  LevelSweeps sweeps(chain, model.windows, std::move(patterns), std::move(patternOfLevel));
  if (start != nullptr) {
    sweeps.startFrom(*start);
  }
  const bool settled = sweeps.settle(maxRounds);
  if (!settled) {
    return std::nullopt;
  }
  std::vector<double> p = sweeps.probabilities();
  double total = 0.0;
  for (const double v : p) {
    total += v;
  }
  for (double& v : p) {
    v /= total;
  }
  ChainSolution solution = summariseChain(model, chain, std::move(p));
  solution.work = states * static_cast<double>(sweeps.rounds());
  return solution;
}
