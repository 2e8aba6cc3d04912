// The expected values of a run of length T from empty against closed forms worked by hand, the
// steady state they tend to, and each other's method.

#include "results/run_length_theory.h"

#include <gtest/gtest.h>

#include <cmath>

#include "results/model_theory.h"
#include "results/run_report.h"
#include "support/parameters.h"

namespace {

using Q = TheoryQuantity;

double value(const RunLengthTheory& t, Q q) {
  EXPECT_TRUE(t[q].has_value()) << theoryKey(q);
  return t[q] ? t[q]->value : std::nan("");
}

// M/M/1/1 from empty: P(busy at t) = a·(1 − e^{−bt}), a = λ/(λ+μ), b = λ+μ. The run leaves out
// of its areas the stretch since the count last changed: ∫₀ᵀ P(state at u, no change since) du,
// a busy window being left at rate μ and an empty one at rate λ.
TEST(RunLengthTheory, SingleWindowWithoutLineMatchesItsClosedForm) {
  for (const auto& [lambda, mu, endTime] :
       {std::tuple{0.7, 1.3, 5.0}, std::tuple{2.0, 0.5, 40.0}, std::tuple{1.0, 1.0, 1000.0}}) {
    const RunLengthTheory t =
        runLengthTheory(Parameters().rates(lambda, mu).capacity(1).endTime(endTime));
    ASSERT_FALSE(t.absence) << *t.absence;
    const double a = lambda / (lambda + mu);
    const double b = lambda + mu;
    const double T = endTime;
    const double busyArea = a * (T - (1 - std::exp(-b * T)) / b);
    const double busyAged = a * ((1 - std::exp(-mu * T)) / mu -
                                 std::exp(-mu * T) * (1 - std::exp(-lambda * T)) / lambda);
    const double emptyAged = (1 - a) * (1 - std::exp(-lambda * T)) / lambda +
                             a * std::exp(-lambda * T) * (1 - std::exp(-mu * T)) / mu;
    const double admitted = lambda * (T - busyArea);
    const double tolerance = 1e-10;
    EXPECT_NEAR(value(t, Q::EmptyProbability), (T - busyArea - emptyAged) / T, tolerance);
    EXPECT_NEAR(value(t, Q::AllBusyProbability), busyArea / T, tolerance);
    EXPECT_NEAR(value(t, Q::LossProbability), busyArea / T, tolerance);
    EXPECT_NEAR(value(t, Q::MeanInSystem), (busyArea - busyAged) / T, tolerance);
    EXPECT_NEAR(value(t, Q::MeanQueueLength), 0.0, tolerance);
    EXPECT_NEAR(value(t, Q::MeanWait), 0.0, tolerance);
    // Those who left by T were served whole: the elapsed services of those still in service
    // (the same integral as the busy stretch) are not theirs.
    EXPECT_NEAR(value(t, Q::MeanSojourn), (busyArea - busyAged) / admitted, tolerance);
    EXPECT_NEAR(t.expectedArrivals, lambda * T, 1e-9 * lambda * T);
  }
}

// So many windows that nobody waits: a customer arriving τ before T has left by T with its whole
// service S if S ≤ τ, so E[Σ sojourns of those gone] = λ∫₀ᵀ E[S; S ≤ τ] dτ.
TEST(RunLengthTheory, WindowsForEveryoneServeEachArrivalAtOnce) {
  const double lambda = 2.0;
  const double mu = 0.5;
  const double T = 30.0;
  const RunLengthTheory t = runLengthTheory(Parameters().rates(lambda, mu).windows(60).endTime(T));
  ASSERT_FALSE(t.absence) << *t.absence;
  const double e = std::exp(-mu * T);
  const double sojourns =
      lambda * (T / mu - (1 - e) / (mu * mu) - (1 - e * (1 + mu * T)) / (mu * mu));
  EXPECT_NEAR(value(t, Q::MeanSojourn), sojourns / (lambda * T), 1e-9);
  EXPECT_NEAR(value(t, Q::MeanWait), 0.0, 1e-12);
  EXPECT_NEAR(value(t, Q::MeanQueueLength), 0.0, 1e-12);
  EXPECT_LT(value(t, Q::AllBusyProbability), 1e-12);
  // The expected line is empty at every moment too.
  const std::vector<double> lengths =
      runLengthTheory(Parameters().rates(lambda, mu).windows(60).endTime(T),
                      TransientMethod::Automatic, {0.0, 1.0, 10.0, 30.0})
          .expectedLine;
  ASSERT_EQ(lengths.size(), 4U);
  for (const double length : lengths) {
    EXPECT_NEAR(length, 0.0, 1e-12);
  }
}

// A long run's values are the steady state's, the start-up and the last stretch a vanishing part
// of T; the two ways of finding them agree wherever both can.
TEST(RunLengthTheory, LongRunsTendToTheSteadyStateAndBothMethodsAgree) {
  const RunParameters models[] = {
      startupModel(),
      Parameters().rates(0.7, 1.0),
      Parameters()
          .arrivalOrder(3)
          .service(ServiceModel::Erlang, 2)
          .windows(2)
          .rates(1.5, 1.0)
          .capacity(5),
  };
  for (RunParameters p : models) {
    p.endTime = 1e12;
    const ModelTheory steady = modelTheory(p);
    const RunLengthTheory t = runLengthTheory(p, TransientMethod::Automatic, {0.0, p.endTime});
    ASSERT_FALSE(t.absence) << *t.absence;
    ASSERT_EQ(t.expectedLine.size(), 2U);
    EXPECT_EQ(t.expectedLine[0], 0.0);
    EXPECT_NEAR(t.expectedLine[1], steady[Q::MeanQueueLength]->value, 1e-9);
    for (int i = 0; i < kTheoryQuantityCount; ++i) {
      const auto q = static_cast<Q>(i);
      EXPECT_NEAR(value(t, q), steady[q]->value, 1e-9 * std::max(1.0, steady[q]->value))
          << theoryKey(q);
    }
    if (p.windowCount > 2) {
      continue;  // the start-up model settles late: both ways at once cost seconds unoptimised
    }
    p.endTime = 3000;
    const RunLengthTheory walked = runLengthTheory(p, TransientMethod::Uniformization);
    const RunLengthTheory deviation = runLengthTheory(p, TransientMethod::DeviationMatrix);
    ASSERT_FALSE(walked.absence) << *walked.absence;
    ASSERT_FALSE(deviation.absence) << *deviation.absence;
    for (int i = 0; i < kTheoryQuantityCount; ++i) {
      const auto q = static_cast<Q>(i);
      EXPECT_NEAR(value(walked, q), value(deviation, q), 1e-9 * std::max(1.0, value(walked, q)))
          << theoryKey(q);
    }
    EXPECT_EQ(walked[Q::MeanInSystem]->method.name, "uniformization");
    EXPECT_EQ(walked[Q::MeanWait]->method.kind, TheoryMethod::Kind::Approximation);
    EXPECT_EQ(deviation[Q::MeanInSystem]->method.name, "deviation matrix");
  }
}

TEST(RunLengthTheory, ModelsWithoutAChainSayWhy) {
  RunParameters p = startupModel();
  p.serviceModel = ServiceModel::Uniform;
  const RunLengthTheory uniform = runLengthTheory(p);
  EXPECT_TRUE(uniform.absence);
  EXPECT_FALSE(uniform[Q::MeanInSystem]);
}

// A run's report names the intervals that miss the steady state but hold its own expected value:
// a correct run below the steady state by its start-up alone.
TEST(RunLengthTheory, AReportNamesTheIntervalsTheStartUpExplains) {
  RunReport report;
  report.theory = ModelTheory{};
  report.runLengthTheory = RunLengthTheory{};
  report.intervals = BatchMeans{};
  const auto set = [&report](Q q, double steady, double fromEmpty, double measured) {
    const TheoryMethod exact{TheoryMethod::Kind::Exact, "x", 1};
    report.theory->values[static_cast<std::size_t>(q)] = TheoryValue{steady, exact};
    report.runLengthTheory->values[static_cast<std::size_t>(q)] = TheoryValue{fromEmpty, exact};
    for (std::size_t i = 0; i < kBatchQuantities.size(); ++i) {
      if (kBatchQuantities[i] == q) {
        report.intervals->results[i].interval = BatchMeansInterval{measured, 0.1, {}, 0.0};
      }
    }
  };
  set(Q::MeanInSystem, 5.0, 4.85, 4.8);     // steady outside, T-value inside: named
  set(Q::MeanQueueLength, 2.0, 1.9, 1.95);  // both inside: nothing to explain
  set(Q::MeanWait, 3.0, 2.5, 2.2);          // both outside: not the start-up
  EXPECT_EQ(report.startUpBiased(), std::vector<Q>{Q::MeanInSystem});
  // Every miss gets its likely cause: the start-up, an approximate theory, or chance.
  set(Q::MeanSojourn, 6.0, 5.0, 4.0);
  report.theory->values[static_cast<std::size_t>(Q::MeanSojourn)]->method.kind =
      TheoryMethod::Kind::Approximation;
  using Cause = RunReport::IntervalMiss::Cause;
  std::vector<std::pair<Q, Cause>> misses;
  for (const RunReport::IntervalMiss& miss : report.intervalMisses()) {
    misses.emplace_back(miss.quantity, miss.cause);
  }
  EXPECT_EQ(misses, (std::vector<std::pair<Q, Cause>>{{Q::MeanInSystem, Cause::StartUp},
                                                      {Q::MeanSojourn, Cause::Approximation},
                                                      {Q::MeanWait, Cause::Chance}}));
  EXPECT_EQ(report.intervalAbsence(), "");
  // After a warm-up the intervals no longer measure the run from empty.
  report.warmupTime = 100.0;
  EXPECT_TRUE(report.startUpBiased().empty());

  RunReport tooShort;
  tooShort.intervals = BatchMeans{};
  for (BatchMeansResult& result : tooShort.intervals->results) {
    result.absence = "a batch admitted 40 customers, fewer than 1000";
  }
  EXPECT_EQ(tooShort.intervalAbsence(), "a batch admitted 40 customers, fewer than 1000");
}

}  // namespace
