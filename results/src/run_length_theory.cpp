#include "results/run_length_theory.h"

#include <algorithm>
#include <boost/math/distributions/poisson.hpp>
#include <cmath>
#include <cstdio>
#include <limits>

#include "results/erlang_chain.h"
#include "results/erlang_chain_solver.h"
#include "transient_chain.h"

namespace {

// Chains larger than this are not followed: a run's theory must answer within about a second.
constexpr double kMostStates = 5e4;
// Sparse products (non-zeros × steps) one answer may spend.
constexpr double kMostStepWork = 6e8;
// Steps one walk may take (it keeps 8 bytes of each, for the expected line).
constexpr double kMostSteps = 1e6;
// A system this close to where it settles (in total variation, and relatively for the blocks
// fed by the states) stays there to every digit shown.
constexpr double kSettled = 1e-14;
// Above this a distance that stops shrinking is not yet the rounding of the limits.
constexpr double kRoundingPlateau = 1e-10;

using Kind = TheoryMethod::Kind;

// Poisson(a) around its mean: the probabilities, the distribution function and its running sum,
// on the steps where any of them differs from 0 or 1 by more than a double holds, up to the
// last step a walk reached (a long run's mean is far beyond the steps it needs).
class PoissonWeights {
 public:
  static double spread(double mean) { return 12.0 * std::sqrt(mean) + 40.0; }
  static std::int64_t lastStepOf(double mean) {
    return static_cast<std::int64_t>(std::ceil(mean + spread(mean)));
  }

  PoissonWeights(double mean, std::int64_t upTo) : mean_(mean) {
    first_ = static_cast<std::int64_t>(std::max(0.0, std::floor(mean - spread(mean))));
    const std::int64_t last = std::min(lastStepOf(mean), upTo);
    if (last < first_) {
      return;
    }
    const auto count = static_cast<std::size_t>(last - first_ + 1);
    probability_.assign(count, 0.0);
    // From the mode (or the last step kept) outwards by the ratio of neighbours.
    const std::int64_t anchor = std::min(static_cast<std::int64_t>(std::floor(mean)), last);
    const auto anchorAt = static_cast<std::size_t>(anchor - first_);
    probability_[anchorAt] = boost::math::pdf(boost::math::poisson_distribution<double>(mean),
                                              static_cast<double>(anchor));
    for (std::size_t i = anchorAt + 1; i < count; ++i) {
      probability_[i] = probability_[i - 1] * mean / static_cast<double>(stepAt(i));
    }
    for (std::size_t i = anchorAt; i > 0; --i) {
      probability_[i - 1] = probability_[i] * static_cast<double>(stepAt(i)) / mean;
    }
    cumulative_.assign(count, 0.0);
    cumulativeSum_.assign(count + 1, 0.0);
    double running = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
      running += probability_[i];
      cumulative_[i] = std::min(running, 1.0);
      cumulativeSum_[i + 1] = cumulativeSum_[i] + cumulative_[i];
    }
  }

  std::int64_t first() const { return first_; }
  /// The last step kept.
  std::int64_t last() const { return first_ + static_cast<std::int64_t>(probability_.size()) - 1; }
  double probability(std::int64_t n) const {
    return n < first_ || n > last() ? 0.0 : probability_[index(n)];
  }
  /// P(N ≤ n).
  double cumulative(std::int64_t n) const {
    return n < first_ ? 0.0 : (n > last() ? 1.0 : cumulative_[index(n)]);
  }
  /// Σ_{m ≥ n} P(N > m) = E[(N − n)⁺] = a − n + Σ_{m < n} P(N ≤ m).
  double survivalSumFrom(std::int64_t n) const {
    if (n <= first_ || probability_.empty()) {
      return mean_ - static_cast<double>(n);  // below the window P(N ≤ m) is 0 to a double
    }
    const std::int64_t upTo = std::clamp<std::int64_t>(n, first_, last() + 1);
    double below = cumulativeSum_[index(upTo)];
    if (n > last() + 1) {
      below += static_cast<double>(n - last() - 1);
    }
    return mean_ - static_cast<double>(n) + below;
  }

