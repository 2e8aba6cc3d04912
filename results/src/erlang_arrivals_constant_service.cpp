#include "results/erlang_arrivals_constant_service.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// The chain cut at a level, its steps kept in a band around the diagonal: a step goes down at
// most s levels, and up at most the most arrivals counted in D.
class CutChain {
 public:
  CutChain(const QueueModel& model, const std::vector<double>& phaseCounts, int top)
      : r_(model.arrivalPhases),
        top_(top),
        below_(model.windows * r_),
        above_(static_cast<int>(phaseCounts.size()) - 1),
        width_(below_ + above_ + 1),
        states_(static_cast<std::size_t>(top + 1) * static_cast<std::size_t>(r_)),
        band_(states_ * static_cast<std::size_t>(width_), 0.0) {
    const int s = model.windows;
    for (int n = 0; n <= top; ++n) {
      const int left = std::max(n - s, 0);
      for (int a = 0; a < r_; ++a) {
        const std::size_t from = index(n, a);
        for (std::size_t m = 0; m < phaseCounts.size(); ++m) {
          const auto passed = static_cast<int>(m) + a;
          // Arrivals past the cut are held at it: the cut is placed where that is never seen.
          const int to = std::min(left + passed / r_, top);
          const std::size_t j = index(to, passed % r_);
          if (j != from) {
            at(from, j) += phaseCounts[m];
          }
        }
      }
    }
  }

  static double workOf(double states, double below, double above) { return states * below * above; }

  // The law of the chain by elimination of the states from the top, each step a sum of positive
  // terms (Grassmann, Taksar and Heyman), so the thin levels keep their digits.
  LineLevels solve() {
    std::vector<double> leaving(states_, 0.0);
    for (std::size_t m = states_ - 1; m > 0; --m) {
      const std::size_t left = m > static_cast<std::size_t>(below_) ? m - below_ : 0;
      const std::size_t firstInto = m > static_cast<std::size_t>(above_) ? m - above_ : 0;
      double out = 0.0;
      for (std::size_t j = left; j < m; ++j) {
        out += at(m, j);
      }
      leaving[m] = out;
      for (std::size_t i = firstInto; i < m; ++i) {
        const double into = at(i, m);
        if (into == 0.0) {
          continue;
        }
        const double share = into / out;
        for (std::size_t j = left; j < m; ++j) {
          if (j != i) {
            at(i, j) += share * at(m, j);
          }
        }
      }
    }
    std::vector<double> p(states_, 0.0);
    p[0] = 1.0;
    double total = 1.0;
    for (std::size_t m = 1; m < states_; ++m) {
      const std::size_t firstInto = m > static_cast<std::size_t>(above_) ? m - above_ : 0;
      double in = 0.0;
      for (std::size_t i = firstInto; i < m; ++i) {
        in += p[i] * at(i, m);
      }
      p[m] = in / leaving[m];
      total += p[m];
    }
    // Level by level; an arrival comes from the last phase, at r times its rate.
    LineLevels levels;
    levels.present.assign(static_cast<std::size_t>(top_) + 1, 0.0);
    levels.seenOnArrival.assign(static_cast<std::size_t>(top_) + 1, 0.0);
    for (std::size_t i = 0; i < states_; ++i) {
      const std::size_t n = i / static_cast<std::size_t>(r_);
      levels.present[n] += p[i] / total;
      if (i % static_cast<std::size_t>(r_) == static_cast<std::size_t>(r_) - 1) {
        levels.seenOnArrival[n] = r_ * p[i] / total;
      }
    }
    return levels;
  }

 private:
  std::size_t index(int level, int phase) const {
    return static_cast<std::size_t>(level) * static_cast<std::size_t>(r_) +
           static_cast<std::size_t>(phase);
  }
  double& at(std::size_t i, std::size_t j) {
    return band_[i * static_cast<std::size_t>(width_) + j + static_cast<std::size_t>(below_) - i];
  }

  int r_;
  int top_;
  int below_;  // how far left of the diagonal a step may land
  int above_;  // how far right
  int width_;
  std::size_t states_;
  std::vector<double> band_;
};

// The most arrival phases counted in D: beyond it their Poisson law holds under 1e-30.
double mostPhasesIn(const QueueModel& model) {
  const double mean = model.arrivalPhases * model.arrivalRate * model.meanService;
  return std::ceil(mean + 12.0 * std::sqrt(mean) + 30.0);
}

// P(M = m) for the arrival phases M completed in D, m = 0…mostPhasesIn.
std::vector<double> phaseCountsIn(const QueueModel& model) {
  const double mean = model.arrivalPhases * model.arrivalRate * model.meanService;
  const auto last = static_cast<int>(mostPhasesIn(model));
  std::vector<double> p(static_cast<std::size_t>(last) + 1);
  const double logMean = std::log(mean);
  for (int m = 0; m <= last; ++m) {
    p[static_cast<std::size_t>(m)] = std::exp(-mean + m * logMean - std::lgamma(m + 1.0));
  }
  return p;
}

