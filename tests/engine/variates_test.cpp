// The random variates of a run: exact to the bit for a seed, and distributed as their models.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <tuple>

#include "engine/simulation_run.h"
#include "support/parameters.h"

namespace {

RunParameters model(ServiceModel service, int r, int k) {
  return Parameters()
      .meanTimes(1.25, 4.0)
      .arrivalOrder(r)
      .uniform(1 / 0.35, 1 / 0.15)
      .service(service, k);
}

// A seed must give the same run on every machine and in every version: the result file of a
// batch is read by other programs. The first arrival (drawn by the constructor, r uniforms)
// and the first service time (k, 1 or no uniforms) of seed 5, and the source's state after.
TEST(Variates, SeededDrawsAreTheSameToTheBit) {
  const struct {
    ServiceModel service;
    int r;
    int k;
    double arrival;
    double serviceTime;
    std::uint32_t stateAfter;
  } cases[] = {
      {ServiceModel::Exponential, 1, 1, 0x1.ce0ff9d4d36f8p-6, 0x1.a9b009e25184ap+0, 1417020144},
      {ServiceModel::Erlang, 1, 2, 0x1.ce0ff9d4d36f8p-6, 0x1.36d77e87d7fb8p+0, 1773386673},
      {ServiceModel::Erlang, 3, 5, 0x1.0ca93ea5a30e8p-2, 0x1.40ffa6bd7f0b4p+0, 1543131522},
      {ServiceModel::Uniform, 1, 1, 0x1.ce0ff9d4d36f8p-6, 0x1.09c8a5da70472p+2, 1417020144},
      {ServiceModel::Constant, 3, 1, 0x1.0ca93ea5a30e8p-2, 4.0, 1773386673},
  };
  for (const auto& c : cases) {
    UniformSource random(5);
    SimulationRun run(model(c.service, c.r, c.k), random);
    EXPECT_EQ(run.nextArrival(), c.arrival) << static_cast<int>(c.service);
    EXPECT_EQ(run.serviceTime(), c.serviceTime) << static_cast<int>(c.service);
    EXPECT_EQ(random.state(), c.stateAfter) << static_cast<int>(c.service);
  }
}

// Mean and variance of many draws against the model's: 1/μ and 1/(kμ²) for Erlang of order k,
// (a + b)/2 and (b − a)²/12 for uniform between a and b, the mean exactly for constant.
TEST(Variates, ServiceTimesHaveTheirModelsMeanAndVariance) {
  const double a = 1 / 0.35;
  const double b = 1 / 0.15;
  const struct {
    ServiceModel service;
    int k;
    double mean;
    double variance;
  } cases[] = {
      {ServiceModel::Exponential, 1, 4.0, 16.0},
      {ServiceModel::Erlang, 2, 4.0, 8.0},
      {ServiceModel::Erlang, 5, 4.0, 3.2},
      {ServiceModel::Uniform, 1, (a + b) / 2, (b - a) * (b - a) / 12},
      {ServiceModel::Constant, 1, 4.0, 0.0},
  };
  constexpr int kDraws = 200000;
  for (const auto& c : cases) {
    UniformSource random(20261216);
    SimulationRun run(model(c.service, 1, c.k), random);
    double sum = 0.0;
    double squares = 0.0;
    for (int i = 0; i < kDraws; ++i) {
      const double x = run.serviceTime();
      sum += x;
      squares += x * x;
    }
    const double mean = sum / kDraws;
    const double variance = squares / kDraws - mean * mean;
    EXPECT_NEAR(mean, c.mean, 0.01 * c.mean) << static_cast<int>(c.service) << " k=" << c.k;
    EXPECT_NEAR(variance, c.variance, 0.03 * c.variance + 1e-9)
        << static_cast<int>(c.service) << " k=" << c.k;
  }
}

// The product of a thousand uniforms lies far below the range of doubles; the draw must still
// be an Erlang variate (mean 1/μ, variance 1/(kμ²)), never infinite or zero.
TEST(Variates, ErlangOrdersBeyondTheRangeOfTheUniformProductStayErlang) {
  for (const int order : {700, 1000, 5000}) {
    UniformSource random(3);
    SimulationRun run(model(ServiceModel::Erlang, order, order), random);
    double sum = 0.0;
    double squares = 0.0;
    constexpr int kDraws = 400;
    for (int i = 0; i < kDraws; ++i) {
      const double x = run.serviceTime();
      ASSERT_TRUE(std::isfinite(x) && x > 0) << order;
      sum += x;
      squares += x * x;
    }
    const double mean = sum / kDraws;
    EXPECT_NEAR(mean, 4.0, 0.02) << order;
    EXPECT_NEAR(squares / kDraws - mean * mean, 16.0 / order, 8.0 / order) << order;
    EXPECT_NEAR(run.interarrivalTime(), 1.25, 0.25) << order;
  }
}

TEST(Variates, ErlangArrivalsHaveMeanOneOverLambda) {
  UniformSource random(7);
  SimulationRun run(model(ServiceModel::Constant, 3, 1), random);
  double sum = 0.0;
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    sum += run.interarrivalTime();
  }
  EXPECT_NEAR(sum / kDraws, 1.25, 0.01);
}

TEST(Variates, UniformWithEqualBoundsReturnsTheBound) {
  UniformSource random(1);
  SimulationRun run(Parameters().uniform(2.5, 2.5), random);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(run.serviceTime(), 2.5);
  }
}

TEST(Variates, SameSeedAndSettingsGiveTheSameRun) {
  const RunParameters p = Parameters()
                              .windows(2)
                              .meanTimes(1.25, 2.0)
                              .arrivalOrder(2)
                              .service(ServiceModel::Erlang, 3)
                              .endTime(500);
  auto runOnce = [&p] {
    UniformSource random(4242);
    SimulationRun run(p, random);
    const RunTotals totals = run.run();
    return std::tuple(totals.arrivals, totals.totalWait, totals.systemArea, random.state());
  };
  EXPECT_EQ(runOnce(), runOnce());
}

}  // namespace