 private:
  std::size_t index(std::int64_t n) const { return static_cast<std::size_t>(n - first_); }
  std::int64_t stepAt(std::size_t i) const { return first_ + static_cast<std::int64_t>(i); }

  double mean_;
  std::int64_t first_ = 0;
  std::vector<double> probability_;
  std::vector<double> cumulative_;
  std::vector<double> cumulativeSum_;
};

using RewardValues = Eigen::Matrix<double, TransientChain::kRewardCount, 1>;

// The highest level a run from empty reaches by T but with a chance below what a double holds:
// no more than its arrivals, and for a stable line no higher than its steady state's tail
// (a line that starts empty stays below its steady state).
std::int64_t topLevelFor(const QueueModel& model, double endTime) {
  if (!model.unbounded()) {
    return model.limit();
  }
  const double arrivals = model.arrivalRate * endTime;
  double top = std::ceil(arrivals + 12.0 * std::sqrt(arrivals) + 40.0);
  if (model.density() < 1.0) {
    const double decay = levelDecayRate(model);
    if (decay > 0.0 && decay < 1.0) {
      const double depth = std::ceil((std::log(1e-20) + std::log(1.0 - decay)) / std::log(decay));
      top = std::min(top, static_cast<double>(model.windows) + depth + 10.0);
    } else if (decay == 0.0) {
      top = std::min(top, static_cast<double>(model.windows) + 10.0);
    }
  }
  return static_cast<std::int64_t>(std::min(top, 1e15));
}

std::optional<std::string> noChain(const QueueModel& model, double endTime) {
  if (!model.phaseTypeService()) {
    return std::string("uniform or constant service: no Markov chain follows the run");
  }
  if (!(model.arrivalRate > 0.0) || !(model.meanService > 0.0) || !(endTime > 0.0) ||
      !std::isfinite(model.arrivalRate * endTime)) {
    return std::string("settings that no queue can have");
  }
  return std::nullopt;
}

std::string tooLarge(double states) {
  char text[96];
  std::snprintf(text, sizeof text, "a chain of %.3g states for a run this long: too large", states);
  return text;
}

// The chain followed from empty until T's Poisson steps are done or the system has settled:
// ∫₀ᵀ y dt = Σ_n P(N > n)·y_n / Λ and y(T) = Σ_n P(N = n)·y_n, N ~ Poisson(ΛT), summed as it
// goes (the rewards are read from the sums once, not from every step); and the number waiting
// at every step, for the expected line. Once the system has settled, every later step is its
// limit.
struct Walk {
  Eigen::VectorXd integrated;   // Σ_n P(N > n)·y_n
  Eigen::VectorXd atEnd;        // Σ_n P(N = n)·y_n
  std::vector<double> waiting;  // the number waiting in y_n, n = 0, 1, …
  bool settled = false;         // y_n is at its limit from the last step on
  bool finished = false;        // every step that T's weights reach was taken
};

// The most steps a walk of this chain may take.
std::int64_t mostStepsOf(const TransientChain& chain) {
  const double work = static_cast<double>(chain.step().nonZeros() + 3 * chain.size());
  return static_cast<std::int64_t>(std::clamp(kMostStepWork / work, 2e4, kMostSteps));
}