// How fast the levels fall far above the windows: p_{n+1}/p_n → 1/z for the z > 1 at which the
// arrivals in D, each weighted by z, balance the s that leave: the Perron root of
// Σ P(A arrivals, phase a → a')·z^A is z^s. That matrix is exp(D·G(z)) for the arrival phases'
// generator G(z) with z on the step that completes an arrival, whose Perron root is
// rλ(z^(1/r) − 1); so in u = ln z the balance is rλD·(e^(u/r) − 1) = s·u. The left side is
// convex, equal at u = 0 and below s·u just above it (λD < s), so bisection finds the other
// crossing. The logarithm of 1/z, in which a light load's decay cannot underflow; 0 when there
// is none to find.
double logTailDecay(const QueueModel& model) {
  const double phases = model.arrivalPhases * model.arrivalRate * model.meanService;
  const double r = model.arrivalPhases;
  const double s = model.windows;
  const auto above = [&](double u) { return phases * std::expm1(u / r) > s * u; };
  double low = 0.0;
  double high = 1.0;
  while (!above(high)) {
    low = high;
    high *= 2.0;
    if (!(high < 1e6)) {
      return 0.0;
    }
  }
  for (int step = 0; step < 100; ++step) {
    const double mid = 0.5 * (low + high);
    (above(mid) ? high : low) = mid;
  }
  return -high;
}

// A cut above this many levels is not tried: a load so close to s that the line's figures mean
// little.
constexpr double kMostLevels = 1e6;
// The band's doubles, at most (about 100 MB).
constexpr double kMostBandEntries = 1.25e7;

// The levels at the cut and within one step of it hold less than this: what the cut holds back
// is below what a double keeps beside the line's bulk.
constexpr double kCutShare = 1e-17;

}  // namespace

std::optional<LineLevels> constantServiceLevels(const QueueModel& model, double maxWork) {
  if (!(model.density() < 1.0) || !model.unbounded()) {
    return std::nullopt;
  }
  const int s = model.windows;
  const int r = model.arrivalPhases;
  // The least it can cost, checked before anything is built: a cut no lower than the windows.
  const double phases = mostPhasesIn(model);
  if (!(model.arrivalRate * model.meanService > 0.0) ||
      CutChain::workOf((s + 1.0) * r, static_cast<double>(s) * r, phases) > maxWork) {
    return std::nullopt;
  }
  const double logDecay = logTailDecay(model);
  if (!(logDecay < 0.0)) {
    return std::nullopt;
  }
  const std::vector<double> phaseCounts = phaseCountsIn(model);
  const int mostArrivals = static_cast<int>(phaseCounts.size()) / r + 1;
  // The levels above the windows that hold all but kCutShare, with some room: the tail only
  // settles into its decay some way above them.
  const double tailLevels = std::log(kCutShare * -std::expm1(logDecay)) / logDecay;
  double top = s + 1.1 * tailLevels + mostArrivals + 16;
  double spent = 0.0;
  while (top < kMostLevels) {
    const auto cut = static_cast<int>(top);
    const double states = (cut + 1.0) * r;
    const double band = static_cast<double>(s) * r + static_cast<double>(phaseCounts.size());
    spent += CutChain::workOf(states, static_cast<double>(s) * r,
                              static_cast<double>(phaseCounts.size()) - 1.0);
    if (spent > maxWork || states * band > kMostBandEntries) {
      return std::nullopt;
    }
    CutChain chain(model, phaseCounts, cut);
    LineLevels levels = chain.solve();
    double nearCut = 0.0;
    for (int n = std::max(0, cut - mostArrivals); n <= cut; ++n) {
      nearCut += levels.present[static_cast<std::size_t>(n)];
    }
    if (nearCut <= kCutShare) {
      return levels;
    }
    top = s + 1.5 * (top - s);
  }
  return std::nullopt;
}

SteadyState steadyStateOfLine(const QueueModel& model, const std::vector<double>& present) {
  const int s = model.windows;
  SteadyState state;
  for (std::size_t n = 0; n < present.size(); ++n) {
    const double p = present[n];
    const auto count = static_cast<int>(n);
    state.meanInSystem += count * p;
    if (count >= s) {
      state.allBusyProbability += p;
      state.meanQueueLength += (count - s) * p;
    }
  }
  state.emptyProbability = present.front();
  state.stateCount = static_cast<std::int64_t>(present.size()) * model.arrivalPhases;
  return state;
}

std::optional<SteadyState> erlangArrivalsConstantService(const QueueModel& model, double maxWork) {
  const std::optional<LineLevels> line = constantServiceLevels(model, maxWork);
  if (!line) {
    return std::nullopt;
  }
  return steadyStateOfLine(model, line->present);
}
