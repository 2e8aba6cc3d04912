// The solvers for models past the dense level reduction, each against an independent answer:
// the whole-chain iteration and the cut unbounded line against the level reduction and the
// matrix-geometric method on models both can solve; the capacity renormalisation against the
// exact M/M/s/N and M/G/1/N; Crommelin's chain level by level against the M/D/s roots, and with
// Erlang arrivals against the roots and its own busy windows.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "results/birth_death_theory.h"
#include "results/capacity_from_unbounded_line.h"
#include "results/deterministic_service_theory.h"
#include "results/erlang_arrivals_constant_service.h"
#include "results/erlang_chain_solver.h"
#include "results/single_window_theory.h"
#include "results/theory_budget.h"

namespace {

QueueModel erlangModel(int r, int k, double lambda, double meanService, int windows, int capacity) {
  QueueModel m;
  m.arrivalRate = lambda;
  m.arrivalPhases = r;
  m.service = k == 1 ? ServiceModel::Exponential : ServiceModel::Erlang;
  m.servicePhases = k;
  m.meanService = meanService;
  m.windows = windows;
  if (capacity > 0) {
    m.capacity = Capacity::fromCount(capacity).value();
  }
  return m;
}

// Erlang-r arrivals at rate λ, constant service of time 1, no capacity.
QueueModel constantServiceModel(int r, double lambda, int windows) {
  QueueModel m = erlangModel(r, 1, lambda, 1.0, windows, 0);
  m.service = ServiceModel::Constant;
  m.servicePhases = 0;
  return m;
}

void expectSameState(const SteadyState& a, const SteadyState& b, double tolerance) {
  EXPECT_NEAR(a.emptyProbability, b.emptyProbability, tolerance);
  EXPECT_NEAR(a.allBusyProbability, b.allBusyProbability, tolerance);
  EXPECT_NEAR(a.lossProbability, b.lossProbability, tolerance);
  EXPECT_NEAR(a.meanQueueLength, b.meanQueueLength, tolerance * (1 + b.meanQueueLength));
  EXPECT_NEAR(a.meanInSystem, b.meanInSystem, tolerance * (1 + b.meanInSystem));
}

// Capacities both the level reduction and the solvers past it can solve: Erlang orders 1–5 at
// either end, N below and above s; an arrival turned away at N restarts the arrival phase.
const struct CapacityCase {
  int r, k;
  double lambda;
  int windows, capacity;
} kCapacityCases[] = {{1, 3, 1.5, 2, 12}, {3, 2, 2.7, 3, 9},  {2, 4, 5.0, 4, 20},
                      {5, 5, 0.9, 1, 6},  {2, 2, 7.0, 6, 30}, {4, 3, 3.0, 8, 5}};

// The whole-chain iteration and the sweeps over the levels, each against the level reduction.
TEST(WideChain, WholeChainIterationAndLevelSweepsMeetTheLevelReduction) {
  for (const auto& c : kCapacityCases) {
    SCOPED_TRACE(c.r * 100 + c.k);
    const QueueModel m = erlangModel(c.r, c.k, c.lambda, 1.0, c.windows, c.capacity);
    const SteadyState reduced = solveFiniteErlangChain(m);
    const auto wide = solveWideFiniteErlangChain(m);
    ASSERT_TRUE(wide);
    expectSameState(*wide, reduced, 1e-9);
    const auto swept = solveFiniteChainBySweeps(m);
    ASSERT_TRUE(swept);
    expectSameState(*swept, reduced, 1e-10);
  }
}

TEST(WideChain, CutUnboundedLineMeetsTheMatrixGeometricMethod) {
  for (const double lambda : {0.5, 1.6, 2.7}) {
    const QueueModel m = erlangModel(2, 3, lambda, 1.0, 3, 0);
    const auto cut = solveTruncatedUnboundedLine(m, 1e6);
    ASSERT_TRUE(cut) << lambda;
    expectSameState(*cut, solveUnboundedErlangChain(m), 1e-9);
  }
  // A budget too small for the levels the line reaches is refused, not cut short.
  EXPECT_FALSE(solveTruncatedUnboundedLine(erlangModel(2, 3, 2.9, 1.0, 3, 0), 200));
}

// The sweeps over the levels on an unbounded line the matrix-geometric method also solves, cut.
TEST(LevelSweeps, CutUnboundedLineMeetsTheMatrixGeometricMethod) {
  for (const double lambda : {0.5, 2.7}) {
    const QueueModel m = erlangModel(2, 3, lambda, 1.0, 3, 0);
    const auto cut = solveTruncatedLineBySweeps(m);
    ASSERT_TRUE(cut) << lambda;
    expectSameState(*cut, solveUnboundedErlangChain(m), 1e-10);
  }
}

// Every probability is a sum of positive terms, so a P0 or a loss far below the rounding of the
// levels that matter keeps its digits (M/M/100/300 at ρ = 0.8: P0 about 1e-35, the loss about
// 1e-20).
TEST(LevelSweeps, ThinLevelsKeepTheirDigits) {
  const QueueModel m = erlangModel(1, 1, 80.0, 1.0, 100, 300);
  const auto swept = solveFiniteChainBySweeps(m);
  ASSERT_TRUE(swept);
  const SteadyState closed = markovianClosedForm(m);
  ASSERT_LT(closed.emptyProbability, 1e-30);
  ASSERT_LT(closed.lossProbability, 1e-15);
  EXPECT_NEAR(swept->emptyProbability / closed.emptyProbability, 1.0, 1e-8);
  EXPECT_NEAR(swept->lossProbability / closed.lossProbability, 1.0, 1e-8);
  EXPECT_NEAR(swept->meanQueueLength, closed.meanQueueLength, 1e-10 * closed.meanQueueLength);
  // A chain past the budget is refused at once, not solved in part.
  EXPECT_FALSE(solveFiniteChainBySweeps(erlangModel(1, 3, 24.0, 1.0, 30, 200000)));
}

// The renormalisation is exact for exponential service, and for one window whatever the service.
TEST(CapacityFromUnboundedLine, ExactForMarkovianServiceAndForOneWindow) {
  for (const int windows : {1, 3, 8}) {
    for (const double rho : {0.3, 0.9}) {
      QueueModel m = erlangModel(1, 1, rho * windows, 1.0, windows, windows + 7);
      const SteadyState renormalised =
          capacityFromUnboundedLine(m, markovianLevels(m, windows + 7));
      expectSameState(renormalised, markovianClosedForm(m), 1e-12);
    }
  }
  for (const double lambda : {0.3, 0.8}) {
    QueueModel m = erlangModel(1, 1, lambda, 1.0, 1, 6);
    m.service = ServiceModel::Constant;
    m.servicePhases = 0;
    const auto levels = deterministicServiceLevels(m, 6);
    ASSERT_TRUE(levels);
    expectSameState(capacityFromUnboundedLine(m, *levels), singleWindowFiniteCapacity(m), 1e-9);
  }
}

TEST(CapacityFromUnboundedLine, CrommelinsLevelsAgreeWithTheRoots) {
  for (const int windows : {1, 4, 16}) {
    QueueModel m = erlangModel(1, 1, 0.85 * windows, 1.0, windows, 0);
    m.service = ServiceModel::Constant;
    m.servicePhases = 0;
    const int levels = 4000;
    const auto p = deterministicServiceLevels(m, levels);
    ASSERT_TRUE(p);
    const SteadyState roots = deterministicServiceRoots(m);
    double waiting = 0.0;
    double allBusy = 0.0;
    for (int j = windows; j < levels; ++j) {
      waiting += (j - windows) * (*p)[static_cast<std::size_t>(j)];
      allBusy += (*p)[static_cast<std::size_t>(j)];
    }
    EXPECT_NEAR(std::accumulate(p->begin(), p->end(), 0.0), 1.0, 1e-12) << windows;
    EXPECT_NEAR((*p)[0], roots.emptyProbability, 1e-10) << windows;
    EXPECT_NEAR(allBusy, roots.allBusyProbability, 1e-10) << windows;
    EXPECT_NEAR(waiting, roots.meanQueueLength, 1e-9 * roots.meanQueueLength) << windows;
  }
}

// Erlang arrivals watched every D: with one phase the chain is M/D/s's, so it must give the
// roots' figures (and arrivals find its time averages); with more, every solution keeps λD
// windows busy on average, which a wrong step of the chain or a cut too low would break.
TEST(ErlangArrivalsConstantService, AgreesWithTheRootsAndKeepsItsWindowsBusy) {
  for (const int r : {1, 2, 5}) {
    for (const int windows : {1, 4, 16}) {
      for (const double rho : {0.5, 0.95}) {
        const QueueModel m = constantServiceModel(r, rho * windows, windows);
        const auto state = erlangArrivalsConstantService(m, kMaxConstantServiceChainWork);
        ASSERT_TRUE(state) << r << " " << windows << " " << rho;
        EXPECT_NEAR(state->meanInSystem - state->meanQueueLength, m.load(), 1e-10 * m.load())
            << r << " " << windows << " " << rho;
        // What arrivals find is a law too, and with Poisson arrivals the time average.
        const auto levels = constantServiceLevels(m, kMaxConstantServiceChainWork);
        ASSERT_TRUE(levels);
        EXPECT_NEAR(
            std::accumulate(levels->seenOnArrival.begin(), levels->seenOnArrival.end(), 0.0), 1.0,
            1e-12);
        if (r == 1) {
          for (std::size_t n = 0; n < levels->present.size(); ++n) {
            EXPECT_NEAR(levels->seenOnArrival[n], levels->present[n], 1e-15) << n;
          }
        }
        if (r == 1) {
          const SteadyState roots = deterministicServiceRoots(m);
          EXPECT_NEAR(state->emptyProbability, roots.emptyProbability,
                      1e-10 * roots.emptyProbability)
              << windows << " " << rho;
          EXPECT_NEAR(state->allBusyProbability, roots.allBusyProbability, 1e-10);
          EXPECT_NEAR(state->meanQueueLength, roots.meanQueueLength, 1e-9 * roots.meanQueueLength);
        }
      }
    }
  }
}

// Arrivals so regular (Erlang 200) that one window almost never has anyone waiting: the tail
// falls so fast that its rate must not be lost to rounding.
TEST(ErlangArrivalsConstantService, VeryRegularArrivalsKeepTheirWindowBusy) {
  const QueueModel m = constantServiceModel(200, 0.5, 1);
  const auto state = erlangArrivalsConstantService(m, kMaxConstantServiceChainWork);
  ASSERT_TRUE(state);
  EXPECT_NEAR(state->meanInSystem - state->meanQueueLength, 0.5, 1e-12);
  EXPECT_NEAR(state->emptyProbability, 0.5, 1e-12);
  EXPECT_LT(state->meanQueueLength, 1e-15);
}

// E5/D/4 at ρ = 0.9: six runs of T = 10⁵ with D = 4 waited 0.5785 on average (Lq 0.5206 with
// D = 1); the Erlang chains of order 8 and 16 had said Lq 0.99 and 0.79.
TEST(ErlangArrivalsConstantService, MeetsLongRunsWhereErlangChainsConvergeSlowly) {
  const QueueModel m = constantServiceModel(5, 3.6, 4);
  const auto state = erlangArrivalsConstantService(m, kMaxConstantServiceChainWork);
  ASSERT_TRUE(state);
  EXPECT_NEAR(state->meanQueueLength, 0.5206, 0.01);
}

}  // namespace