// `weights` are T's, kept up to the most steps the walk may take; `lastStep` is the last step
// they reach.
Walk walk(const TransientChain& chain, const TransientChain::Limits* limits,
          const PoissonWeights& weights, std::int64_t lastStep, bool stopWhenSettled) {
  Walk w;
  const std::int64_t mostSteps = mostStepsOf(chain);
  const Eigen::Index n = chain.stateCount();
  const Eigen::Index rest = chain.size() - n;
  const double restScale =
      limits != nullptr && rest > 0 ? limits->settled.tail(rest).lpNorm<1>() : 0.0;
  const Eigen::SparseVector<double> waitingRow = chain.rewards().row(TransientChain::Waiting);
  Eigen::VectorXd y = chain.start();
  Eigen::VectorXd next(y.size());
  w.integrated = Eigen::VectorXd::Zero(y.size());
  w.atEnd = Eigen::VectorXd::Zero(y.size());
  double previousOff = std::numeric_limits<double>::infinity();
  for (std::int64_t step = 0;; ++step) {
    w.waiting.push_back(waitingRow.dot(y));
    w.integrated += (1.0 - weights.cumulative(step)) * y;
    if (const double p = weights.probability(step); p > 0.0) {
      w.atEnd += p * y;
    }
    if (step >= lastStep) {
      w.finished = true;
      return w;
    }
    if (stopWhenSettled && limits != nullptr && step % 16 == 0) {
      const double statesOff = (y.head(n) - limits->settled.head(n)).lpNorm<1>();
      const double restOff =
          rest == 0 ? 0.0 : (y.tail(rest) - limits->settled.tail(rest)).lpNorm<1>() / restScale;
      const double off = std::max(statesOff, restOff);
      // Settled once within a hair of the limits, or once the distance has stopped shrinking
      // at the rounding of the limits' own solve.
      if (off < kSettled || (off < kRoundingPlateau && off > 0.9 * previousOff)) {
        // This step stands for itself and every one after it.
        w.integrated += (weights.survivalSumFrom(step) - (1.0 - weights.cumulative(step))) * y;
        w.atEnd += (1.0 - weights.cumulative(step - 1) - weights.probability(step)) * y;
        w.settled = true;
        return w;
      }
      previousOff = off;
    }
    if (step >= mostSteps) {
      return w;
    }
    next.noalias() = chain.step() * y;
    y.swap(next);
  }
}

TheoryValue valueOf(double value, const char* method, Eigen::Index states) {
  return {value, {Kind::Exact, method, static_cast<std::int64_t>(states)}};
}

// A run's loss share, Wq and W are ratios of its own totals; the mean of such a ratio over runs
// differs from the ratio of the expected totals by O(1/arrivals) (M/M/1 at ρ = 0.9 and T = 200:
// Wq 5.21 against 5.34), which no linear reward of the chain gives.
TheoryValue ratioOf(double value) {
  return {value, {Kind::Approximation, kRatioOfExpectedTotals, 0}};
}

RunLengthTheory fromRewards(double endTime, bool unbounded, const RewardValues& integrated,
                            const RewardValues& atEnd, double expectedArrivals, const char* method,
                            Eigen::Index states) {
  using R = TransientChain;
  RunLengthTheory t;
  t.endTime = endTime;
  t.expectedArrivals = expectedArrivals;
  const double lost = integrated[R::LossRate];
  const double admitted = expectedArrivals - lost;
  const auto share = [&](double value) { return std::clamp(value / endTime, 0.0, 1.0); };
  const auto set = [&](TheoryQuantity q, double value) {
    t.values[static_cast<std::size_t>(q)] = valueOf(value, method, states);
  };
  set(TheoryQuantity::EmptyProbability, share(integrated[R::Empty] - atEnd[R::AgedEmpty]));
  if (unbounded) {
    set(TheoryQuantity::LossProbability, 0.0);
  } else if (expectedArrivals > 0.0) {
    t.values[static_cast<std::size_t>(TheoryQuantity::LossProbability)] =
        ratioOf(std::clamp(lost / expectedArrivals, 0.0, 1.0));
  }
  set(TheoryQuantity::AllBusyProbability, share(integrated[R::AllBusy]));
  set(TheoryQuantity::MeanInSystem,
      std::max(0.0, (integrated[R::InSystem] - atEnd[R::AgedInSystem]) / endTime));
  set(TheoryQuantity::MeanQueueLength,
      std::max(0.0, (integrated[R::Waiting] - atEnd[R::AgedWaiting]) / endTime));
  if (admitted > 0.0) {
    t.values[static_cast<std::size_t>(TheoryQuantity::MeanWait)] =
        ratioOf(std::max(0.0, (integrated[R::Waiting] - atEnd[R::LineAhead]) / admitted));
    t.values[static_cast<std::size_t>(TheoryQuantity::MeanSojourn)] =
        ratioOf(std::max(0.0, (integrated[R::InSystem] - atEnd[R::LineAhead] -
                               atEnd[R::WaitInService] - atEnd[R::ElapsedInService]) /
                                  admitted));
  }
  return t;
}

