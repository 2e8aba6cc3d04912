// One window with a capacity and constant or uniform service, against the chain seen at
// departures solved directly (its transition matrix built from the arrivals during a service,
// by quadrature for the uniform time, and solved by elimination), through ρ = 1 where the
// recursion's unbounded tail stops thinning out.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "results/single_window_theory.h"

namespace {

double poisson(int k, double x) {
  return std::exp(k * std::log(x) - x - std::lgamma(k + 1.0));
}

// P(k arrivals during a service).
double arrivals(const QueueModel& m, int k) {
  if (m.service == ServiceModel::Constant) {
    return poisson(k, m.arrivalRate * m.meanService);
  }
  const int steps = 20000;
  const double width = (m.longestService - m.shortestService) / steps;
  double sum = 0.0;
  for (int i = 0; i < steps; ++i) {
    sum += poisson(k, m.arrivalRate * (m.shortestService + (i + 0.5) * width));
  }
  return sum / steps;
}

// Loss and L from the departure chain on 0…N − 1.
std::pair<double, double> departureChain(const QueueModel& m) {
  const int n = static_cast<int>(m.limit());
  std::vector<double> a(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    a[static_cast<std::size_t>(k)] = arrivals(m, k);
  }
  // (Pᵀ − I)π = 0 with the last equation replaced by Σπ = 1.
  std::vector<std::vector<double>> eq(static_cast<std::size_t>(n),
                                      std::vector<double>(static_cast<std::size_t>(n + 1), 0.0));
  for (int i = 0; i < n; ++i) {
    const int base = std::max(i - 1, 0);
    double left = 1.0;
    for (int j = base; j < n; ++j) {
      const double p = j == n - 1 ? left : a[static_cast<std::size_t>(j - base)];
      left -= p;
      eq[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] += p;
    }
    eq[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] -= 1.0;
  }
  for (int i = 0; i <= n; ++i) {
    eq[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(i)] = 1.0;
  }
  for (int c = 0; c < n; ++c) {
    int pivot = c;
    for (int r = c + 1; r < n; ++r) {
      if (std::abs(eq[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) >
          std::abs(eq[static_cast<std::size_t>(pivot)][static_cast<std::size_t>(c)])) {
        pivot = r;
      }
    }
    std::swap(eq[static_cast<std::size_t>(c)], eq[static_cast<std::size_t>(pivot)]);
    for (int r = 0; r < n; ++r) {
      if (r == c) {
        continue;
      }
      const double f = eq[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] /
                       eq[static_cast<std::size_t>(c)][static_cast<std::size_t>(c)];
      for (int k = c; k <= n; ++k) {
        eq[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] -=
            f * eq[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)];
      }
    }
  }
  const double rho = m.load();
  const auto pi = [&](int j) {
    return eq[static_cast<std::size_t>(j)][static_cast<std::size_t>(n)] /
           eq[static_cast<std::size_t>(j)][static_cast<std::size_t>(j)];
  };
  const double admitted = 1.0 / (pi(0) + rho);
  double l = 0.0;
  for (int j = 0; j < n; ++j) {
    l += j * pi(j) * admitted;
  }
  l += n * (1.0 - admitted);
  return {1.0 - admitted, l};
}

TEST(SingleWindowFiniteCapacity, ContinuousThroughFullLoadAndMatchesTheDepartureChain) {
  for (const bool uniform : {false, true}) {
    for (const int capacity : {3, 20}) {
      for (const double rho : {0.99, 0.999, 0.999999, 1.0, 1.000001, 1.001, 1.01}) {
        QueueModel m;
        m.arrivalRate = rho;
        m.service = uniform ? ServiceModel::Uniform : ServiceModel::Constant;
        m.servicePhases = 0;
        m.meanService = 1.0;
        m.shortestService = uniform ? 0.5 : 1.0;
        m.longestService = uniform ? 1.5 : 1.0;
        m.capacity = Capacity::fromCount(capacity).value();
        SCOPED_TRACE(testing::Message()
                     << (uniform ? "uniform" : "constant") << " N " << capacity << " rho " << rho);
        const SteadyState s = singleWindowFiniteCapacity(m);
        const auto [loss, l] = departureChain(m);
        EXPECT_NEAR(s.lossProbability, loss, 1e-9);
        EXPECT_NEAR(s.meanInSystem, l, 1e-9 * l);
        // The busy window serves what is let in.
        EXPECT_NEAR(1.0 - s.emptyProbability, rho * (1.0 - s.lossProbability), 1e-9);
        EXPECT_NEAR(s.meanInSystem - s.meanQueueLength, 1.0 - s.emptyProbability, 1e-9);
      }
    }
  }
}

}  // namespace
