#include "results/single_window_capacity_wait.h"

#include <algorithm>
#include <cmath>

#include "results/single_window_theory.h"

namespace {

// Grid steps a longest service.
constexpr int kStepsPerService = 1024;
// Levels whose share of the admitted customers, with all above them, is below this are left out.
constexpr double kNegligibleLevels = 1e-17;

// Σ_j c_j·Q_{n−j+1}, j = 1 … n: λ·∫₀^z g_n, for Q the tails at λz.
double startsReaching(const std::vector<double>& starts, const std::vector<double>& tails,
                      std::size_t n) {
  const std::size_t last = tails.size() - 1;  // Q_m = 0 from here on
  double sum = 0.0;
  for (std::size_t j = n + 1 > last ? n + 1 - last + 1 : 1; j <= n; ++j) {
    sum += starts[j] * tails[n - j + 1];
  }
  return sum;
}

// The highest level whose share of admitted customers, with all above, is not negligible.
std::size_t topLevel(const std::vector<double>& found) {
  double above = 0.0;
  std::size_t top = found.size();
  while (top > 1 && above + found[top - 1] < kNegligibleLevels) {
    above += found[--top];
  }
  return top - 1;
}

}  // namespace

std::optional<SingleWindowCapacityWait> SingleWindowCapacityWait::of(const QueueModel& model,
                                                                     double maxWork) {
  SingleWindowCapacityWait w;
  w.arrivalRate_ = model.arrivalRate;
  w.constant_ = constantLikeService(model);
  w.service_ = w.constant_ ? model.meanService : model.longestService;
  w.found_ = singleWindowDepartureLaw(model);
  const std::size_t levels = w.found_.size();
  w.starts_.assign(std::max<std::size_t>(levels, 2), 0.0);
  for (std::size_t j = 1; j < levels; ++j) {
    w.starts_[j] = w.found_[j];
  }
  w.starts_[1] += w.found_[0];
  w.waitedShare_ = std::clamp(1.0 - w.found_[0], 0.0, 1.0);
  const std::size_t top = topLevel(w.found_);
  if (w.constant_) {
    w.beyond_.assign(levels + 2, 0.0);
    for (std::size_t n = levels; n-- > 0;) {
      w.beyond_[n] = w.beyond_[n + 1] + w.found_[n];
    }
    return w;
  }
  const double steps = kStepsPerService;
  const auto reach = static_cast<double>(poissonSupport(model.arrivalRate * model.longestService));
  const auto n = static_cast<double>(top);
  if (n * n / 2.0 * steps + n * steps * reach > maxWork) {
    return std::nullopt;
  }
  w.solveOnGrid(model, top);
  return w;
}