// The expected waiting line at each of `times`: y(t) = Σ_n P(N_t = n)·y_n, N_t ~ Poisson(Λt),
// every step past a settled walk's last being its limit.
std::vector<double> lineAt(const Walk& w, double uniformRate, const std::vector<double>& times) {
  const auto lastStep = static_cast<std::int64_t>(w.waiting.size()) - 1;
  std::vector<double> lengths;
  lengths.reserve(times.size());
  for (const double t : times) {
    if (!(t > 0.0)) {
      lengths.push_back(w.waiting.front());
      continue;
    }
    const PoissonWeights at(uniformRate * t, lastStep);
    if (w.settled && at.first() > lastStep) {
      lengths.push_back(w.waiting.back());
      continue;
    }
    double value = 0.0;
    for (std::int64_t step = at.first(); step <= at.last(); ++step) {
      const double weight =
          w.settled && step == lastStep ? 1.0 - at.cumulative(step - 1) : at.probability(step);
      value += weight * w.waiting[static_cast<std::size_t>(step)];
    }
    lengths.push_back(std::max(0.0, value));
  }
  return lengths;
}

}  // namespace

RunLengthTheory runLengthTheory(const RunParameters& parameters, TransientMethod method,
                                const std::vector<double>& lineTimes) {
  return runLengthTheory(queueModelOf(parameters), parameters.endTime, method, lineTimes);
}

RunLengthTheory runLengthTheory(const QueueModel& model, double endTime, TransientMethod method,
                                const std::vector<double>& lineTimes) {
  RunLengthTheory none;
  none.endTime = endTime;
  if (auto reason = noChain(model, endTime)) {
    none.absence = std::move(reason);
    return none;
  }
  const std::int64_t top = topLevelFor(model, endTime);
  const double states = ErlangChain::stateCountOf(model, top);
  if (states > kMostStates) {
    none.absence = tooLarge(states);
    return none;
  }
  const TransientChain chain(model, top);
  const double lambda = chain.uniformRate();
  const std::optional<TransientChain::Limits> limits = chain.limits();
  const Eigen::Index n = chain.stateCount();
  const auto integratedPart = [](RewardValues v) {
    v.tail(TransientChain::kRewardCount - TransientChain::kIntegratedRewards).setZero();
    return v;
  };

  const bool settleAllowed = method != TransientMethod::Uniformization && limits.has_value();
  const double mean = lambda * endTime;
  const std::int64_t stepsOfT = PoissonWeights::lastStepOf(mean);
  const PoissonWeights weights(mean, std::min(stepsOfT, mostStepsOf(chain)));
  const Walk w = walk(chain, limits ? &*limits : nullptr, weights, stepsOfT, settleAllowed);
  const auto lastStep = static_cast<std::int64_t>(w.waiting.size()) - 1;
  const bool longRun = w.settled && lastStep < weights.first();

  if (method == TransientMethod::DeviationMatrix ||
      (method == TransientMethod::Automatic && longRun)) {
    if (!longRun) {
      none.absence = std::string("the chain does not settle within a run this long");
      return none;
    }
    // ∫₀ᵀ p dt = T·π + (p(0) − p(T))·D, and p(T) is π to every digit kept.
    const RewardValues settled = chain.rewards() * limits->settled;
    const RewardValues integrated =
        endTime * integratedPart(settled) + integratedPart(chain.rewards() * limits->deviation);
    RunLengthTheory t = fromRewards(endTime, model.unbounded(), integrated, settled,
                                    integrated[TransientChain::ArrivalRate], "deviation matrix", n);
    t.expectedLine = lineAt(w, lambda, lineTimes);
    return t;
  }
  if (!w.finished && !w.settled) {
    none.absence = std::string("the chain settles too slowly to follow over a run this long");
    return none;
  }
  const RewardValues integrated = integratedPart(chain.rewards() * w.integrated) / lambda;
  const RewardValues atEnd = chain.rewards() * w.atEnd;
  RunLengthTheory t = fromRewards(endTime, model.unbounded(), integrated, atEnd,
                                  integrated[TransientChain::ArrivalRate], "uniformization", n);
  t.expectedLine = lineAt(w, lambda, lineTimes);
  return t;
}

std::string runLengthMethodKey(const TheoryMethod& method) {
  return method.kind == Kind::Exact ? "transient:exact" : "transient:approximation:" + method.name;
}
