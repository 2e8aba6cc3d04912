// Uniform and constant service on the Erlang chain: the fit's moments, the fitted chain against
// the Pollaczek–Khinchine mean (which depends on the first two moments alone), the Erlang
// orders extrapolated towards a constant time against the exact M/D/s roots, and the low
// orders' parabola against long runs.

#include "results/phase_type_fit.h"

#include <gtest/gtest.h>

#include <cmath>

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
    const double p = fit.skipFirstPhase;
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

// M/G/1's mean line depends on E[S²] alone: the fitted chain, a mixture of two Erlangs, gives
// the uniform service's exactly.
TEST(PhaseTypeFit, FittedChainGivesPollaczekKhinchinesMeanLine) {
  for (const double lambda : {0.05, 0.1, 0.13}) {
    const QueueModel m = uniformModel(1, 13, lambda, 1);
    const SteadyState fitted = solveUnboundedErlangChain(phaseTypeFit(m));
    const double rho = lambda * m.meanService;
    const double lq = lambda * lambda * m.serviceSecondMoment() / (2 * (1 - rho));
    EXPECT_NEAR(fitted.meanQueueLength, lq, 1e-9 * lq) << lambda;
    EXPECT_NEAR(fitted.emptyProbability, 1 - rho, 1e-9) << lambda;
  }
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

// Erlang-2 arrivals, constant service, 16 windows and a capacity of 20: no Erlang order of 8
// or more fits, and the parabola through orders 1, 2 and 4 meets six long runs of 10⁵
// customers (service time 4, ρ = 0.9: Wq 0.14198, where the two-moment formula said 0.19066).
TEST(PhaseTypeFit, LowOrderCurveMeetsLongRunsWhereNoHighOrderFits) {
  RunParameters p = Parameters().arrivalOrder(2).windows(16).capacity(20).rates(3.6, 0.25);
  p.serviceModel = ServiceModel::Constant;
  const ModelTheory t = modelTheory(p);
  EXPECT_EQ(methodKey(t[TheoryQuantity::MeanWait]->method), "approximation:low-order-Erlang-curve");
  EXPECT_NEAR(t[TheoryQuantity::MeanWait]->value, 0.14198, 0.05 * 0.14198);
}

}  // namespace