void SingleWindowCapacityWait::solveOnGrid(const QueueModel& model, std::size_t topLevel) {
  const double lambda = model.arrivalRate;
  const double longest = model.longestService;
  const double shortest = model.shortestService;
  const double width = longest - shortest;
  const std::size_t steps = kStepsPerService;
  const double h = longest / static_cast<double>(steps);
  step_ = h;
  const std::size_t last = poissonSupport(lambda * longest);
  // Poisson tails at λ(b − ih) and λ·max(0, a − ih), i = 0 … steps: r_n at the node ih is
  // (λG_n(b − ih) − λG_n(max(0, a − ih)))/(b − a), λG_n(z) = Σ_j c_j·P(Poisson(λz) ≥ n − j + 1).
  std::vector<std::vector<double>> toLongest(steps + 1);
  std::vector<std::vector<double>> toShortest(steps + 1);
  for (std::size_t i = 0; i <= steps; ++i) {
    const double y = static_cast<double>(i) * h;
    toLongest[i] = poissonUpperTails(lambda * std::max(0.0, longest - y), last);
    toShortest[i] = poissonUpperTails(lambda * std::max(0.0, shortest - y), last);
  }
  // The shortest service in steps: A whole ones and a fraction φ.
  const double offset = shortest / h;
  const auto whole = static_cast<std::ptrdiff_t>(std::floor(offset));
  const double fraction = offset - static_cast<double>(whole);

  const std::size_t nodes = topLevel * steps + 1;
  std::vector<double> density(nodes, 0.0);  // λ × the density of the sum so far
  std::vector<double> next(nodes, 0.0);
  std::vector<double> integral(nodes, 0.0);
  std::size_t reached = 0;  // the last node with mass
  for (std::size_t n = topLevel; n >= 1; --n) {
    if (n < topLevel) {
      // One more whole service: (f∗b)(t) = (F(t − a) − F(t − b))/(b − a), F the integral of f
      // taken as linear between the nodes.
      integral[0] = 0.0;
      for (std::size_t i = 1; i <= reached; ++i) {
        integral[i] = integral[i - 1] + 0.5 * h * (density[i - 1] + density[i]);
      }
      const auto integralAt = [&](std::ptrdiff_t node, double u) {
        if (node < 0) {
          return 0.0;
        }
        const auto c = static_cast<std::size_t>(node);
        if (c >= reached) {
          return integral[reached];
        }
        return integral[c] + h * (density[c] * u + (density[c + 1] - density[c]) * u * u / 2.0);
      };
      const std::size_t grown = std::min(nodes - 1, reached + steps);
      for (std::size_t i = 0; i <= grown; ++i) {
        const auto node = static_cast<std::ptrdiff_t>(i) - whole;
        const double upper =
            fraction > 0.0 ? integralAt(node - 1, 1.0 - fraction) : integralAt(node, 0.0);
        const double lower =
            integralAt(static_cast<std::ptrdiff_t>(i) - static_cast<std::ptrdiff_t>(steps), 0.0);
        next[i] = (upper - lower) / width;
      }
      density.swap(next);
      reached = grown;
    }
    for (std::size_t i = 0; i <= steps; ++i) {
      density[i] +=
          (startsReaching(starts_, toLongest[i], n) - startsReaching(starts_, toShortest[i], n)) /
          width;
    }
    reached = std::max(reached, steps);
  }
  // P(Wq > ih), summed from the far end; the little mass the grid loses is put back by scaling
  // to the exact share that waits.
  density.resize(reached + 1);
  tailNodes_.assign(reached + 1, 0.0);
  for (std::size_t i = reached; i-- > 0;) {
    tailNodes_[i] = tailNodes_[i + 1] + 0.5 * h * (density[i] + density[i + 1]);
  }
  const double scale = tailNodes_[0] > 0.0 ? waitedShare_ / tailNodes_[0] : 0.0;
  for (std::size_t i = 0; i <= reached; ++i) {
    tailNodes_[i] *= scale;
    density[i] *= scale;
  }
  densityNodes_ = std::move(density);
}

double SingleWindowCapacityWait::tailAbove(double t) const {
  if (!(t > 0.0)) {
    return waitedShare_;
  }
  if (constant_) {
    return constantTail(t);
  }
  const double at = t / step_;
  const auto c = static_cast<std::size_t>(at);
  if (c + 1 >= tailNodes_.size()) {
    return 0.0;
  }
  // The density linear between the nodes, integrated exactly from t to the next node.
  const double u = at - static_cast<double>(c);
  const double from = densityNodes_[c] + (densityNodes_[c + 1] - densityNodes_[c]) * u;
  return std::clamp(tailNodes_[c + 1] + 0.5 * step_ * (1.0 - u) * (from + densityNodes_[c + 1]),
                    0.0, waitedShare_);
}

// A wait above t = kD + (D − z), 0 < z ≤ D: every arrival who finds k + 2 or more, and of those
// who find k + 1 the ones who come before the service under way has run for z.
double SingleWindowCapacityWait::constantTail(double t) const {
  const double periods = std::floor(t / service_);
  const double z = (periods + 1.0) * service_ - t;
  if (!(periods + 1.0 < static_cast<double>(found_.size()))) {
    return 0.0;
  }
  const auto level = static_cast<std::size_t>(periods) + 1;
  const std::vector<double> tails =
      poissonUpperTails(arrivalRate_ * z, poissonSupport(arrivalRate_ * service_));
  return std::clamp(beyond_[level + 1] + startsReaching(starts_, tails, level), 0.0, waitedShare_);
}
