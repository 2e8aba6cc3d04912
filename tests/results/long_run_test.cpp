// Long seeded runs against the closed forms: the simulation and the theory must agree within
// the scatter of a run of this length.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/simulation_run.h"
#include "results/run_report.h"
#include "results/theoretical_values.h"
#include "support/parameters.h"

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
    const RunParameters p = Parameters()
                                .service(c.model, c.k)
                                .windows(c.s)
                                .capacity(c.capacity)
                                .rates(c.lambda, c.mu)
                                .endTime(200000);
    UniformSource random(20261216);
    SimulationRun run(p, random);
    const auto table = reportRun(p, run.run());
    ASSERT_TRUE(table) << c.name;
    const TheoreticalValues theory = computeTheory(p);
    ASSERT_TRUE(theory.meanInSystem.has_value()) << c.name;

    const double measuredL = std::stod(table->cell(1, c.s + 11));
    const double measuredW = std::stod(table->cell(1, c.s + 15));
    const double measuredWq = std::stod(table->cell(1, c.s + 13));
    EXPECT_NEAR(measuredL / *theory.meanInSystem, 1.0, 0.03) << c.name;
    EXPECT_NEAR(measuredW / *theory.meanSojourn, 1.0, 0.03) << c.name;
    EXPECT_NEAR(measuredWq, *theory.meanWait, 0.03 * *theory.meanSojourn) << c.name;
    if (theory.lossProbability) {
      const double measuredLoss = std::stod(table->cell(1, 5));
      EXPECT_NEAR(measuredLoss, *theory.lossProbability * 100, 0.5) << c.name;
    }
  }
}

}  // namespace
