// The theory of every model against values found independently of this code: closed forms
// worked by hand, the figures of the issue that asked for it, and high-precision solutions of
// the embedded chains computed apart (30 digits, a dense solve of the chain truncated far out).

#include "results/model_theory.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/simulation_run.h"
#include "results/birth_death_theory.h"
#include "results/erlang_chain_solver.h"
#include "results/queue_model.h"
#include "results/theoretical_values.h"
#include "support/parameters.h"

namespace {

using Q = TheoryQuantity;

double value(const ModelTheory& t, Q q) {
  return t[q].value().value;
}

struct Expected {
  const char* name;
  RunParameters parameters;
  const char* method;  // methodKey of every value
  // P0, loss, allBusy, L, Lq, W, Wq; NaN where no independent figure is known
  double values[kTheoryQuantityCount];
  double tolerance;
};

constexpr double kUnknown = std::nan("");

class ModelTheoryValues : public ::testing::TestWithParam<Expected> {};

TEST_P(ModelTheoryValues, MatchIndependentFigures) {
  const Expected& e = GetParam();
  const ModelTheory t = modelTheory(e.parameters);
  ASSERT_FALSE(t.noSteadyState) << *t.noSteadyState;
  for (int i = 0; i < kTheoryQuantityCount; ++i) {
    const auto q = static_cast<Q>(i);
    ASSERT_TRUE(t[q].has_value()) << theoryKey(q);
    EXPECT_EQ(methodKey(t[q]->method), e.method) << theoryKey(q);
    if (!std::isnan(e.values[i])) {
      EXPECT_NEAR(t[q]->value, e.values[i], e.tolerance) << theoryKey(q);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Models, ModelTheoryValues,
    ::testing::Values(
        // The independent check: E3/E2/2/5 with λ = 1.5, μ = 1.
        Expected{"E3_E2_2_5",
                 Parameters()
                     .arrivalOrder(3)
                     .service(ServiceModel::Erlang, 2)
                     .windows(2)
                     .capacity(5)
                     .rates(1.5, 1),
                 "exact",
                 {0.108245, kUnknown, kUnknown, 1.913653, kUnknown, 1.301144, kUnknown},
                 5e-7},
        // The start-up model M/E2/4: Wq = 2.270608, not Allen–Cunneen's 2.2366.
        Expected{"startup_M_E2_4",
                 startupModel(),
                 "exact",
                 {kUnknown, 0, kUnknown, kUnknown, kUnknown, kUnknown, 2.270608},
                 5e-7},
        // E2/M/1, λ = 1, μ = 2: σ(2 − σ)² = 1 gives σ = (3 − √5)/2, Wq = σ/(μ(1 − σ)).
        Expected{"E2_M_1",
                 Parameters().arrivalOrder(2).rates(1, 2),
                 "closed",
                 {0.5, 0, 0.5, 0.8090169944, 0.3090169944, 0.8090169944, 0.3090169944},
                 1e-9},
        // M/D/2, λ = 1.5, D = 1 (embedded chain, 30 digits).
        Expected{"M_D_2",
                 Parameters().service(ServiceModel::Constant).windows(2).rates(1.5, 1),
                 "exact",
                 {0.132479495188, 0, 0.632479495188, 2.48504100962, 0.985041009624, 1.65669400642,
                  0.656694006416},
                 1e-10},
        Expected{"M_D_3",
                 Parameters().service(ServiceModel::Constant).windows(3).rates(2.4, 1),
                 "exact",
                 {0.0498414304561, 0, 0.632542245351, 3.72936054032, 1.32936054032, 1.55390022513,
                  0.553900225134},
                 1e-10},
        Expected{"M_D_10",
                 Parameters().service(ServiceModel::Constant).windows(10).rates(8, 1),
                 "exact",
                 {0.00024109643787, 0, 0.384717393322, 8.8786223177, 0.878622317701, 1.10982778971,
                  0.109827789713},
                 1e-10},
        // M/U/1/5, λ = 1, service uniform on [0.5, 1.5] (departure chain, 30 digits).
        Expected{"M_U_1_5",
                 Parameters().uniform(0.5, 1.5).capacity(5).rates(1, 1),
                 "exact",
                 {0.109955289113, 0.109955289113, 0.890044710887, 2.54138886357, 1.65134415268,
                  2.85534966107, 1.85534966107},
                 1e-10},
        Expected{"M_U_1_5_overloaded",
                 Parameters().uniform(0.5, 1.5).capacity(5).rates(2, 1),
                 "exact",
                 {0.000969354153209, 0.500484677077, 0.999030645847, 4.34589975237, 3.34686910652,
                  4.35011655592, 3.35011655592},
                 1e-10},
        Expected{"M_D_1_4",
                 Parameters().service(ServiceModel::Constant).capacity(4).rates(0.9, 1),
                 "exact",
                 {0.182220558139, 0.0913561757095, 0.817779441861, 1.76194645489, 0.944167013031,
                  2.1545497046, 1.1545497046},
                 1e-10},
        // Pollaczek–Khinchine for uniform service on [0.5, 1.5], λ = 0.8: E[S²] = 13/12,
        // Lq = 0.64·(13/12)/0.4.
        Expected{"M_U_1",
                 Parameters().uniform(0.5, 1.5).rates(0.8, 1),
                 "closed",
                 {0.2, 0, 0.8, 1.7333333333 + 0.8, 1.7333333333, 2.1666666667 + 1, 2.1666666667},
                 1e-9},
        // M/M/1/10 at ρ = 1: every state equally likely.
        Expected{"M_M_1_10_critical",
                 Parameters().capacity(10).rates(1, 1),
                 "closed",
                 {1.0 / 11, 1.0 / 11, 10.0 / 11, 5, 5 - 10.0 / 11, 5.5, 4.5},
                 1e-12},
        // M/M/3 with N = 10⁹ at ρ = 1.5: the line is all but always full, 1 − 1/ρ turned away.
        Expected{"M_M_3_huge_N_overloaded",
                 Parameters().windows(3).capacity(1000000000).rates(4.5, 1),
                 "closed",
                 {0, 1.0 / 3, 1, kUnknown, kUnknown, kUnknown, kUnknown},
                 1e-12},
        // One window serving 300 arrivals per service time: P(no arrival in a service) is
        // e^−300, yet nearly everyone is turned away, 1 − 1/300 of them.
        Expected{"M_D_1_2000_heavily_overloaded",
                 Parameters().service(ServiceModel::Constant).capacity(2000).rates(300, 1),
                 "exact",
                 {0, 1 - 1.0 / 300, 1, kUnknown, kUnknown, kUnknown, kUnknown},
                 1e-12},
        // Erlang's loss formula, whatever the service: M/D/2/2 with a = 1 loses (1/2)/(1 + 1 +
        // 1/2).
        Expected{"M_D_2_2_loss",
                 Parameters().service(ServiceModel::Constant).windows(2).capacity(2).rates(1, 1),
                 "closed",
                 {0.4, 0.2, 0.2, 0.8, 0, 1, 0},
                 1e-12}),
    [](const ::testing::TestParamInfo<Expected>& model) { return std::string(model.param.name); });

// The exact chain solved on models that also have closed forms: the two must agree.
TEST(ErlangChain, ReproducesTheMarkovianClosedForms) {
  struct Case {
    int s;
    int capacity;
    double lambda;
  } cases[] = {{1, 0, 0.8}, {2, 0, 1.5}, {5, 0, 4.2},  {1, 7, 0.8},
               {2, 3, 1.5}, {3, 2, 1.5}, {4, 30, 6.0}, {3, 12, 3.0}};
  for (const Case& c : cases) {
    const QueueModel model =
        queueModelOf(Parameters().windows(c.s).capacity(c.capacity).rates(c.lambda, 1));
    const SteadyState closed = markovianClosedForm(model);
    const SteadyState chain =
        model.unbounded() ? solveUnboundedErlangChain(model) : solveFiniteErlangChain(model);
    const auto label = ::testing::Message() << "s=" << c.s << " N=" << c.capacity;
    EXPECT_NEAR(chain.emptyProbability, closed.emptyProbability, 1e-10) << label;
    EXPECT_NEAR(chain.lossProbability, closed.lossProbability, 1e-10) << label;
    EXPECT_NEAR(chain.allBusyProbability, closed.allBusyProbability, 1e-10) << label;
    EXPECT_NEAR(chain.meanInSystem, closed.meanInSystem, 1e-10) << label;
    EXPECT_NEAR(chain.meanQueueLength, closed.meanQueueLength, 1e-10) << label;
  }
}

// Near ρ = 1 the unbounded line's matrix-geometric solution must agree with the plain
// level-by-level solution of a capacity so large that the line never reaches it.
TEST(ErlangChain, UnboundedLineNearDensityOneMatchesAFarCapacity) {
  const RunParameters models[] = {
      Parameters().service(ServiceModel::Erlang, 2).windows(2).rates(1, 1 / 1.9),
      Parameters().arrivalOrder(6).service(ServiceModel::Erlang, 2).windows(2).rates(1, 1 / 1.954),
      Parameters().arrivalOrder(3).service(ServiceModel::Erlang, 2).windows(3).rates(2.85, 1),
  };
  for (const RunParameters& p : models) {
    const QueueModel unbounded = queueModelOf(p);
    QueueModel far = unbounded;
    far.capacity = Capacity::limitedTo(4000);
    const SteadyState line = solveUnboundedErlangChain(unbounded);
    const SteadyState capped = solveFiniteErlangChain(far);
    const auto label = ::testing::Message() << "r=" << p.arrivalOrder << " s=" << p.windowCount;
    EXPECT_NEAR(line.emptyProbability, capped.emptyProbability, 1e-9) << label;
    EXPECT_NEAR(line.meanInSystem, capped.meanInSystem, 1e-7 * capped.meanInSystem) << label;
    EXPECT_NEAR(line.meanQueueLength, capped.meanQueueLength, 1e-7 * capped.meanInSystem) << label;
  }
}

// The six classic cases give exactly the results table's numbers.
TEST(ModelTheory, KeepsTheClassicClosedForms) {
  const RunParameters models[] = {Parameters().rates(0.8, 1),
                                  Parameters().windows(2).rates(1.5, 1).capacity(3),
                                  Parameters().service(ServiceModel::Erlang, 2).rates(0.5, 1),
                                  Parameters().service(ServiceModel::Constant).rates(0.5, 1)};
  for (const RunParameters& p : models) {
    const TheoreticalValues classic = computeTheory(p);
    const ModelTheory t = modelTheory(p);
    EXPECT_EQ(value(t, Q::MeanInSystem), *classic.meanInSystem);
    EXPECT_EQ(value(t, Q::MeanWait), *classic.meanWait);
    EXPECT_EQ(value(t, Q::MeanSojourn), *classic.meanSojourn);
    EXPECT_EQ(methodKey(t[Q::MeanWait]->method), "closed");
  }
}

TEST(ModelTheory, UnboundedLineAtOrAboveDensityOneHasNoSteadyState) {
  const RunParameters models[] = {Parameters().windows(2).rates(2, 1),
                                  Parameters().windows(2).rates(3, 1),
                                  Parameters().uniform(1, 3).rates(0.6, 1)};
  for (const RunParameters& p : models) {
    const ModelTheory t = modelTheory(p);
    ASSERT_TRUE(t.noSteadyState);
    EXPECT_NE(t.noSteadyState->find(">= 1"), std::string::npos);
    EXPECT_FALSE(t[Q::MeanInSystem]);
  }
  // A capacity always has one.
  EXPECT_FALSE(modelTheory(Parameters().windows(2).rates(3, 1).capacity(10)).noSteadyState);
}

// Models beyond an exact solution get a labelled approximation, and quickly; the figures are
// those of a sound distribution.
TEST(ModelTheory, ExtremeModelsFallBackToAnApproximation) {
  const RunParameters models[] = {
      Parameters()
          .service(ServiceModel::Erlang, 50)
          .windows(1000)
          .capacity(1000000)
          .rates(200, 0.25),
      Parameters().service(ServiceModel::Erlang, 50).windows(1000).rates(200, 0.25),
      Parameters().service(ServiceModel::Erlang, 5).windows(30).capacity(1000).rates(24, 1),
      Parameters().arrivalOrder(2).uniform(0.5, 1.5).windows(1000).capacity(1000000).rates(900, 1),
      Parameters().arrivalOrder(3).service(ServiceModel::Constant).windows(2000).rates(1800, 1),
      // Orders whose chain watched every D could not even be built.
      Parameters().arrivalOrder(1000000).service(ServiceModel::Constant).windows(3).rates(1.5, 1),
      Parameters()
          .arrivalOrder(1000000)
          .service(ServiceModel::Constant)
          .windows(3)
          .capacity(10)
          .rates(1.5, 1),
      // So overloaded that the approximation's loss rounds to 1: some are still let in.
      Parameters().arrivalOrder(4).service(ServiceModel::Constant).capacity(50018).rates(3, 0.0122),
  };
  for (const RunParameters& p : models) {
    const ModelTheory t = modelTheory(p);
    ASSERT_FALSE(t.noSteadyState);
    EXPECT_EQ(methodKey(t[Q::MeanQueueLength]->method).rfind("approximation:", 0), 0u);
    for (const auto& v : t.values) {
      ASSERT_TRUE(v);
      EXPECT_TRUE(std::isfinite(v->value) && v->value >= 0.0);
    }
    EXPECT_LE(value(t, Q::EmptyProbability), 1.0);
    EXPECT_NEAR(value(t, Q::MeanSojourn) - value(t, Q::MeanWait), p.meanServiceTime, 1e-9);
  }
}

// Erlang arrivals and constant service: a capacity far above every level the line reaches is
// no capacity at all, and the figures are the unbounded line's, exactly.
TEST(ModelTheory, ACapacityTheLineNeverReachesChangesNothing) {
  Parameters line = Parameters().arrivalOrder(5).service(ServiceModel::Constant).windows(2);
  const ModelTheory unbounded = modelTheory(line.rates(1.2, 1));
  const ModelTheory far = modelTheory(line.capacity(2000000000).rates(1.2, 1));
  for (int i = 0; i < kTheoryQuantityCount; ++i) {
    const auto q = static_cast<Q>(i);
    EXPECT_EQ(methodKey(far[q]->method), "exact") << theoryKey(q);
    EXPECT_NEAR(far[q]->value, unbounded[q]->value, 1e-12 * (1 + unbounded[q]->value))
        << theoryKey(q);
  }
}

// An approximation's figures must still describe one queue: the busy windows, L − Lq, are at
// least s whenever all are busy and never more than s, and they serve those let in.
TEST(ModelTheory, ApproximationsOfACapacityAgreeWithTheirBusyWindows) {
  const RunParameters models[] = {
      Parameters().uniform(1.0 / 0.35, 1.0 / 0.15).windows(2).capacity(10).rates(0.8, 1),
      Parameters().uniform(1.0 / 0.35, 1.0 / 0.15).windows(2).capacity(10).rates(0.3, 1),
      Parameters()
          .arrivalOrder(3)
          .service(ServiceModel::Constant)
          .windows(4)
          .capacity(20)
          .rates(6, 1),
      // Fewer places than windows: the line cut at N would count busy windows that cannot be.
      Parameters()
          .arrivalOrder(2)
          .service(ServiceModel::Constant)
          .windows(4)
          .capacity(3)
          .rates(1.6, 1),
      // The line without a capacity, cut at N.
      Parameters()
          .arrivalOrder(5)
          .service(ServiceModel::Constant)
          .windows(4)
          .capacity(10)
          .rates(3.6, 1),
      // Beyond the fitted chain's budget: the two-moment formula.
      Parameters().uniform(1, 13).windows(16).capacity(50).rates(2, 1),
  };
  for (const RunParameters& p : models) {
    const ModelTheory t = modelTheory(p);
    ASSERT_EQ(t[Q::LossProbability]->method.kind, TheoryMethod::Kind::Approximation);
    const double busy = value(t, Q::MeanInSystem) - value(t, Q::MeanQueueLength);
    const double s = p.windowCount;
    const double meanService = value(t, Q::MeanSojourn) - value(t, Q::MeanWait);
    EXPECT_LE(busy, s + 1e-9);
    EXPECT_GE(busy, s * value(t, Q::AllBusyProbability) - 1e-9);
    EXPECT_NEAR(busy, (1 - value(t, Q::LossProbability)) / p.meanInterarrivalTime * meanService,
                1e-9);
  }
}

// Long seeded runs of models without a textbook formula: each measured mean is the average of
// independent replications, and must lie within four standard errors of the theory.
TEST(ModelTheory, LongRunsAgreeWithinTheirStatisticalError) {
  const struct {
    const char* name;
    Parameters parameters;
  } cases[] = {
      {"E3/E2/2/5", Parameters()
                        .arrivalOrder(3)
                        .service(ServiceModel::Erlang, 2)
                        .windows(2)
                        .capacity(5)
                        .rates(1.5, 1)},
      {"E2/E2/3",
       Parameters().arrivalOrder(2).service(ServiceModel::Erlang, 2).windows(3).rates(2.1, 1)},
      {"M/D/3", Parameters().service(ServiceModel::Constant).windows(3).rates(2.4, 1)},
      {"M/U/1/4", Parameters().uniform(0.5, 1.5).capacity(4).rates(1.2, 1)},
      {"E3/D/4",
       Parameters().arrivalOrder(3).service(ServiceModel::Constant).windows(4).rates(3, 1)},
      {"E2/M/2", Parameters().arrivalOrder(2).windows(2).rates(1.6, 1)},
      // Approximations that long runs find within a per cent or two.
      {"M/U/2/10, shape fit", Parameters().uniform(1, 13).windows(2).capacity(10).rates(0.17, 1)},
      {"E5/D/4/10, the line without a capacity cut", Parameters()
                                                         .arrivalOrder(5)
                                                         .service(ServiceModel::Constant)
                                                         .windows(4)
                                                         .capacity(10)
                                                         .rates(3.6, 1)},
      {"M/D/2/8, Erlang extrapolation",
       Parameters().service(ServiceModel::Constant).windows(2).capacity(8).rates(1.6, 1)},
      {"M/U/8, between M/D/8 and M/M/8",
       Parameters().uniform(1 / 0.35, 1 / 0.15).windows(8).rates(1.0, 1)},
  };
  constexpr int kReplications = 20;
  UniformSource random(20261216);
  for (const auto& c : cases) {
    Parameters builder = c.parameters;
    const RunParameters p = builder.endTime(5000);
    const ModelTheory theory = modelTheory(p);
    double sum[3] = {};
    double squares[3] = {};
    for (int i = 0; i < kReplications; ++i) {
      SimulationRun run(p, random);
      const RunTotals t = run.run();
      const double x[3] = {t.systemArea / t.clock, t.totalWait / static_cast<double>(t.admitted),
                           static_cast<double>(t.lost) / static_cast<double>(t.arrivals)};
      for (int j = 0; j < 3; ++j) {
        sum[j] += x[j];
        squares[j] += x[j] * x[j];
      }
    }
    const double expected[3] = {value(theory, Q::MeanInSystem), value(theory, Q::MeanWait),
                                value(theory, Q::LossProbability)};
    const char* names[3] = {"L", "Wq", "loss"};
    for (int j = 0; j < 3; ++j) {
      const double mean = sum[j] / kReplications;
      const double variance = (squares[j] - kReplications * mean * mean) / (kReplications - 1);
      const double error = std::sqrt(std::max(variance, 0.0) / kReplications);
      EXPECT_NEAR(mean, expected[j], 4 * error + 1e-3 * expected[j] + 1e-9)
          << c.name << " " << names[j];
    }
  }
}

}  // namespace
