#include <gtest/gtest.h>

#include <cmath>

#include "engine/q_base.h"
#include "engine/uniform_source.h"
#include "recording_display.h"

namespace {

SimParameters Model(ServiceModel model, int r, int k) {
  SimParameters p;
  p.serviceModel = model;
  p.windowCount = 1;
  p.meanInterarrivalTime = 1.25;
  p.meanServiceTime = 4.0;
  p.arrivalOrder = r;
  p.serviceOrder = k;
  p.longestServiceTime = 1 / 0.15;
  p.shortestServiceTime = 1 / 0.35;
  return p;
}

// Uniforms the source gives after seeding, skipping the ends as Uniform01 does.
std::vector<double> UniformsAfterSeed(std::uint32_t seed, int count) {
  UniformSource::Seed(seed);
  std::vector<double> u;
  while (static_cast<int>(u.size()) < count) {
    const int k = UniformSource::NextInt();
    if (k != 0 && k != 32767) {
      u.push_back(kUniformValues[static_cast<std::size_t>(k)]);
    }
  }
  return u;
}

TEST(Variates, FirstArrivalIsAnErlangDrawOfOrderR) {
  const std::vector<double> u = UniformsAfterSeed(99, 3);
  const std::uint32_t stateAfterThree = UniformSource::State();

  RecordingDisplay display;
  UniformSource::Seed(99);
  Q_base run(Model(ServiceModel::Constant, 3, 1), display);
  const double p = (u[2] * (u[1] * (u[0] * 1.0)));
  EXPECT_EQ(run.nextArrival, -(1.25 / 3) * std::log(p));
  EXPECT_EQ(UniformSource::State(), stateAfterThree);
}

TEST(Variates, ServiceTimeByModel) {
  RecordingDisplay display;
  struct Case {
    ServiceModel model;
    int k;
    int uniformsDrawn;
    double (*expected)(const std::vector<double>& u);
  };
  const Case cases[] = {
      {ServiceModel::Exponential, 1, 1, [](const auto& u) { return -4.0 * std::log(u[0]); }},
      {ServiceModel::Erlang, 2, 2,
       [](const auto& u) { return -(4.0 / 2) * std::log(u[1] * u[0]); }},
      {ServiceModel::Uniform, 1, 1,
       [](const auto& u) { return 1 / 0.15 + u[0] * (1 / 0.35 - 1 / 0.15); }},
      {ServiceModel::Constant, 1, 0, [](const auto&) { return 4.0; }},
  };
  for (const auto& c : cases) {
    // The constructor takes the first uniform for the first arrival; the service draws follow.
    const std::vector<double> stream = UniformsAfterSeed(5, 1 + c.uniformsDrawn);
    const std::vector<double> u(stream.begin() + 1, stream.end());
    const std::uint32_t stateAfterService = UniformSource::State();

    UniformSource::Seed(5);
    Q_base run(Model(c.model, 1, c.k), display);
    EXPECT_EQ(run.ServiceTime(), c.expected(u)) << static_cast<int>(c.model);
    EXPECT_EQ(UniformSource::State(), stateAfterService) << static_cast<int>(c.model);
  }
}

TEST(Variates, UniformWithEqualBoundsReturnsTheBound) {
  RecordingDisplay display;
  SimParameters p = Model(ServiceModel::Uniform, 1, 1);
  p.longestServiceTime = p.shortestServiceTime = 2.5;
  Q_base run(p, display);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(run.ServiceTime(), 2.5);
  }
}

TEST(Variates, SameSeedAndSettingsGiveTheSameRun) {
  SimParameters p = Model(ServiceModel::Erlang, 2, 3);
  p.windowCount = 2;
  p.meanServiceTime = 2.0;
  p.endTime = 500;
  auto runOnce = [&p] {
    RecordingDisplay display;
    UniformSource::Seed(4242);
    Q_base run(p, display);
    run.Run(false);
    return std::tuple(run.arrivals, run.totalWait, run.systemArea, UniformSource::State());
  };
  EXPECT_EQ(runOnce(), runOnce());
}

}  // namespace
