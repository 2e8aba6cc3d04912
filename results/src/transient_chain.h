#pragma once
// The Erlang chain of a run from empty, with what its statistics need beside the probabilities,
// as one linear system y' = y·M followed together:
//
//   states      p(t), the chain's distribution;
//   aged        ∫ P(X_t = x, no change of the number present since u) du: the stretch since a
//               count last changed, which the run leaves out of its areas;
//   line ahead  ∫ P(service phases m, c of those waiting at u still waiting) du, the waiting-time
//               mass of those still in line (their summed ages), by the FCFS line's drain;
//   wait in service, elapsed service
//               the waits and the elapsed services of those in service, carried through the
//               service phases (a service does not depend on the wait before it).
//
// Each block after the first is fed by the ones before it and never feeds back.

#include <Eigen/Sparse>
#include <cstdint>
#include <optional>

#include "results/queue_model.h"

class TransientChain {
 public:
  /// What is read from the system at a moment, in this order: those fed by the states are
  /// integrated over [0, T], the others read at T.
  enum Reward : int {
    Empty,
    AllBusy,
    InSystem,
    Waiting,
    ArrivalRate,  ///< the rate of arrivals, admitted or not
    LossRate,     ///< the rate of arrivals turned away by the capacity
    AgedEmpty,
    AgedInSystem,
    AgedWaiting,
    LineAhead,
    WaitInService,
    ElapsedInService,
  };
  static constexpr int kRewardCount = 12;
  static constexpr int kIntegratedRewards = 6;

  /// The chain of `model` on the levels 0…topLevel; above a capacity-free model's top level
  /// arrivals are held back (the caller chooses a level the run never reaches).
  TransientChain(const QueueModel& model, std::int64_t topLevel);

  Eigen::Index stateCount() const { return stateCount_; }
  Eigen::Index size() const { return step_.rows(); }
  /// Λ, the uniformization rate: above every state's outflow.
  double uniformRate() const { return uniformRate_; }
  /// y ↦ y·(I + M/Λ), as a matrix applied to the column y.
  const Eigen::SparseMatrix<double, Eigen::RowMajor>& step() const { return step_; }
  /// The rewards (rows) of a system y (columns).
  const Eigen::SparseMatrix<double, Eigen::RowMajor>& rewards() const { return rewards_; }
  /// An empty system, the arrival in its first phase.
  Eigen::VectorXd start() const;

  /// Where the system settles: π in the states block, the other blocks' limits fed by π, and
  /// (p(0) − π)·D, the deviation of the start, in the states block of `deviation`.
  struct Limits {
    Eigen::VectorXd settled;
    Eigen::VectorXd deviation;
  };
  /// None when a solve fails (a chain too stiff for the sparse LU).
  std::optional<Limits> limits() const;

 private:
  Eigen::Index stateCount_ = 0;
  double uniformRate_ = 0.0;
  Eigen::SparseMatrix<double, Eigen::RowMajor> step_;
  Eigen::SparseMatrix<double, Eigen::RowMajor> rewards_;
  Eigen::SparseMatrix<double> generator_;  // M, by (from, to)
};
