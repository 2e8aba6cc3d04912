#pragma once
// The Markov chain of a queue with Erlang-r arrivals and Erlang-k (or exponential) service at s
// windows: its states level by level, and the transitions out of each.
//
// A state is the number present n (its level), the phase of the coming arrival, and how many of
// the min(n, s) busy windows are in each service phase. Levels at and above s all look alike.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/capacity.h"
#include "results/queue_model.h"

class ErlangChain {
 public:
  /// The chain's levels 0…topLevel. The model's service must be phase-type.
  ErlangChain(const QueueModel& model, std::int64_t topLevel);

  /// The number of states of levels 0…topLevel, as a real so that a model too large to build
  /// can be told without building it.
  static double stateCountOf(const QueueModel& model, std::int64_t topLevel);
  /// The number of states of one level at or above s.
  static double fullLevelSizeOf(const QueueModel& model);

  std::int64_t topLevel() const { return topLevel_; }
  std::int64_t levelSize(std::int64_t level) const;
  std::int64_t levelOffset(std::int64_t level) const;
  std::int64_t stateCount() const { return levelOffset(topLevel_ + 1); }
  int busyWindows(std::int64_t level) const;
  int arrivalPhases() const { return r_; }
  int servicePhases() const { return k_; }

  /// One transition: from a state of `level` (its index within the level) to a state of
  /// `toLevel`, at `rate`. Arrivals above the capacity are turned away and only restart the
  /// arrival phase; a level above topLevel may be named (the chain's caller cuts it off).
  using TransitionVisitor =
      std::function<void(std::int64_t from, std::int64_t toLevel, std::int64_t to, double rate)>;
  /// Every transition out of every state of `level`, to another state.
  void forEachTransition(std::int64_t level, const TransitionVisitor& visit) const;
  /// Every way `busy` windows can be spread over the service phases, with its index among the
  /// level's service configurations (a state's index within its level is that times r, plus
  /// its arrival phase); `occupancy[i]` windows are in phase i.
  using OccupancyVisitor =
      std::function<void(std::int64_t configuration, const std::vector<int>& occupancy)>;
  void forEachOccupancy(int busy, const OccupancyVisitor& visit) const;
  /// Whether a state of `level` (by its index within the level) has the last arrival phase.
  bool lastArrivalPhase(std::int64_t indexInLevel) const { return indexInLevel % r_ == r_ - 1; }

 private:
  std::int64_t compositions(int busy) const;
  std::int64_t rank(const std::vector<int>& occupancy, int busy) const;
  std::int64_t binomial(int n, int j) const;
  /// The composition after `m` in the order of the ranks.
  static void nextComposition(std::vector<int>& m);
  /// A service starts on one more window of `m` (of `busy` after it): to each configuration it
  /// may start in, with its chance.
  void forEachStart(
      std::vector<int>& m, int busy,
      const std::function<void(std::int64_t configuration, double chance)>& visit) const;

  int r_;
  int k_;
  int s_;
  Capacity capacity_;
  std::int64_t topLevel_;
  double arrivalPhaseRate_;
  double servicePhaseRate_;
  std::vector<double> startPhaseChances_;  ///< the model's; empty: always the first phase
  std::vector<std::int64_t> binomials_;    // C(n, j) for j < k, n ≤ s + k, by j then n
  std::vector<std::int64_t> offsets_;      // level offsets for the levels 0…min(top, s) + 1
};
