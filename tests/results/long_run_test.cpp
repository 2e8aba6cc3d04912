// Long seeded runs against the closed forms of the results table: the mean of independent runs,
// taken at full precision from their reports, must hold the theory within the scatter of its
// runs, and that scatter must be small enough for the check to mean something.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "results/interval_estimate.h"
#include "results/run_report.h"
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

// How far, in 95 % half-widths, the mean of the runs may lie from the theory: over ten runs this
// is beyond 99.9 %, so a correct simulation passes with any seed while a bias of 5 % does not.
constexpr double kMostHalfWidths = 2.5;
// The half-width must stay below this share of the theory, or the test could not see such a
// bias.
constexpr double kMostRelativeHalfWidth = 0.02;
constexpr int kRuns = 10;

TEST(LongRun, IndependentRunsHoldTheClosedFormsInTheirIntervals) {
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
                                .endTime(80000);
    const TheoreticalValues theory = computeTheory(p);
    ASSERT_TRUE(theory.meanInSystem && theory.meanSojourn) << c.name;
    std::array<IntervalAccumulator, 4> runs;  // L, W, Wq, loss
    for (int i = 0; i < kRuns; ++i) {
      UniformSource random = UniformSource::independentStream(20261216, static_cast<unsigned>(i));
      const RunReport report =
          makeRun(p, random, {}, {false, false, false, std::nullopt, false, std::nullopt, false})
              .value();
      ASSERT_TRUE(report.measured) << c.name;
      const MeasuredResults& m = *report.measured;
      runs[0].add(m.meanInSystem);
      runs[1].add(m.meanSojourn);
      runs[2].add(m.meanWait);
      runs[3].add(m.lossPercent / 100);
    }
    const struct {
      const char* quantity;
      const IntervalAccumulator& runs;
      std::optional<double> theory;
      double scale;  ///< what the half-width is measured against
    } checks[] = {
        {"L", runs[0], theory.meanInSystem, *theory.meanInSystem},
        {"W", runs[1], theory.meanSojourn, *theory.meanSojourn},
        {"Wq", runs[2], theory.meanWait, *theory.meanSojourn},
        {"loss", runs[3], theory.lossProbability, 1.0},
    };
    for (const auto& check : checks) {
      if (!check.theory) {
        continue;
      }
      const IntervalEstimate estimate = check.runs.estimate();
      EXPECT_LE(estimate.halfWidthsFrom(*check.theory).value(), kMostHalfWidths)
          << c.name << " " << check.quantity << ": " << estimate.mean << " ± "
          << *estimate.halfWidth << ", theory " << *check.theory;
      EXPECT_LE(*estimate.halfWidth / check.scale, kMostRelativeHalfWidth)
          << c.name << " " << check.quantity;
    }
  }
}

}  // namespace
