// Uniform and constant service on the Erlang chain: the fits' moments, the fitted chains against
// the Pollaczek–Khinchine mean (which depends on the first two moments alone), the Erlang
// orders extrapolated towards a constant time against the exact M/D/s roots, and the low
// orders' parabola against long runs.

#include "results/phase_type_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>

#include "results/deterministic_service_theory.h"
#include "results/erlang_chain_solver.h"
#include "results/model_theory.h"
#include "support/parameters.h"

namespace {

QueueModel uniformModel(double shortest, double longest, double lambda, int windows) {
  QueueModel m;
  m.arrivalRate = lambda;
  m.service = ServiceModel::Uniform;
  m.servicePhases = 0;
  m.shortestService = shortest;
  m.longestService = longest;
  m.meanService = (shortest + longest) / 2;
  m.windows = windows;
  return m;
}

// The mixture's mean and squared coefficient of variation are the service's.
TEST(PhaseTypeFit, MatchesTheMeanAndTheSquaredCoefficientOfVariation) {
  const struct {
    double shortest, longest;
    int phases;
  } cases[] = {{1, 13, 5}, {2.857, 6.667, 19}, {0, 2, 3}, {1, 3, 12}, {4, 4.5, 64}};
  for (const auto& c : cases) {
    const QueueModel m = uniformModel(c.shortest, c.longest, 0.1, 1);
    const QueueModel fit = phaseTypeFit(m);
    EXPECT_EQ(fit.servicePhases, c.phases) << c.shortest << "…" << c.longest;
    const int k = fit.servicePhases;
    const double p = fit.startPhaseChances.empty() ? 0.0 : fit.startPhaseChances[1];
    const double rate = (k - p) / fit.meanService;
    const double mean = (p * (k - 1) + (1 - p) * k) / rate;
    const double second = (p * (k - 1) * k + (1 - p) * k * (k + 1)) / (rate * rate);
    EXPECT_NEAR(mean, m.meanService, 1e-12 * m.meanService);
    if (k < kMostFittedPhases) {
      EXPECT_NEAR(second / (mean * mean) - 1, m.serviceScv(), 1e-12) << k;
    }
  }
  EXPECT_EQ(fittedPhases(1.0 / 3), 3);
  EXPECT_EQ(fittedPhases(0.0), kMostFittedPhases);
}

// The shape fit's mixture of Erlangs of one rate: its mean and c² are the uniform's, and the
// orders it takes run from the top down without a gap.
TEST(PhaseTypeFit, ShapeFitMatchesTheMeanAndTheSquaredCoefficientOfVariation) {
  for (const auto& [shortest, longest] : {std::pair{1.0, 13.0}, {0.0, 2.0}, {2.0, 3.0}}) {
    const QueueModel m = uniformModel(shortest, longest, 0.1, 1);
    for (const int phases : {16, 64}) {
      const std::optional<QueueModel> fit = uniformShapeFit(m, phases);
      if (phases * m.serviceScv() <= 1) {
        EXPECT_FALSE(fit) << shortest << "…" << longest << " " << phases;
        continue;
      }
      ASSERT_TRUE(fit) << shortest << "…" << longest << " " << phases;
      double total = 0, first = 0, second = 0;
      for (int j = 0; j < phases; ++j) {
        const double chance = fit->startPhaseChances[static_cast<std::size_t>(j)];
        const double n = phases - j;  // Erlang n from phase j
        total += chance;
        first += chance * n;
        second += chance * n * (n + 1);
        if (j > 0 && fit->startPhaseChances[static_cast<std::size_t>(j) - 1] == 0) {
          EXPECT_EQ(chance, 0) << "a gap in the orders at " << j;
        }
      }
      const double rate = first / m.meanService;
      EXPECT_NEAR(total, 1, 1e-12);
      EXPECT_NEAR((second / (rate * rate)) / (m.meanService * m.meanService) - 1, m.serviceScv(),
                  1e-9)
          << shortest << "…" << longest << " " << phases;
    }
  }
}

// M/G/1's mean line depends on E[S²] alone: the fitted chains, a mixture of two Erlangs and the
// shape fit's of many, give the uniform service's exactly.
TEST(PhaseTypeFit, FittedChainsGivePollaczekKhinchinesMeanLine) {
  for (const double lambda : {0.05, 0.1, 0.13}) {
    const QueueModel m = uniformModel(1, 13, lambda, 1);
    const double rho = lambda * m.meanService;
    const double lq = lambda * lambda * m.serviceSecondMoment() / (2 * (1 - rho));
    for (const QueueModel& fit : {phaseTypeFit(m), uniformShapeFit(m, 32).value()}) {
      const SteadyState fitted = solveUnboundedErlangChain(fit);
      EXPECT_NEAR(fitted.meanQueueLength, lq, 1e-9 * lq) << lambda << " " << fit.servicePhases;
      EXPECT_NEAR(fitted.emptyProbability, 1 - rho, 1e-9) << lambda << " " << fit.servicePhases;
    }
  }
}

// Erlang-5 arrivals at one window with uniform times 1…13 at ρ = 0.3: the wait comes from the
// longest services, where the two-moment fit has a tail the uniform has not (Wq 0.1260). Six
// long runs of 10⁵ customers waited 0.0994.
TEST(PhaseTypeFit, ShapeFitMeetsLongRunsWhereTheTwoMomentFitsTailMisleads) {
  const RunParameters p = Parameters().arrivalOrder(5).uniform(1, 13).rates(0.3 / 7, 1);
  const ModelTheory t = modelTheory(p);
  EXPECT_EQ(methodKey(t[TheoryQuantity::MeanWait]->method), "approximation:uniform-shape-fit");
  EXPECT_NEAR(t[TheoryQuantity::MeanWait]->value, 0.0994, 0.05 * 0.0994);
}

// A capacity no stable line reaches, so that the constant service goes to the chain: the Erlang
// orders extrapolated to a constant time meet the exact roots of M/D/s.
TEST(PhaseTypeFit, ExtrapolatedErlangOrdersMeetTheExactConstantService) {
  for (const int windows : {2, 3}) {
    RunParameters p = Parameters().windows(windows).rates(0.5 * windows, 1.0);
    p.serviceModel = ServiceModel::Constant;
    const ModelTheory roots = modelTheory(p);
    ASSERT_EQ(methodKey(roots[TheoryQuantity::MeanWait]->method), "exact");
    p.capacity = Capacity::fromCount(120).value();
    const ModelTheory chain = modelTheory(p);
    const TheoryMethod& method = chain[TheoryQuantity::MeanWait]->method;
    EXPECT_EQ(methodKey(method), "approximation:Erlang-extrapolation");
    for (const TheoryQuantity q :
         {TheoryQuantity::EmptyProbability, TheoryQuantity::AllBusyProbability,
          TheoryQuantity::MeanQueueLength, TheoryQuantity::MeanWait}) {
      EXPECT_NEAR(chain[q]->value, roots[q]->value, 0.01 * roots[q]->value)
          << windows << " " << theoryKey(q);
    }
  }
}

// Erlang-2 arrivals, uniform service of c² = 0.053, 16 windows and a capacity of 20: no Erlang
// order of 8 or more fits, and the parabola through orders 1, 2 and 4 meets six long runs of 10⁵
// customers (times 1/0.35…1/0.15, ρ = 0.9: Wq 0.17856, where the two-moment formula was a third
// off).
TEST(PhaseTypeFit, LowOrderCurveMeetsLongRunsWhereNoHighOrderFits) {
  const RunParameters p = Parameters()
                              .arrivalOrder(2)
                              .uniform(1 / 0.35, 1 / 0.15)
                              .windows(16)
                              .capacity(20)
                              .rates(0.9 * 16 / ((1 / 0.35 + 1 / 0.15) / 2), 1);
  const ModelTheory t = modelTheory(p);
  EXPECT_EQ(methodKey(t[TheoryQuantity::MeanWait]->method), "approximation:low-order-Erlang-curve");
  EXPECT_NEAR(t[TheoryQuantity::MeanWait]->value, 0.17856, 0.05 * 0.17856);
}

}  // namespace
