// The distribution of the wait against values found apart from the code under test: Erlang's
// C formula for M/M/s, the birth–death chain for M/M/s/N, the GI/M/s root for Erlang arrivals,
// Erlang's formula for M/D/1, the roots method's mean for M/D/s, the chain against the inverted
// transform for M/E_k/1, and a long simulation for Erlang arrivals and service at two windows.

#include "results/wait_distribution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/simulation_run.h"
#include "engine/wait_histogram.h"
#include "results/model_theory.h"
#include "results/wait_measures.h"
#include "support/parameters.h"

namespace {

WaitDistribution distributionOf(const RunParameters& p) {
  return *waitTheory(p, modelTheory(p)).distribution;
}

// Erlang's C: the chance an M/M/s arrival waits, from the loss formula's recursion.
double erlangC(int s, double a) {
  double b = 1.0;
  for (int n = 1; n <= s; ++n) {
    b = a * b / (n + a * b);
  }
  return s * b / (s - a * (1.0 - b));
}

TEST(WaitDistribution, MarkovianTailIsErlangCTimesAnExponential) {
  struct Case {
    int s;
    double lambda;
    double mu;
  };
  for (const Case c : {Case{1, 0.8, 1.0}, Case{4, 3.0, 1.0}, Case{13, 10.0, 1.0}}) {
    const WaitDistribution d = distributionOf(Parameters().windows(c.s).rates(c.lambda, c.mu));
    const double waits = erlangC(c.s, c.lambda / c.mu);
    EXPECT_EQ(d.method().name, "M/M/s");
    for (const double t : {0.0, 0.1, 1.0, 5.0}) {
      EXPECT_NEAR(d.tailAbove(t), waits * std::exp(-(c.s * c.mu - c.lambda) * t), 1e-12);
    }
    // The median of those who wait, and the 95th percentile of all.
    const double p95 = std::log(waits / 0.05) / (c.s * c.mu - c.lambda);
    EXPECT_NEAR(d.quantile(0.95), std::max(p95, 0.0), 1e-9 * std::max(p95, 1.0));
  }
}

TEST(WaitDistribution, CapacityCutsTheCountAheadOfAnArrival) {
  // M/M/2/5 at λ = 3, μ = 1: p_n ∝ aⁿ/n! up to 2, then ·(3/2) per place.
  const int s = 2;
  const int n = 5;
  std::vector<double> p(n + 1);
  double total = 0.0;
  for (int i = 0; i <= n; ++i) {
    p[i] = i <= s ? std::pow(3.0, i) / std::tgamma(i + 1.0) : p[i - 1] * 1.5;
    total += p[i];
  }
  const auto tail = [&](double t) {
    double sum = 0.0;
    for (int found = s; found < n; ++found) {
      double erlangTail = 0.0;
      for (int i = 0; i <= found - s; ++i) {
        erlangTail += std::exp(-2.0 * t) * std::pow(2.0 * t, i) / std::tgamma(i + 1.0);
      }
      sum += p[found] / (total - p[n]) * erlangTail;
    }
    return sum;
  };
  const WaitDistribution d = distributionOf(Parameters().windows(s).rates(3, 1).capacity(n));
  EXPECT_EQ(d.method().name, "M/M/s/N");
  for (const double t : {0.0, 0.3, 1.0, 4.0}) {
    EXPECT_NEAR(d.tailAbove(t), tail(t), 1e-12) << t;
  }
}

TEST(WaitDistribution, ErlangArrivalsAtExponentialWindowsWaitExponentiallyOnceTheyWait) {
  // E₂/M/3 at λ = 2.4, μ = 1: σ = (γ/(γ + sμ(1 − σ)))^r with γ = rλ; the wait of those who
  // wait is exponential at the rate sμ(1 − σ).
  const double gamma = 4.8;
  double low = 0.0;
  double high = 1.0 - 1e-12;
  for (int i = 0; i < 200; ++i) {
    const double sigma = 0.5 * (low + high);
    (std::pow(gamma / (gamma + 3.0 * (1.0 - sigma)), 2.0) > sigma ? low : high) = sigma;
  }
  const double rate = 3.0 * (1.0 - low);
  const WaitDistribution d = distributionOf(Parameters().windows(3).rates(2.4, 1).arrivalOrder(2));
  EXPECT_EQ(methodKey(d.method()), "exact");
  for (const double t : {0.2, 1.0, 3.0}) {
    EXPECT_NEAR(d.tailAbove(t) / d.waitedShare(), std::exp(-rate * t), 1e-9) << t;
  }
}

TEST(WaitDistribution, ConstantServiceAtOneWindowFollowsErlangsFormula) {
  // P(Wq ≤ t) = (1 − ρ)·Σ_{k ≤ t/D} (λ(kD − t))^k/k!·e^(−λ(kD − t)), D = 1, λ = 0.8.
  const auto atMost = [](double t) {
    long double sum = 0;
    for (int k = 0; k <= static_cast<int>(std::floor(t)); ++k) {
      const long double x = 0.8L * (k - t);
      sum += std::pow(x, k) / std::tgamma(k + 1.0L) * std::exp(-x);
    }
    return static_cast<double>(0.2L * sum);
  };
  RunParameters p = Parameters().rates(0.8, 1).service(ServiceModel::Constant);
  const WaitDistribution d = distributionOf(p);
  EXPECT_EQ(methodKey(d.method()), "exact");
  EXPECT_DOUBLE_EQ(d.waitedShare(), 0.8);
  for (const double t : {0.5, 1.5, 2.0, 4.0, 9.3}) {
    EXPECT_NEAR(d.atMost(t), atMost(t), 1e-9) << t;
  }
  for (const double q : {0.5, 0.9, 0.99}) {
    EXPECT_NEAR(atMost(d.quantile(q)), q, 1e-9) << q;
  }
}

TEST(WaitDistribution, OneWindowsWaitHasThePollaczekKhinchineMean) {
  // ∫ P(Wq > t) dt = λE[S²]/(2(1 − ρ)), for uniform services narrow and wide and a constant one.
  struct Case {
    double shortest;
    double longest;
    double lambda;
  };
  for (const Case c : {Case{0.9, 1.1, 0.9}, Case{0.0, 2.0, 0.5}, Case{1.3, 1.3, 0.6}}) {
    const RunParameters p = Parameters()
                                .uniform(c.shortest, c.longest)
                                .rates(c.lambda, 2.0 / (c.shortest + c.longest))
                                .build();
    const WaitDistribution d = distributionOf(p);
    const double a = c.shortest;
    const double b = c.longest;
    const double secondMoment = (a * a + a * b + b * b) / 3.0;
    const double rho = c.lambda * (a + b) / 2.0;
    const double mean = c.lambda * secondMoment / (2.0 * (1.0 - rho));
    // Simpson's rule, fine enough for the kinks at multiples of the service.
    const double h = b / 4096.0;
    double integral = 0.0;
    for (int i = 0; i < 4096 * 400; i += 2) {
      integral += h / 3.0 *
                  (d.tailAbove(i * h) + 4.0 * d.tailAbove((i + 1) * h) + d.tailAbove((i + 2) * h));
    }
    EXPECT_NEAR(integral / mean, 1.0, 1e-7) << a << "…" << b;
  }
}

TEST(WaitDistribution, ConstantServiceAtSeveralWindowsHasTheMeanOfTheRootsMethod) {
  // The mean wait from the distribution against the one of Crommelin's roots, found apart.
  for (const int s : {2, 5}) {
    const RunParameters p =
        Parameters().windows(s).rates(0.85 * s, 1).service(ServiceModel::Constant).build();
    const WaitDistribution d = distributionOf(p);
    EXPECT_EQ(d.method().name, "Crommelin");
    const double h = 1.0 / 2048;
    double integral = 0.0;
    for (int i = 0; i < 2048 * 200; i += 2) {
      integral += h / 3.0 *
                  (d.tailAbove(i * h) + 4.0 * d.tailAbove((i + 1) * h) + d.tailAbove((i + 2) * h));
    }
    const double wq = modelTheory(p)[TheoryQuantity::MeanWait]->value;
    EXPECT_NEAR(integral / wq, 1.0, 1e-6) << s;
  }
}

TEST(WaitDistribution, ChainAndInvertedTransformAgreeForErlangServiceAtOneWindow) {
  const RunParameters p = Parameters().rates(0.7, 1).service(ServiceModel::Erlang, 3);
  const WaitDistribution chain = distributionOf(p);
  ASSERT_EQ(chain.method().name, "Markov chain");
  QueueModel m = queueModelOf(p);
  const WaitDistribution inverted = WaitDistribution::singleWindow(m, {});
  for (const double t : {0.1, 1.0, 3.0, 10.0}) {
    EXPECT_NEAR(chain.tailAbove(t), inverted.tailAbove(t), 1e-7) << t;
  }
}

// ∫₀^∞ P(Wq > t) dt by Simpson's rule on steps of h.
double meanOf(const WaitDistribution& d, double h, int steps) {
  double integral = 0.0;
  for (int i = 0; i < steps; i += 2) {
    integral +=
        h / 3.0 * (d.tailAbove(i * h) + 4.0 * d.tailAbove((i + 1) * h) + d.tailAbove((i + 2) * h));
  }
  return integral;
}

TEST(WaitDistribution, OneWindowWithACapacity) {
  // A capacity of 2: whoever waits found one in service, begun x ago with no arrival since, so
  // P(Wq > t) = λ∫ e^(−λx)·B̄(x + t) dx; for constant service D that is 1 − e^(−λ(D − t)).
  const double lambda = 0.8;
  const RunParameters constant =
      Parameters().rates(lambda, 1).service(ServiceModel::Constant).capacity(2);
  const RunParameters uniform = Parameters().uniform(0.4, 1.6).rates(lambda, 1).capacity(2);
  const WaitDistribution dConstant = distributionOf(constant);
  const WaitDistribution dUniform = distributionOf(uniform);
  EXPECT_EQ(dConstant.method().name, "M/G/1/N");
  EXPECT_EQ(dUniform.method().name, "M/G/1/N");
  for (const double t : {0.0, 0.3, 0.9, 1.3}) {
    EXPECT_NEAR(dConstant.tailAbove(t), std::max(0.0, 1.0 - std::exp(-lambda * (1.0 - t))), 1e-12)
        << t;
    const auto serviceTail = [](double y) { return std::clamp((1.6 - y) / 1.2, 0.0, 1.0); };
    double tail = 0.0;
    const double h = 1.6 / 20000;
    for (int i = 0; i < 20000; ++i) {
      const double x = (i + 0.5) * h;
      tail += h * lambda * std::exp(-lambda * x) * serviceTail(x + t);
    }
    EXPECT_NEAR(dUniform.tailAbove(t), tail, 2e-6) << t;
  }

  // A capacity that is never reached: the unbounded line's wait, by Crommelin and by the
  // renewal equation.
  for (const bool isConstant : {true, false}) {
    Parameters base = Parameters().rates(0.6, 1);
    base = isConstant ? base.service(ServiceModel::Constant) : base.uniform(0.2, 1.8);
    const WaitDistribution bounded = distributionOf(Parameters(base).capacity(120));
    const WaitDistribution unbounded = distributionOf(base);
    for (const double t : {0.0, 0.5, 1.0, 2.5, 6.0}) {
      EXPECT_NEAR(bounded.tailAbove(t), unbounded.tailAbove(t), 1e-6) << isConstant << " " << t;
    }
  }

  // The mean of the distribution is the departure chain's mean wait, below and above ρ = 1.
  for (const RunParameters& p :
       {RunParameters(Parameters().uniform(0.5, 1.5).rates(0.8, 1).capacity(10)),
        RunParameters(Parameters().uniform(0.0, 2.0).rates(1.4, 1).capacity(7)),
        RunParameters(Parameters().rates(1.5, 1).service(ServiceModel::Constant).capacity(8))}) {
    const WaitDistribution d = distributionOf(p);
    const double wq = modelTheory(p)[TheoryQuantity::MeanWait]->value;
    EXPECT_NEAR(meanOf(d, 1.0 / 1024, 1024 * 20) / wq, 1.0, 1e-5) << queueModelOf(p).limit();
  }
}

// Long runs beside the theory: the chain of an unbounded line (E₂/E₂/2, ρ = 0.85) and of a
// capacity (E₂/E₂/2/6), and the departure chain of M/U/1/10, each percentile within 2 % and
// the shares within half a percent; and
// for E₃/D/1, whose wait is approximated, the share who wait, which Erlang arrivals see apart
// from the time shares (0.80 of the time busy, 0.63 of arrivals wait).
TEST(WaitDistribution, LongRunsLieByTheTheory) {
  struct Case {
    const char* name;
    RunParameters parameters;
    bool percentiles;
  };
  const Case cases[] = {
      {"E2/E2/2",
       Parameters().windows(2).rates(1.7, 1).arrivalOrder(2).service(ServiceModel::Erlang, 2),
       true},
      {"E2/E2/2/6",
       Parameters()
           .windows(2)
           .rates(1.7, 1)
           .arrivalOrder(2)
           .service(ServiceModel::Erlang, 2)
           .capacity(6),
       true},
      {"M/U/1/10", Parameters().uniform(0.5, 1.5).rates(0.8, 1).capacity(10), true},
      {"E3/D/1", Parameters().rates(0.2, 0.25).arrivalOrder(3).service(ServiceModel::Constant),
       false},
  };
  for (const Case& c : cases) {
    RunParameters p = c.parameters;
    p.endTime = 9e5;
    UniformSource random(7);
    SimulationRun run(p, random);
    WaitHistogram waits;
    RunObservers observers;
    observers.waits = &waits;
    run.run(observers);
    const WaitDistribution d = distributionOf(p);
    const WaitMeasures measured = measureWaits(waits, 1.0);
    EXPECT_NEAR(measured.waitedShare, d.waitedShare(), 0.005) << c.name;
    if (!c.percentiles) {
      continue;
    }
    EXPECT_EQ(d.method().kind, TheoryMethod::Kind::Exact) << c.name;
    EXPECT_NEAR(measured.serviceLevel, d.atMost(1.0), 0.005) << c.name;
    for (std::size_t i = 0; i < kWaitPercentiles.size(); ++i) {
      EXPECT_NEAR(measured.percentiles[i] / d.quantile(kWaitPercentiles[i]), 1.0, 0.02)
          << c.name << " " << kWaitPercentileKeys[i];
    }
  }
}

}  // namespace
