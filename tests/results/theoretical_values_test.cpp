/*
 * Holds computeTheory to references of different kinds: fractions worked by hand, textbook sums,
 * 113-bit arithmetic, 50-digit constants and Erlang's recursions, each used on models where it
 * keeps its own digits. Several tests build RunParameters and an expected TheoreticalValues and
 * hand both to expectTheory, which compares which values are present as well as their size. Where
 * a reference loses digits in one value, or gives only some of the values, the test compares field
 * by field instead. References that can meet a load of exactly 1 must replace it as computeTheory
 * does, or they differ by far more than the tolerance.
 */
#include "results/theoretical_values.h"

#include <gtest/gtest.h>
#include <quadmath.h>

#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "support/parameters.h"

namespace {

// Stands in for a ρ or load of exactly 1. It is 1e-7 away from 1 while the tolerances are near
// 1e-12, so every reference has to use this same number; the rates test even compares it for
// equality.
constexpr double kReplacedOne = 1.0000001;
// A value the model must not report, which is different from an expected 0.
constexpr std::nullopt_t kAbsent = std::nullopt;

// The pointer to member lets one loop compare all the optional values and name the one that
// differs.
struct Field {
  const char* name;
  std::optional<double> TheoreticalValues::*member;
};

// Only the optional values are listed. λ, μ, ρ and the load are not compared by expectTheory, so
// an expected TheoreticalValues may leave them unset; they have a test of their own.
constexpr Field kFields[] = {
    {"P0", &TheoreticalValues::emptyProbability}, {"Pw", &TheoreticalValues::allBusyProbability},
    {"P_N", &TheoreticalValues::lossProbability}, {"Lq", &TheoreticalValues::meanQueueLength},
    {"L", &TheoreticalValues::meanInSystem},      {"Wq", &TheoreticalValues::meanWait},
    {"W", &TheoreticalValues::meanSojourn},
};

// The same values present as in `want`, each within `relative` of its size.
void expectTheory(const TheoreticalValues& got, const TheoreticalValues& want,
                  const std::string& label, double relative = 1e-12) {
  for (const Field& f : kFields) {
    const std::optional<double>& g = got.*f.member;
    const std::optional<double>& w = want.*f.member;
    // A mismatch in presence ends this helper before an empty optional is dereferenced; the caller
    // goes on with its next case.
    ASSERT_EQ(g.has_value(), w.has_value()) << label << ": " << f.name;
    if (w) {
      // The band shrinks with the expected value, so an expected 0, such as the queue when
      // capacity equals the windows, must be met exactly.
      EXPECT_NEAR(*g, *w, relative * std::fabs(*w)) << label << ": " << f.name;
    }
  }
}

struct TheoryCase {
  const char* label;
  RunParameters parameters;
  TheoreticalValues want;
};

TEST(ComputeTheory, ClosedFormsOfEachModelGiveTheirValuesAndOnlyThose) {
  const double a = kReplacedOne;  // λ = μ = 1 with two windows
  // Erlang's sum for two windows: 1 + a, then a²/2 · 2/(2 − a) for the states from 2 up. With a
  // near 1 the three terms are each about 1, so p0, pw and lq are all about 1/3. Since λ stays 1,
  // Wq equals lq and W equals lq + a, not lq + 1.
  const double p0 = 1.0 / (1.0 + a + a * a / (2.0 - a));
  const double pw = a * a / (2.0 - a) * p0;
  const double lq = pw * a / (2.0 - a);
  // A capacity of 0 or below expects the unbounded values. A positive one expects a loss
  // probability and no all-busy probability, while Erlang and constant service expect only the
  // means. M/M/1/2 by hand: a = 0.5 weighs the states 1, 1/2, 1/4 with sum 7/4, so P0 = 4/7, P_N =
  // 1/7 and L = (1/2 + 2/4)/(7/4) = 4/7. M/E_2/1: Lq = ρ²(1 + 1/2)/(2(1 − ρ)) = 0.375.
  const TheoryCase cases[] = {
      {"M/M/1",
       Parameters().rates(0.8, 1.0).windows(1),
       {.emptyProbability = 0.2,
        .allBusyProbability = 0.8,
        .lossProbability = kAbsent,
        .meanQueueLength = 3.2,
        .meanInSystem = 4.0,
        .meanWait = 4.0,
        .meanSojourn = 5.0}},
      {"M/M/1 with capacity 0",
       Parameters().rates(0.8, 1.0).windows(1).capacity(0),
       {.emptyProbability = 0.2,
        .allBusyProbability = 0.8,
        .lossProbability = kAbsent,
        .meanQueueLength = 3.2,
        .meanInSystem = 4.0,
        .meanWait = 4.0,
        .meanSojourn = 5.0}},
      {"M/M/2",
       Parameters().rates(1.5, 1.0).windows(2),
       {.emptyProbability = 1.0 / 7.0,
        .allBusyProbability = 9.0 / 14.0,
        .lossProbability = kAbsent,
        .meanQueueLength = 27.0 / 14.0,
        .meanInSystem = 24.0 / 7.0,
        .meanWait = 9.0 / 7.0,
        .meanSojourn = 16.0 / 7.0}},
      {"M/M/2 with capacity -7",
       Parameters().rates(1.5, 1.0).windows(2).capacity(-7),
       {.emptyProbability = 1.0 / 7.0,
        .allBusyProbability = 9.0 / 14.0,
        .lossProbability = kAbsent,
        .meanQueueLength = 27.0 / 14.0,
        .meanInSystem = 24.0 / 7.0,
        .meanWait = 9.0 / 7.0,
        .meanSojourn = 16.0 / 7.0}},
      {"M/M/2 with a load of exactly 1",
       Parameters().rates(1.0, 1.0).windows(2),
       {.emptyProbability = p0,
        .allBusyProbability = pw,
        .lossProbability = kAbsent,
        .meanQueueLength = lq,
        .meanInSystem = lq + a,
        .meanWait = lq,
        .meanSojourn = lq + a}},
      // Times count the admitted customers only: λ(1 − P_N) = 3/7.
      {"M/M/1/2",
       Parameters().rates(0.5, 1.0).windows(1).capacity(2),
       {.emptyProbability = 4.0 / 7.0,
        .allBusyProbability = kAbsent,
        .lossProbability = 1.0 / 7.0,
        .meanQueueLength = 1.0 / 7.0,
        .meanInSystem = 4.0 / 7.0,
        .meanWait = 1.0 / 3.0,
        .meanSojourn = 4.0 / 3.0}},
      {"M/M/2/3",
       Parameters().rates(1.5, 1.0).windows(2).capacity(3),
       {.emptyProbability = 32.0 / 143.0,
        .allBusyProbability = kAbsent,
        .lossProbability = 27.0 / 143.0,
        .meanQueueLength = 27.0 / 143.0,
        .meanInSystem = 201.0 / 143.0,
        .meanWait = 27.0 / 174.0,
        .meanSojourn = 201.0 / 174.0}},
      // Capacity equal to the windows: states weigh 1, 3/2, 9/8, and nobody waits.
      {"M/M/2/2",
       Parameters().rates(1.5, 1.0).windows(2).capacity(2),
       {.emptyProbability = 8.0 / 29.0,
        .allBusyProbability = kAbsent,
        .lossProbability = 9.0 / 29.0,
        .meanQueueLength = 0.0,
        .meanInSystem = 30.0 / 29.0,
        .meanWait = 0.0,
        .meanSojourn = 1.0}},
      // Capacity below the windows: Erlang's loss system with N windows.
      {"M/M/10/1",
       Parameters().rates(0.5, 1.0).windows(10).capacity(1),
       {.emptyProbability = 2.0 / 3.0,
        .allBusyProbability = kAbsent,
        .lossProbability = 1.0 / 3.0,
        .meanQueueLength = 0.0,
        .meanInSystem = 1.0 / 3.0,
        .meanWait = 0.0,
        .meanSojourn = 1.0}},
      {"M/M/3/2",
       Parameters().rates(2.0, 1.0).windows(3).capacity(2),
       {.emptyProbability = 0.2,
        .allBusyProbability = kAbsent,
        .lossProbability = 0.4,
        .meanQueueLength = 0.0,
        .meanInSystem = 1.2,
        .meanWait = 0.0,
        .meanSojourn = 1.0}},
      {"M/M/4/2 with slow service",
       Parameters().rates(1.0, 0.5).windows(4).capacity(2),
       {.emptyProbability = 0.2,
        .allBusyProbability = kAbsent,
        .lossProbability = 0.4,
        .meanQueueLength = 0.0,
        .meanInSystem = 1.2,
        .meanWait = 0.0,
        .meanSojourn = 2.0}},
      {"M/E_2/1",
       Parameters().service(ServiceModel::Erlang, 2).rates(0.5, 1.0).windows(1),
       {.emptyProbability = kAbsent,
        .allBusyProbability = kAbsent,
        .lossProbability = kAbsent,
        .meanQueueLength = 0.375,
        .meanInSystem = 0.875,
        .meanWait = 0.75,
        .meanSojourn = 1.75}},
      {"M/E_3/1",
       Parameters().service(ServiceModel::Erlang, 3).rates(0.5, 1.0).windows(1),
       {.emptyProbability = kAbsent,
        .allBusyProbability = kAbsent,
        .lossProbability = kAbsent,
        .meanQueueLength = 1.0 / 3.0,
        .meanInSystem = 5.0 / 6.0,
        .meanWait = 2.0 / 3.0,
        .meanSojourn = 5.0 / 3.0}},
      {"M/D/1",
       Parameters().service(ServiceModel::Constant).rates(0.5, 1.0).windows(1),
       {.emptyProbability = kAbsent,
        .allBusyProbability = kAbsent,
        .lossProbability = kAbsent,
        .meanQueueLength = 0.25,
        .meanInSystem = 0.75,
        .meanWait = 0.5,
        .meanSojourn = 1.5}},
  };
  for (const TheoryCase& c : cases) {
    expectTheory(computeTheory(c.parameters), c.want, c.label);
  }
}

// Here rho is the load per window, λ/(sμ), and load is λ/μ; the two coincide only with one window.
struct RatesCase {
  const char* label;
  RunParameters parameters;
  double lambda;
  double mu;
  double rho;
  double load;
};

TEST(ComputeTheory, RatesAndLoadsAreReportedWithAnExactOneReplaced) {
  // The mean times set below override these rates: 4.0 and 2.5 give λ = 0.25, μ = 0.4 and ρ =
  // 0.625.
  RunParameters meanTimes = Parameters().rates(1.0, 1.0).windows(1);
  meanTimes.meanInterarrivalTime = 4.0;
  meanTimes.meanServiceTime = 2.5;
  // ρ and the load are replaced independently. With two windows λ = μ leaves ρ at 0.5 and replaces
  // the load, while λ = 2μ replaces ρ and leaves the load at 2. The overloaded uniform model shows
  // that the rates are reported even where no closed form applies.
  const RatesCase cases[] = {
      {"from mean times", meanTimes, 0.25, 0.4, 0.25 / 0.4, 0.25 / 0.4},
      {"one window, λ = μ", Parameters().rates(1.0, 1.0).windows(1), 1.0, 1.0, kReplacedOne,
       kReplacedOne},
      {"two windows, λ = μ", Parameters().rates(1.0, 1.0).windows(2), 1.0, 1.0, 0.5, kReplacedOne},
      {"two windows, λ = 2μ", Parameters().rates(2.0, 1.0).windows(2), 2.0, 1.0, kReplacedOne, 2.0},
      {"overloaded", Parameters().service(ServiceModel::Uniform).rates(3.0, 2.0).windows(1), 3.0,
       2.0, 1.5, 1.5},
  };
  for (const RatesCase& c : cases) {
    const TheoreticalValues t = computeTheory(c.parameters);
    // Equality, not nearness: λ and μ keep their own values even when their ratio is replaced.
    EXPECT_EQ(t.lambda, c.lambda) << c.label;
    EXPECT_EQ(t.mu, c.mu) << c.label;
    EXPECT_EQ(t.rho, c.rho) << c.label;
    EXPECT_EQ(t.load, c.load) << c.label;
  }
}

struct NoTheoryCase {
  const char* label;
  RunParameters parameters;
};

TEST(ComputeTheory, ModelsWithoutClosedFormsGetNoValues) {
  // ρ of 1 or more gives no values even with finite capacity, where a steady state exists, and
  // Erlang service of order 1 gives none although it is exponential in distribution. Replacing an
  // exact 1 therefore matters for values only when the load is 1 and ρ is below it, as with two
  // windows and λ = μ.
  const NoTheoryCase cases[] = {
      {"ρ exactly 1", Parameters().rates(1.0, 1.0).windows(1)},
      {"ρ exactly 1 with finite capacity", Parameters().rates(1.0, 1.0).windows(1).capacity(5)},
      {"ρ exactly 1 with two windows", Parameters().rates(2.0, 1.0).windows(2)},
      {"ρ above 1, exponential", Parameters().rates(1.2, 1.0).windows(1)},
      {"ρ above 1, several windows and finite capacity",
       Parameters().rates(5.0, 1.0).windows(2).capacity(10)},
      {"ρ above 1, Erlang",
       Parameters().service(ServiceModel::Erlang, 2).rates(1.2, 1.0).windows(1)},
      {"ρ above 1, constant",
       Parameters().service(ServiceModel::Constant).rates(1.2, 1.0).windows(1)},
      {"Erlang arrivals", Parameters()
                              .service(ServiceModel::Exponential, 1)
                              .rates(0.5, 1.0)
                              .windows(1)
                              .arrivalOrder(2)},
      {"Erlang arrivals, Erlang service",
       Parameters().service(ServiceModel::Erlang, 2).rates(0.5, 1.0).windows(1).arrivalOrder(2)},
      {"uniform service", Parameters().service(ServiceModel::Uniform).rates(0.5, 1.0).windows(1)},
      {"uniform service, several windows",
       Parameters().service(ServiceModel::Uniform).rates(0.5, 1.0).windows(3)},
      {"Erlang service, two windows",
       Parameters().service(ServiceModel::Erlang, 2).rates(0.5, 1.0).windows(2)},
      {"Erlang service, finite capacity",
       Parameters().service(ServiceModel::Erlang, 2).rates(0.5, 1.0).windows(1).capacity(5)},
      {"Erlang service of order 1",
       Parameters().service(ServiceModel::Erlang, 1).rates(0.5, 1.0).windows(1)},
      {"constant service, two windows",
       Parameters().service(ServiceModel::Constant).rates(0.5, 1.0).windows(2)},
      {"constant service, finite capacity",
       Parameters().service(ServiceModel::Constant).rates(0.5, 1.0).windows(1).capacity(5)},
      {"no window", Parameters().rates(0.5, 1.0).windows(0)},
      // 1/(1/λ) and 1/(1/μ) make ρ 0.9999999999999999 but a exactly 3: s − a would be 0.
      {"ρ below 1 only by rounding", Parameters().rates(0.909, 0.303).windows(3)},
  };
  for (const NoTheoryCase& c : cases) {
    // A default TheoreticalValues has every optional empty, so any value reported at all fails the
    // case.
    expectTheory(computeTheory(c.parameters), TheoreticalValues{}, c.label);
  }
}

// The textbook M/M/s and M/M/s/N sums term by term, with factorials and powers as they come. Times
// are taken per admitted customer; a capacity below the windows is Erlang's loss system.
TheoreticalValues termByTermTheory(const RunParameters& p) {
  TheoreticalValues t;
  // The rates are taken from the mean times, which is what RunParameters holds, so a carries the
  // rounding of these divisions.
  const double lambda = 1.0 / p.meanInterarrivalTime;
  const double mu = 1.0 / p.meanServiceTime;
  double a = lambda / mu;
  // Only a is replaced; λ keeps its value for the times below. A ρ of 1 with several windows is
  // not handled: s − a would be 0 in the unbounded branch, so callers must keep ρ below 1.
  if (a == 1.0) {
    a = kReplacedOne;
  }
  const int s = p.windowCount;
  // No limit is folded into 0, which the branch below treats like any capacity of 0 or less.
  const int capacity = p.capacity.isUnbounded() ? 0 : p.capacity.limit();
  double fact = 1.0;
  double sum = 1.0;
  // Leaves fact at (s − 1)! and sum at Σ aⁱ/i! over i < s. With one window the loop does not run
  // and both stay 1, which is right for 0! and state 0.
  for (int i = 1; i <= s - 1; ++i) {
    fact *= i;
    sum += std::pow(a, i) / fact;
  }
  if (capacity <= 0) {
    // The states from s up weigh aˢ/s! · s/(s − a), written with (s − 1)! so that s cancels. For s
    // = 2 and a = 1.5: 2.25/0.5 = 4.5, plus the sum 2.5, gives P0 = 1/7; then Pw = 4.5/7 = 9/14
    // and L = 9/14 · 3 + 1.5 = 24/7.
    const double p0 = 1.0 / (std::pow(a, s) / ((s - a) * fact) + sum);
    const double pw = std::pow(a, s) * p0 / ((s - a) * fact);
    const double l = pw * a / (s - a) + a;
    t.emptyProbability = p0;
    t.allBusyProbability = pw;
    t.meanInSystem = l;
    t.meanQueueLength = l - a;
    t.meanSojourn = l / lambda;
    t.meanWait = (l - a) / lambda;
    return t;
  }
  double p0 = 0.0;
  double pn = 0.0;
  double l = 0.0;
  double lq = 0.0;
  // Below the windows no one can wait, so lq stays 0 and the states stop at the capacity; fact and
  // sum from above are not used. With N = 2 and a = 2 the weights 1, 2, 2 give P0 = 0.2, P_N = 0.4
  // and L = 2 · 0.6 = 1.2.
  if (capacity < s) {
    double lossSum = 1.0;
    double f = 1.0;
    for (int n = 1; n <= capacity; ++n) {
      f *= n;
      lossSum += std::pow(a, n) / f;
    }
    p0 = 1.0 / lossSum;
    pn = std::pow(a, capacity) / f * p0;
    l = a * (1.0 - pn);
  } else {
    // Covers only the states above s. State s itself joins sum below, so starting this loop at s
    // would count it twice.
    double geo = 0.0;
    for (int i = s + 1; i <= capacity; ++i) {
      geo += std::pow(a / s, i);
    }
    // From here on fact is s!, which the sums over j ≥ s and the loss rely on.
    fact *= s;
    sum += std::pow(a, s) / fact;
    // State j ≥ s weighs aʲ/(s!·s^(j−s)) = sˢ/s! · (a/s)ʲ. For s = 2, N = 3, a = 1.5: 4/2 ·
    // 0.421875 = 0.84375, plus 1 + 1.5 + 1.125, is 143/32, so P0 = 32/143.
    p0 = 1.0 / (std::pow(s, s) * geo / fact + sum);
    double f = 1.0;
    for (int j = 1; j <= s - 1; ++j) {
      f *= j;
      l += std::pow(a, j) * (j * p0) / f;
    }
    for (int j = s; j <= capacity; ++j) {
      l += std::pow(a, j) * (j * p0) / (std::pow(s, j - s) * fact);
    }
    for (int j = s + 1; j <= capacity; ++j) {
      lq += std::pow(a, j) * ((j - s) * p0) / (std::pow(s, j - s) * fact);
    }
    pn = std::pow(a, capacity) * p0 / (std::pow(s, capacity - s) * fact);
  }
  // Little's law over those let in. For M/M/2/3 the rate is 1.5 · 116/143 = 174/143, so W =
  // 201/174.
  const double admittedRate = lambda * (1.0 - pn);
  t.emptyProbability = p0;
  t.lossProbability = pn;
  t.meanInSystem = l;
  t.meanQueueLength = lq;
  t.meanSojourn = l / admittedRate;
  t.meanWait = lq / admittedRate;
  return t;
}

// Moderate loads, including λ = μ whose load 1 is replaced, with a service rate other than 1.
std::vector<RunParameters> moderateModels(int windows, int capacity) {
  const double meanServiceTime = 0.4;
  std::vector<RunParameters> models;
  // The last loads lie so close to 1 that formulas dividing by 1 − ρ lose most of their digits,
  // while the finite sums of termByTermTheory never form that difference.
  for (const double rho : {0.05, 0.3, 0.7, 0.95, 0.999, 1 - 1e-6, 1 - 1e-9, 1 - 1e-12}) {
    RunParameters p = Parameters().rates(1.0, 1.0).windows(windows).capacity(capacity);
    p.meanServiceTime = meanServiceTime;
    // Makes the load rho · windows and so ρ equal to rho, whatever the number of windows: two
    // windows at 0.95 get a load of 1.9.
    p.meanInterarrivalTime = meanServiceTime / (rho * windows);
    models.push_back(p);
  }
  // Both means are the same double, so the load comes out as exactly 1 and the replacement takes
  // effect. With one window that is also ρ = 1, which callers must leave out.
  RunParameters equalRates = Parameters().rates(1.0, 1.0).windows(windows).capacity(capacity);
  equalRates.meanServiceTime = meanServiceTime;
  equalRates.meanInterarrivalTime = meanServiceTime;
  models.push_back(equalRates);
  return models;
}

// Shows the load before any replacement and to six decimals, so the models nearest to 1 print
// alike.
std::string describe(const RunParameters& p) {
  return "s=" + std::to_string(p.windowCount) + " N=" +
         (p.capacity.isUnbounded() ? std::string("∞") : std::to_string(p.capacity.limit())) +
         " a=" + std::to_string(p.meanServiceTime / p.meanInterarrivalTime);
}

TEST(ComputeTheory, FiniteCapacityAgreesWithTheTermByTermSums) {
  // The ranges take in capacities below, at and above the windows, so both finite branches of the
  // reference are used, while its factorials and powers stay within a double.
  for (int s = 1; s <= 20; ++s) {
    for (int capacity = 1; capacity <= 60; ++capacity) {
      for (const RunParameters& p : moderateModels(s, capacity)) {
        if (s == 1 && p.meanInterarrivalTime == p.meanServiceTime) {
          continue;  // ρ = 1 has no closed form
        }
        expectTheory(computeTheory(p), termByTermTheory(p), describe(p));
      }
    }
  }
}

// L − a of the term-by-term sums carries its error on the scale of L, so Lq and Wq are held to
// that.
TEST(ComputeTheory, UnboundedSeveralWindowsAgreeWithTheTermByTermSums) {
  // One window would bring in the equal-rates model with ρ = 1, which has no values and would fail
  // the assertion below.
  for (int s = 2; s <= 60; ++s) {
    for (const RunParameters& p : moderateModels(s, -1)) {
      const TheoreticalValues got = computeTheory(p);
      const TheoreticalValues want = termByTermTheory(p);
      const std::string label = describe(p);
      // Stops the test before the dereferences below, which are undefined on an empty optional.
      ASSERT_TRUE(got.emptyProbability && got.allBusyProbability && got.meanQueueLength &&
                  got.meanInSystem && got.meanWait && got.meanSojourn)
          << label;
      EXPECT_FALSE(got.lossProbability) << label;
      EXPECT_NEAR(*got.emptyProbability, *want.emptyProbability, 1e-12 * *want.emptyProbability)
          << label;
      EXPECT_NEAR(*got.allBusyProbability, *want.allBusyProbability,
                  1e-12 * *want.allBusyProbability)
          << label;
      EXPECT_NEAR(*got.meanInSystem, *want.meanInSystem, 1e-12 * *want.meanInSystem) << label;
      EXPECT_NEAR(*got.meanSojourn, *want.meanSojourn, 1e-12 * *want.meanSojourn) << label;
      // With s = 60 and ρ = 0.05, a is 3 and the true queue is far smaller than the last digit of
      // L, so the reference's l − a is mere rounding noise.
      EXPECT_NEAR(*got.meanQueueLength, *want.meanQueueLength, 1e-12 * *want.meanInSystem) << label;
      EXPECT_NEAR(*got.meanWait, *want.meanWait, 1e-12 * *want.meanSojourn) << label;
    }
  }
}

// M/M/s/N in 113-bit arithmetic: the head term by term, the geometric tail term by term when
// it is short and in closed form when it is long (its cancellation then stays far below the
// precision kept).
struct QuadTheory {
  double empty, loss, inSystem, queue;
};

// Needs capacity ≥ s and, for a long tail, a load per window other than 1, since the closed forms
// divide by 1 − r.
QuadTheory quadFiniteCapacity(double load, int s, std::int64_t capacity) {
  using Q = __float128;
  const Q a = load;
  const Q r = a / s;
  Q head = 0;  // Σ_{n<s} aⁿ/n!
  Q headPopulation = 0;
  Q term = 1;  // aⁿ/n!
  // On entry to each pass term is aⁿ/n!. It is advanced last, so the loop leaves it at aˢ/s!, the
  // weight from which the tail starts.
  for (int n = 0; n < s; ++n) {
    head += term;
    headPopulation += n * term;
    term = term * a / (n + 1);
  }
  const Q atS = term;                   // aˢ/s!
  const std::int64_t m = capacity - s;  // tail states s … s + m
  Q tail0 = 0;                          // Σ_{j=0}^{m} r^j
  Q tail1 = 0;                          // Σ j r^j
  if (m <= 200000) {
    Q power = 1;
    for (std::int64_t j = 0; j <= m; ++j) {
      tail0 += power;
      tail1 += static_cast<Q>(j) * power;
      power *= r;
    }
  } else {
    const Q mq = static_cast<Q>(m);
    // log1p on r − 1 keeps the digits of a ratio very close to 1, which m in the billions would
    // otherwise magnify.
    const Q rm = expq(mq * log1pq(r - 1));  // r^m
    // The finite sums Σ r^j and Σ j·r^j. Check with m = 1 and r = 0.5: 0.75/0.5 = 1.5, and 0.5 ·
    // (1 − 1 + 0.25)/0.25 = 0.5.
    tail0 = (1 - rm * r) / (1 - r);
    tail1 = r * (1 - (mq + 1) * rm + mq * rm * r) / ((1 - r) * (1 - r));
  }
  const Q total = head + atS * tail0;
  // Weight of the full state relative to state s; arrivals are lost only there.
  const Q rm = m <= 200000 ? powq(r, static_cast<Q>(m)) : expq(static_cast<Q>(m) * log1pq(r - 1));
  QuadTheory t;
  t.empty = static_cast<double>(1 / total);
  t.loss = static_cast<double>(atS * rm / total);
  // Tail state s + j holds s + j customers, of whom j wait, hence s·tail0 + tail1 here and tail1
  // alone for the queue.
  t.inSystem = static_cast<double>((headPopulation + atS * (s * tail0 + tail1)) / total);
  t.queue = static_cast<double>(atS * tail1 / total);
  return t;
}

// Near a load of 1 the textbook M/M/1/N formula cancels away every digit, and a capacity of
// billions must not take time in proportion to it.
TEST(ComputeTheory, FiniteCapacityNearDensityOneMatchesQuadPrecision) {
  // Capacities go up to the largest int, so the cast below loses nothing. In the seven-window case
  // sμ = 7 · 0.25 = 1.75, which makes λ about 1.749999999.
  const struct {
    int s;
    std::int64_t capacity;
    double rho;
  } cases[] = {
      {1, 5, 1 - 1e-9},      {1, 5, 1 - 1e-12},
      {1, 1082, 1 - 1e-12},  {1, 100000, 1 - 1e-6},
      {1, 100000, 1 - 1e-9}, {1, 2147483647, 1 - 1e-9},
      {3, 50, 1 - 1e-12},    {7, 2140764927, 1.749999999 / 1.75},
      {1, 40, 0.5},          {2, 1000000000, 0.999},
  };
  for (const auto& c : cases) {
    const RunParameters p = Parameters()
                                .windows(c.s)
                                .capacity(static_cast<int>(c.capacity))
                                .rates(c.rho * c.s * 0.25, 0.25);
    const TheoreticalValues got = computeTheory(p);
    // The reference starts from the load computeTheory reports, not from c.rho. A rounding step of
    // 1e-16 in r, raised to the power 2147483647, moves the loss by about 2e-7 of itself, which
    // would swamp the 1e-12 tolerance.
    const QuadTheory want = quadFiniteCapacity(got.load, c.s, c.capacity);
    const std::string label = "s=" + std::to_string(c.s) + " N=" + std::to_string(c.capacity) +
                              " rho=" + std::to_string(c.rho);
    ASSERT_TRUE(got.emptyProbability && got.lossProbability && got.meanInSystem) << label;
    EXPECT_NEAR(*got.emptyProbability, want.empty, 1e-12 * want.empty) << label;
    EXPECT_NEAR(*got.lossProbability, want.loss, 1e-12 * want.loss) << label;
    EXPECT_NEAR(*got.meanInSystem, want.inSystem, 1e-12 * want.inSystem) << label;
    EXPECT_NEAR(*got.meanQueueLength, want.queue, 1e-12 * want.queue) << label;
  }
}

// Values of systems whose factorials and powers leave the range of doubles, worked out with 50
// significant digits. P0 of the loss system is about 1e-769 and so 0 in doubles.
TEST(ComputeTheory, LargeSystemsMatchHighPrecisionValues) {
  // In doubles 171! already overflows, so sums built from plain factorials cannot reach the larger
  // of these systems. Where P0 is expected as 0.0 the band is zero, so the result must underflow
  // to exactly 0 and the other values must still come out right.
  const TheoryCase cases[] = {
      {"M/M/200",
       Parameters().rates(150.0, 1.0).windows(200),
       {.emptyProbability = 7.1750740516932585e-66,
        .allBusyProbability = 6.0151927735416321e-5,
        .lossProbability = kAbsent,
        .meanQueueLength = 0.00018045578320624896,
        .meanInSystem = 150.00018045578321,
        .meanWait = 1.2030385547083264e-6,
        .meanSojourn = 1.0000012030385547}},
      {"M/M/300",
       Parameters().rates(290.0, 1.0).windows(300),
       {.emptyProbability = 8.7473535872871656e-127,
        .allBusyProbability = 0.4493598466425404,
        .lossProbability = kAbsent,
        .meanQueueLength = 13.031435552633672,
        .meanInSystem = 303.03143555263367,
        .meanWait = 0.04493598466425404,
        .meanSojourn = 1.044935984664254}},
      {"M/M/5/600",
       Parameters().rates(4.0, 1.0).windows(5).capacity(600),
       {.emptyProbability = 0.012987012987012987,
        .allBusyProbability = kAbsent,
        .lossProbability = 2.4164078928818388e-59,
        .meanQueueLength = 2.2164502164502165,
        .meanInSystem = 6.2164502164502165,
        .meanWait = 0.55411255411255411,
        .meanSojourn = 1.5541125541125541}},
      {"M/M/200/260",
       Parameters().rates(195.0, 1.0).windows(200).capacity(260),
       {.emptyProbability = 1.403949739421617e-85,
        .allBusyProbability = kAbsent,
        .lossProbability = 0.0039596986449274032,
        .meanQueueLength = 12.774107274370856,
        .meanInSystem = 207.00196603861001,
        .meanWait = 0.065768666532418156,
        .meanSojourn = 1.0657686665324182}},
      {"M/M/2000/1500",
       Parameters().rates(1800.0, 1.0).windows(2000).capacity(1500),
       {.emptyProbability = 0.0,
        .allBusyProbability = kAbsent,
        .lossProbability = 0.16934248089268864,
        .meanQueueLength = 0.0,
        .meanInSystem = 1495.1835343931604,
        .meanWait = 0.0,
        .meanSojourn = 1.0}},
  };
  for (const TheoryCase& c : cases) {
    expectTheory(computeTheory(c.parameters), c.want, c.label);
  }
}

// Erlang's loss formula by its stable recursion B(n) = a·B(n−1) / (n + a·B(n−1)).
double erlangLoss(double a, int n) {
  // With no windows every arrival is lost, so B(0) = 1. For a = 2 the steps give B(1) = 2/3 and
  // B(2) = (4/3)/(10/3) = 0.4, the loss of M/M/3/2 above.
  double b = 1.0;
  for (int i = 1; i <= n; ++i) {
    b = a * b / (i + a * b);
  }
  return b;
}

TEST(ComputeTheory, ManyWindowsAgreeWithTheErlangRecursions) {
  // Starts at 171, the first number whose factorial exceeds a double.
  for (const int s : {171, 500, 1000, 5000}) {
    for (const double rho : {0.3, 0.9, 0.99}) {
      const double a = rho * s;
      const std::string label = "s=" + std::to_string(s) + " rho=" + std::to_string(rho);
      const double b = erlangLoss(a, s);
      // Turns the loss probability into the probability of waiting with an unbounded line. For s =
      // 2 and a = 1.5, b = 9/29 gives (18/29)/(28/29) = 9/14, and the queue is 9/14 · 1.5/0.5 =
      // 27/14, as in the M/M/2 case.
      const double waitingProbability = s * b / (s - a * (1.0 - b));
      const double queue = waitingProbability * a / (s - a);
      const TheoreticalValues unbounded = computeTheory(Parameters().rates(a, 1.0).windows(s));
      // For s = 5000 and ρ = 0.3 the recursion underflows to 0, so the tolerance is 0 too and
      // computeTheory must also give 0.
      EXPECT_NEAR(*unbounded.allBusyProbability, waitingProbability, 1e-11 * waitingProbability)
          << label;
      EXPECT_NEAR(*unbounded.meanQueueLength, queue, 1e-11 * queue) << label;
      EXPECT_NEAR(*unbounded.meanSojourn, (queue + a) / a, 1e-12) << label;

      // Half the windows can never be used at once, so the model loses arrivals as one with s / 2
      // windows would, and whoever is let in is served at once with W = 1/μ = 1.
      const int capacity = s / 2;
      const double loss = erlangLoss(a, capacity);
      const TheoreticalValues lossSystem =
          computeTheory(Parameters().rates(a, 1.0).windows(s).capacity(capacity));
      EXPECT_NEAR(*lossSystem.lossProbability, loss, 1e-11 * loss) << label;
      EXPECT_NEAR(*lossSystem.meanInSystem, a * (1.0 - loss), 1e-11 * a) << label;
      EXPECT_NEAR(*lossSystem.meanSojourn, 1.0, 1e-12) << label;
      EXPECT_EQ(*lossSystem.meanQueueLength, 0.0) << label;
    }
  }
}

// With room for billions, arrivals are practically never turned away.
TEST(ComputeTheory, HugeCapacityGivesTheUnboundedValues) {
  const RunParameters models[] = {
      Parameters().rates(4.0, 1.0).windows(5),
      Parameters().rates(1.998, 1.0).windows(2),
      Parameters().rates(150.0, 1.0).windows(200),
  };
  for (const RunParameters& unboundedModel : models) {
    RunParameters bounded = unboundedModel;
    bounded.capacity = Capacity::limitedTo(INT_MAX);
    const TheoreticalValues got = computeTheory(bounded);
    TheoreticalValues want = computeTheory(unboundedModel);
    // A finite capacity reports the loss and not the all-busy probability, so the expectation
    // swaps them. The loss must be exactly 0: even at ρ = 0.999 it scales with ρ to about the
    // power INT_MAX, near e^(−2 million), far below the smallest double.
    want.allBusyProbability.reset();
    want.lossProbability = 0.0;
    expectTheory(got, want, describe(bounded));
  }
}

}  // namespace
