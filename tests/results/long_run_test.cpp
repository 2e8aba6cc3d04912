// Long seeded runs against the closed forms: the simulation and the theory must agree within
// the scatter of a run of this length.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/q_base.h"
#include "engine/uniform_source.h"
#include "recording_display.h"
#include "results/measured_results.h"
#include "results/theoretical_values.h"

namespace {

struct LongRunCase {
  const char* name;
  ServiceModel model;
  int s;
  int capacity;
  double lambda;
  double mu;
  int k;
};

TEST(LongRun, MeasuredValuesApproachTheTheory) {
  const LongRunCase cases[] = {
      {"M/M/1", ServiceModel::Exponential, 1, -1, 0.5, 1, 1},
      {"M/M/2/3", ServiceModel::Exponential, 2, 3, 1.5, 1, 1},
      {"M/M/3", ServiceModel::Exponential, 3, -1, 2, 1, 1},
      {"M/E2/1", ServiceModel::Erlang, 1, -1, 0.5, 1, 2},
      {"M/D/1", ServiceModel::Constant, 1, -1, 0.5, 1, 1},
      {"M/M/3/2", ServiceModel::Exponential, 3, 2, 1.5, 1, 1},
  };
  for (const auto& c : cases) {
    SimParameters p;
    p.serviceModel = c.model;
    p.windowCount = c.s;
    p.capacity = c.capacity;
    p.meanInterarrivalTime = 1 / c.lambda;
    p.meanServiceTime = 1 / c.mu;
    p.serviceOrder = c.k;
    p.endTime = 200000;

    RecordingDisplay display;
    UniformSource::Seed(20261216);
    Q_base run(p, display);
    run.Run(false);
    ASSERT_EQ(display.tables.size(), 1u) << c.name;
    const TheoreticalValues theory = ComputeTheory(p);
    ASSERT_TRUE(theory.meanInSystem.has_value()) << c.name;

    const double measuredL = std::stod(display.tables[0].Cell(1, c.s + 11));
    const double measuredW = std::stod(display.tables[0].Cell(1, c.s + 15));
    const double measuredWq = std::stod(display.tables[0].Cell(1, c.s + 13));
    EXPECT_NEAR(measuredL / *theory.meanInSystem, 1.0, 0.03) << c.name;
    EXPECT_NEAR(measuredW / *theory.meanSojourn, 1.0, 0.03) << c.name;
    EXPECT_NEAR(measuredWq, *theory.meanWait, 0.03 * *theory.meanSojourn) << c.name;
    if (theory.lossProbability) {
      const double measuredLoss = std::stod(display.tables[0].Cell(1, 5));
      EXPECT_NEAR(measuredLoss, *theory.lossProbability * 100, 0.5) << c.name;
    }
  }
}

}  // namespace
