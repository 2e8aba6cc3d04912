#include "results/single_window_wait.h"

#include <algorithm>
#include <cmath>

namespace {

// Where the tail is left to its exponential decay, and the most nodes a grid may have.
constexpr double kGridTail = 1e-13;
constexpr std::size_t kMostNodes = 400'000;

struct ServiceShape {
  double shortest = 0.0;  ///< a: the service tail B̄ is 1 below it
  double longest = 0.0;   ///< b: and 0 above it, linear between
  double mean = 0.0;

  /// B̄(y).
  double tail(double y) const {
    if (y < shortest) {
      return 1.0;
    }
    if (y >= longest) {
      return 0.0;
    }
    return (longest - y) / (longest - shortest);
  }
  /// B̄ₑ(x) = ∫ₓ^∞ B̄(y) dy / E[S].
  double residualTail(double x) const {
    if (x >= longest) {
      return 0.0;
    }
    if (x < shortest) {
      return (shortest - x + 0.5 * (longest - shortest)) / mean;
    }
    return 0.5 * (longest - x) * (longest - x) / ((longest - shortest) * mean);
  }
  /// ∫ from lo to hi of f(y)·bₑ(y) for f linear: bₑ is linear on each side of a, so two Gauss
  /// points a side are exact.
  template <typename Linear>
  double integrate(double lo, double hi, Linear f) const {
    if (!(hi > lo)) {
      return 0.0;
    }
    const auto gauss = [&](double from, double to) {
      const double half = 0.5 * (to - from);
      const double middle = 0.5 * (to + from);
      const double offset = half / std::sqrt(3.0);
      double sum = 0.0;
      for (const double y : {middle - offset, middle + offset}) {
        sum += f(y) * tail(y) / mean;
      }
      return half * sum;
    };
    double total = 0.0;
    double from = lo;
    for (const double cut : {shortest, longest}) {
      if (cut > from && cut < hi) {
        total += gauss(from, cut);
        from = cut;
      }
    }
    return total + gauss(from, hi);
  }
};

ServiceShape shapeOf(const QueueModel& m) {
  if (m.service == ServiceModel::Uniform) {
    return {m.shortestService, m.longestService, m.meanService};
  }
  return {m.meanService, m.meanService, m.meanService};
}

// G at the nodes 0, h, 2h, … with h = b/steps, until it falls below kGridTail or the nodes run
// out.
std::vector<double> solveOnGrid(const QueueModel& m, const ServiceShape& shape, int steps,
                                std::size_t nodes) {
  const double rho = m.density();
  const double h = shape.longest / steps;
  const int reach = steps + 1;
  // Weights of the node j steps back: a whole hat for 1 ≤ j, the right half at j = 0 (the node
  // solved for), the left half where the node is u = 0.
  std::vector<double> whole(static_cast<std::size_t>(reach) + 1);
  std::vector<double> leftHalf(static_cast<std::size_t>(reach) + 1);
  const double rightHalf = shape.integrate(0.0, h, [h](double y) { return 1.0 - y / h; });
  for (int j = 1; j <= reach; ++j) {
    const double at = j * h;
    const double left = shape.integrate(at - h, at, [=](double y) { return 1.0 - (at - y) / h; });
    leftHalf[static_cast<std::size_t>(j)] = left;
    whole[static_cast<std::size_t>(j)] =
        left + shape.integrate(at, at + h, [=](double y) { return 1.0 - (y - at) / h; });
  }
  std::vector<double> g;
  g.push_back(rho);
  const double solveFactor = 1.0 / (1.0 - rho * rightHalf);
  for (std::size_t i = 1; i < nodes; ++i) {
    const double x = static_cast<double>(i) * h;
    double sum = 0.0;
    const std::size_t back = std::min<std::size_t>(i - 1, static_cast<std::size_t>(reach));
    for (std::size_t j = 1; j <= back; ++j) {
      sum += whole[j] * g[i - j];
    }
    if (i <= static_cast<std::size_t>(reach)) {
      sum += leftHalf[i] * g[0];
    }
    g.push_back(rho * (shape.residualTail(x) + sum) * solveFactor);
    if (g.back() < kGridTail) {
      break;
    }
  }
  return g;
}

// θ > 0 with λ·(E[e^(θS)] − 1) = θ, by bisection: the left side minus θ is convex, 0 at θ = 0,
// falling there at the rate 1 − ρ, and rising without bound.
double decayRateOf(const QueueModel& m, const ServiceShape& shape) {
  const auto moment = [&](double theta) {
    if (shape.longest == shape.shortest) {
      return std::exp(theta * shape.longest);
    }
    return (std::exp(theta * shape.longest) - std::exp(theta * shape.shortest)) /
           (theta * (shape.longest - shape.shortest));
  };
  const auto excess = [&](double theta) { return m.arrivalRate * (moment(theta) - 1.0) - theta; };
  double high = 1.0 / shape.longest;
  while (excess(high) < 0.0) {
    high *= 2.0;
  }
  double low = 0.0;
  for (int i = 0; i < 200 && high - low > 1e-15 * high; ++i) {
    const double middle = 0.5 * (low + high);
    (excess(middle) < 0.0 ? low : high) = middle;
  }
  return 0.5 * (low + high);
}

}  // namespace

SingleWindowWait::SingleWindowWait(const QueueModel& model) {
  const ServiceShape shape = shapeOf(model);
  constexpr int kSteps = 256;
  const std::vector<double> coarse = solveOnGrid(model, shape, kSteps, kMostNodes / 2);
  const std::vector<double> fine = solveOnGrid(model, shape, 2 * kSteps, 2 * coarse.size() - 1);
  step_ = shape.longest / kSteps;
  tail_.resize(std::min(coarse.size(), (fine.size() + 1) / 2));
  for (std::size_t i = 0; i < tail_.size(); ++i) {
    tail_[i] = (4.0 * fine[2 * i] - coarse[i]) / 3.0;
  }
  decayRate_ = decayRateOf(model, shape);
  if (shape.shortest == shape.longest) {
    kinkNode_ = kSteps;
  }
}

double SingleWindowWait::tailAbove(double t) const {
  if (!(t > 0.0)) {
    return tail_.front();
  }
  const double position = t / step_;
  const auto last = static_cast<double>(tail_.size() - 1);
  if (position >= last) {
    return tail_.back() * std::exp(-decayRate_ * (t - last * step_));
  }
  // Cubic through the four nearest nodes (three or the two nearest at the ends).
  const auto i = static_cast<std::ptrdiff_t>(position);
  std::ptrdiff_t first = std::clamp<std::ptrdiff_t>(
      i - 1, 0, std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(tail_.size()) - 4, 0));
  std::ptrdiff_t count =
      std::min<std::ptrdiff_t>(4, static_cast<std::ptrdiff_t>(tail_.size()) - first);
  if (kinkNode_ > first && kinkNode_ < first + count - 1) {
    // The stencil stays on t's side of the kink, which it keeps as an end.
    if (i < kinkNode_) {
      count = kinkNode_ - first + 1;
    } else {
      count = std::min<std::ptrdiff_t>(4, static_cast<std::ptrdiff_t>(tail_.size()) - kinkNode_);
      first = kinkNode_;
    }
  }
  double value = 0.0;
  for (std::ptrdiff_t a = 0; a < count; ++a) {
    double basis = 1.0;
    for (std::ptrdiff_t b = 0; b < count; ++b) {
      if (b != a) {
        basis *= (position - static_cast<double>(first + b)) / static_cast<double>(a - b);
      }
    }
    value += basis * tail_[static_cast<std::size_t>(first + a)];
  }
  return value;
}
