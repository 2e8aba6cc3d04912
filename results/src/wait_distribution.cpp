#include "results/wait_distribution.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <map>
#include <numbers>
#include <numeric>
#include <utility>

#include "results/birth_death_theory.h"
#include "results/capacity_from_unbounded_line.h"
#include "results/erlang_chain.h"
#include "results/erlang_chain_solver.h"
#include "results/phase_type_fit.h"
#include "results/single_window_theory.h"
#include "results/theory_budget.h"

namespace {

using Kind = TheoryMethod::Kind;
using Complex = std::complex<double>;

// Weights below this share of the customers move no probability a double shows.
constexpr double kNegligibleWeight = 1e-17;

// The Laplace transform of the service time.
Complex serviceTransform(const QueueModel& m, Complex z) {
  switch (m.service) {
    case ServiceModel::Exponential:
    case ServiceModel::Erlang: {
      const int k = std::max(1, m.servicePhases);
      const double phaseRate = k / m.meanService;
      return std::pow(phaseRate / (phaseRate + z), k);
    }
    case ServiceModel::Uniform: {
      const double a = m.shortestService;
      const Complex w = z * (m.longestService - a);
      // (1 − e^−w)/w, by its series where the difference would cancel.
      const Complex spread = std::abs(w) < 1e-3 ? 1.0 - w / 2.0 + w * w / 6.0 - w * w * w / 24.0
                                                : (1.0 - std::exp(-w)) / w;
      return std::exp(-z * a) * spread;
    }
    case ServiceModel::Constant:
      break;
  }
  return std::exp(-z * m.meanService);
}

// The transform of P(Wq > t) in M/G/1: 1/z − (1 − ρ)/(z − λ + λ·S*(z)).
Complex tailTransform(const QueueModel& m, Complex z) {
  const double lambda = m.arrivalRate;
  return 1.0 / z - (1.0 - m.density()) / (z - lambda + lambda * serviceTransform(m, z));
}

// Abate and Whitt's Euler method: the Bromwich integral by the trapezoid rule with step π/t,
// its alternating tail summed by binomial averaging of the partial sums 15…26. A = 18.4 keeps
// the discretisation error near e^−A ≈ 1e-8.
double invertTail(const QueueModel& m, double t) {
  constexpr double kA = 18.4;
  constexpr int kTerms = 15;
  constexpr int kAveraged = 11;
  const double x = kA / (2.0 * t);
  const double h = std::numbers::pi / t;
  const double scale = std::exp(kA / 2.0) / t;
  double partial = 0.5 * tailTransform(m, Complex(x, 0.0)).real();
  std::vector<double> sums;
  for (int k = 1; k <= kTerms + kAveraged; ++k) {
    const double term = tailTransform(m, Complex(x, k * h)).real();
    partial += (k % 2 == 0 ? term : -term);
    if (k >= kTerms) {
      sums.push_back(partial);
    }
  }
  double averaged = 0.0;
  double binomial = 1.0;
  for (int j = 0; j <= kAveraged; ++j) {
    averaged += binomial * sums[static_cast<std::size_t>(j)];
    binomial = binomial * (kAveraged - j) / (j + 1);
  }
  return scale * averaged / std::ldexp(1.0, kAveraged);
}

// Poisson(x)'s probabilities of 0 … last, walked out from the mode (so that a large x cannot
// underflow the first ones) until, past the mean, they fall below any share a double keeps
// beside 1.
template <typename Visit>
void forEachPoissonTerm(double x, std::int64_t last, const Visit& visit) {
  const auto mode = static_cast<std::int64_t>(std::min(x, static_cast<double>(last)));
  const double modeTerm = std::exp(static_cast<double>(mode) * std::log(x) - x -
                                   std::lgamma(static_cast<double>(mode) + 1.0));
  visit(mode, modeTerm);
  constexpr double kNegligibleTerm = kNegligibleWeight * 1e-3;
  double term = modeTerm;
  for (std::int64_t i = mode + 1; i <= last; ++i) {
    term *= x / static_cast<double>(i);
    if (term<kNegligibleTerm&& static_cast<double>(i)> x) {
      break;
    }
    visit(i, term);
  }
  term = modeTerm;
  for (std::int64_t i = mode; i > 0; --i) {
    term *= static_cast<double>(i) / x;
    if (term < kNegligibleTerm && static_cast<double>(i) < x) {
      break;
    }
    visit(i - 1, term);
  }
}

// Σ_i Poisson(i; x)·tails[i].
double poissonMixture(double x, const std::vector<double>& tails) {
  if (tails.empty()) {
    return 0.0;
  }
  if (!(x > 0.0)) {
    return tails.front();
  }
  double sum = 0.0;
  forEachPoissonTerm(x, static_cast<std::int64_t>(tails.size()) - 1, [&](std::int64_t i, double p) {
    sum += p * tails[static_cast<std::size_t>(i)];
  });
  return sum;
}

}  // namespace

WaitDistribution WaitDistribution::erlangMixture(double rate, std::vector<double> weights,
                                                 TheoryMethod method) {
  WaitDistribution d;
  d.method_ = std::move(method);
  d.rate_ = rate;
  while (!weights.empty() && !(weights.back() > 0.0)) {
    weights.pop_back();
  }
  d.tailWeights_.assign(weights.size(), 0.0);
  double tail = 0.0;
  for (std::size_t i = weights.size(); i-- > 0;) {
    tail += weights[i];
    d.tailWeights_[i] = tail;
  }
  d.waitedShare_ = tail;
  return d;
}

WaitDistribution WaitDistribution::singleWindow(const QueueModel& model, TheoryMethod method) {
  WaitDistribution d;
  d.method_ = std::move(method);
  d.singleWindow_ = model;
  d.waitedShare_ = model.density();
  if (!model.phaseTypeService()) {
    d.renewal_ = std::make_shared<const SingleWindowWait>(model);
  }
  return d;
}

WaitDistribution WaitDistribution::singleWindowCapacity(SingleWindowCapacityWait wait,
                                                        double meanService, TheoryMethod method) {
  WaitDistribution d;
  d.method_ = std::move(method);
  d.waitedShare_ = wait.waitedShare();
  d.meanService_ = meanService;
  d.capacityWait_ = std::make_shared<const SingleWindowCapacityWait>(std::move(wait));
  return d;
}

namespace {

// P(A ≤ n) for A Poisson(x), n = 0 … last.
std::vector<double> poissonAtMost(double x, std::int64_t last) {
  std::vector<double> atMost(static_cast<std::size_t>(last + 1), x > 0.0 ? 0.0 : 1.0);
  if (!(x > 0.0)) {
    return atMost;
  }
  forEachPoissonTerm(x, last,
                     [&](std::int64_t i, double p) { atMost[static_cast<std::size_t>(i)] = p; });
  double sum = 0.0;
  for (double& p : atMost) {
    sum += p;
    p = std::min(sum, 1.0);
  }
  return atMost;
}

}  // namespace

WaitDistribution WaitDistribution::constantService(const QueueModel& model,
                                                   std::vector<double> present,
                                                   TheoryMethod method) {
  WaitDistribution d;
  d.method_ = std::move(method);
  const auto s = static_cast<std::size_t>(model.windows);
  d.leftAfterServices_.assign(std::max<std::size_t>(present.size(), s + 1) - s, 0.0);
  for (std::size_t n = 0; n < present.size(); ++n) {
    d.leftAfterServices_[n > s ? n - s : 0] += present[n];
  }
  d.constantArrivalRate_ = model.arrivalRate;
  d.constantService_ = model.meanService;
  d.constantWindows_ = model.windows;
  d.waitedShare_ = std::clamp(1.0 - d.constantAtMost(0.0), 0.0, 1.0);
  return d;
}

// P(W ≤ kD + v) = Σ_j q_j·P(A ≤ (k + 1)s − 1 − j), q the law of max(n − s, 0) and A the
// arrivals in a time D − v.
double WaitDistribution::constantAtMost(double t) const {
  const double periods = std::floor(t / constantService_);
  const double v = t - periods * constantService_;
  const double bound = (periods + 1.0) * constantWindows_ - 1.0;
  const auto kept = static_cast<double>(leftAfterServices_.size());
  if (!(bound < kept + 1e6)) {
    return 1.0;  // beyond every count ahead that has a share
  }
  const auto last = static_cast<std::int64_t>(bound);
  const std::vector<double> atMost =
      poissonAtMost(constantArrivalRate_ * (constantService_ - v), last);
  double sum = 0.0;
  const std::int64_t terms = std::min<std::int64_t>(last, static_cast<std::int64_t>(kept) - 1);
  for (std::int64_t j = 0; j <= terms; ++j) {
    sum += leftAfterServices_[static_cast<std::size_t>(j)] *
           atMost[static_cast<std::size_t>(last - j)];
  }
  return std::min(sum, 1.0);
}

double WaitDistribution::tailAbove(double t) const {
  if (!(t > 0.0)) {
    return waitedShare_;
  }
  if (constantWindows_ > 0) {
    return std::clamp(1.0 - constantAtMost(t), 0.0, waitedShare_);
  }
  if (capacityWait_) {
    return capacityWait_->tailAbove(t);
  }
  if (renewal_) {
    return std::clamp(renewal_->tailAbove(t), 0.0, waitedShare_);
  }
  if (singleWindow_) {
    return std::clamp(invertTail(*singleWindow_, t), 0.0, waitedShare_);
  }
  return std::min(poissonMixture(rate_ * t, tailWeights_), waitedShare_);
}

double WaitDistribution::quantile(double p) const {
  const double beyond = 1.0 - p;
  if (!(beyond < waitedShare_) || !(beyond > 0.0)) {
    return !(beyond > 0.0) ? std::numeric_limits<double>::infinity() : 0.0;
  }
  double high = singleWindow_      ? singleWindow_->meanService
                : constantWindows_ ? constantService_
                : capacityWait_    ? meanService_
                                   : 1.0 / rate_;
  double low = 0.0;
  for (int i = 0; i < 2000 && tailAbove(high) > beyond; ++i) {
    low = high;
    high *= 2.0;
  }
  while (high - low > 1e-11 * high) {
    const double middle = 0.5 * (low + high);
    (tailAbove(middle) > beyond ? low : high) = middle;
  }
  return 0.5 * (low + high);
}

namespace {

// The most Erlang orders a mixture keeps, and the most work the chain's count of steps may
// take (state-steps), so that the answer stays within a few tenths of a second.
constexpr std::size_t kMostOrders = 10'000'000;
constexpr double kMaxStepWork = 3e8;
// The most node-steps of the grid for one window with a capacity (about 0.5 s).
constexpr double kMaxGridWork = 1.5e8;
// The most (count ahead, configuration) pairs whose share of the arrivals is kept.
constexpr std::size_t kMostCountedStates = 2'000'000;

TheoryMethod closedMethod(const char* name) {
  return {Kind::Closed, name, 0};
}

// Of the admitted arrivals, those who find every window busy: the time shares seen by a Poisson
// arrival, those who find the system full left out.
double waitingShare(double allBusy, double loss) {
  return loss < 1.0 ? std::clamp((allBusy - loss) / (1.0 - loss), 0.0, 1.0) : 0.0;
}

// M/M/s and M/M/s/N: an admitted arrival who finds q waiting waits for q + 1 departures at
// the rate sμ; q is geometric with ratio ρ, cut off at N − s − 1.
std::optional<WaitDistribution> markovian(const QueueModel& m, double allBusy, double loss) {
  const double serviceRate = m.windows / m.meanService;
  if (m.unbounded()) {
    return WaitDistribution::erlangMixture(serviceRate - m.arrivalRate, {allBusy},
                                           closedMethod("M/M/s"));
  }
  const std::int64_t places = m.limit() - m.windows;
  if (places <= 0) {
    return WaitDistribution::erlangMixture(serviceRate, {}, closedMethod("Erlang loss"));
  }
  const double logRho = std::log(m.density());
  // Relative to the most likely count ahead: the first below ρ = 1, the last above.
  const double top = logRho > 0.0 ? logRho * static_cast<double>(places - 1) : 0.0;
  std::int64_t kept = places;
  if (logRho < 0.0) {
    kept = std::min<std::int64_t>(places, static_cast<std::int64_t>(std::log(1e-20) / logRho) + 2);
  }
  if (static_cast<std::size_t>(kept) > kMostOrders) {
    return std::nullopt;
  }
  std::vector<double> weights(static_cast<std::size_t>(kept));
  double total = 0.0;
  for (std::int64_t q = 0; q < kept; ++q) {
    weights[static_cast<std::size_t>(q)] = std::exp(logRho * static_cast<double>(q) - top);
    total += weights[static_cast<std::size_t>(q)];
  }
  if (logRho > 0.0 && kept < places) {
    // Only a falling tail is cut; a rising one is kept whole within kMostOrders.
    return std::nullopt;
  }
  const double waited = waitingShare(allBusy, loss);
  for (double& w : weights) {
    w *= waited / total;
  }
  return WaitDistribution::erlangMixture(serviceRate, std::move(weights), closedMethod("M/M/s/N"));
}

// One full level's service configurations and where a phase step of one of the s windows takes
// each: to which configuration, with which chance, and whether a service ends (and the next in
// line starts in the first phase).
struct PhaseStep {
  std::int64_t to = 0;
  double chance = 0.0;
  bool ends = false;
};

std::vector<std::vector<PhaseStep>> fullLevelSteps(const ErlangChain& chain, int windows) {
  std::map<std::vector<int>, std::int64_t> configurationOf;
  std::vector<std::vector<int>> occupancies;
  chain.forEachOccupancy(windows, [&](std::int64_t c, const std::vector<int>& occupancy) {
    configurationOf[occupancy] = c;
    if (occupancies.size() <= static_cast<std::size_t>(c)) {
      occupancies.resize(static_cast<std::size_t>(c) + 1);
    }
    occupancies[static_cast<std::size_t>(c)] = occupancy;
  });
  const int k = chain.servicePhases();
  std::vector<std::vector<PhaseStep>> steps(occupancies.size());
  for (std::size_t c = 0; c < occupancies.size(); ++c) {
    for (int phase = 0; phase < k; ++phase) {
      std::vector<int> next = occupancies[c];
      const int in = next[static_cast<std::size_t>(phase)];
      if (in == 0) {
        continue;
      }
      next[static_cast<std::size_t>(phase)] -= 1;
      next[static_cast<std::size_t>(phase + 1 < k ? phase + 1 : 0)] += 1;
      steps[c].push_back(
          {configurationOf.at(next), static_cast<double>(in) / windows, phase + 1 == k});
    }
  }
  return steps;
}

// The chain's wait: each admitted arrival that finds n ≥ s present, in a configuration c,
// needs n − s + 1 service ends; the count of phase steps until then is found step by step for
// all arrivals at once. Its distribution is the mixture's weights.
// What admitted arrivals find at and above s windows: by needs − 1 = the number waiting ahead,
// then by service configuration; a share of all admitted arrivals.
struct FoundBusy {
  std::vector<double> mass;
  std::int64_t needs = 0;  ///< levels s … s + needs − 1
  std::int64_t states = 0;
};

// The chain of a capacity, or of an unbounded line cut where its levels vanish, solved whole.
std::optional<FoundBusy> foundBySolvingWhole(const QueueModel& m, std::int64_t configurations) {
  const std::optional<ChainStates> states = solveChainStates(m, kMaxSparseChainStates);
  if (!states) {
    return std::nullopt;
  }
  const ErlangChain chain(m, states->topLevel);
  const std::int64_t s = m.windows;
  const std::int64_t lastAdmitting = m.unbounded() ? states->topLevel : m.limit() - 1;
  const int r = chain.arrivalPhases();
  double admitted = 0.0;
  for (std::int64_t n = 0; n <= lastAdmitting; ++n) {
    const std::int64_t offset = chain.levelOffset(n);
    for (std::int64_t i = r - 1; i < chain.levelSize(n); i += r) {
      admitted += states->probabilities[static_cast<std::size_t>(offset + i)];
    }
  }
  FoundBusy found;
  found.states = chain.stateCount();
  found.needs = std::max<std::int64_t>(lastAdmitting - s + 1, 0);
  found.mass.assign(static_cast<std::size_t>(found.needs * configurations), 0.0);
  for (std::int64_t q = 0; q < found.needs; ++q) {
    const std::int64_t offset = chain.levelOffset(s + q);
    for (std::int64_t c = 0; c < configurations; ++c) {
      found.mass[static_cast<std::size_t>(q * configurations + c)] =
          states->probabilities[static_cast<std::size_t>(offset + c * r + r - 1)] / admitted;
    }
  }
  return found;
}

// An unbounded line by the matrix-geometric method: level s + q is level s times R^q. The
// arrival phase runs on its own, a cycle of r equal phases, so an arrival happens from the last
// phase at 1/r of the time: those states' probabilities times r.
std::optional<FoundBusy> foundByRateMatrix(const QueueModel& m, std::int64_t configurations) {
  const FullLevels levels = unboundedFullLevels(m);
  const auto size = static_cast<std::int64_t>(levels.levelS.size());
  const int r = m.arrivalPhases;
  FoundBusy found;
  found.states = static_cast<std::int64_t>(ErlangChain::stateCountOf(m, m.windows));
  std::vector<double> level = levels.levelS;
  std::vector<double> next(level.size());
  for (;;) {
    for (std::int64_t c = 0; c < configurations; ++c) {
      found.mass.push_back(r * level[static_cast<std::size_t>(c * r + r - 1)]);
    }
    ++found.needs;
    double total = 0.0;
    for (const double p : level) {
      total += p;
    }
    if (!(total > kNegligibleWeight * 1e-3)) {
      break;
    }
    // A line near ρ = 1 thins out too slowly for its levels to be counted one by one; the
    // steps through them would cost as much again.
    if (static_cast<double>(found.needs) * static_cast<double>(size * size) > kMaxStepWork ||
        found.mass.size() > kMostCountedStates) {
      return std::nullopt;
    }
    std::fill(next.begin(), next.end(), 0.0);
    for (std::int64_t i = 0; i < size; ++i) {
      const double p = level[static_cast<std::size_t>(i)];
      if (p == 0.0) {
        continue;
      }
      const double* row = levels.rate.data() + i * size;
      for (std::int64_t j = 0; j < size; ++j) {
        next[static_cast<std::size_t>(j)] += p * row[j];
      }
    }
    std::swap(level, next);
  }
  return found;
}

std::optional<WaitDistribution> fromChain(const QueueModel& m) {
  // A level of every window busy wider than a whole chain within the budget is not built.
  if (!(ErlangChain::fullLevelSizeOf(m) <= kMaxSparseChainStates)) {
    return std::nullopt;
  }
  const ErlangChain full(m, m.windows);
  const std::vector<std::vector<PhaseStep>> steps = fullLevelSteps(full, m.windows);
  const auto configurations = static_cast<std::int64_t>(steps.size());
  std::optional<FoundBusy> found;
  if (m.unbounded() && m.density() < 1.0 && unboundedChainFits(m)) {
    found = foundByRateMatrix(m, configurations);
    // Levels that far apart in probability leave no digits to the product carried up to s.
    if (found && !std::all_of(found->mass.begin(), found->mass.end(),
                              [](double p) { return std::isfinite(p) && p >= 0.0; })) {
      found.reset();
    }
  }
  if (!found) {
    found = foundBySolvingWhole(m, configurations);
  }
  if (!found) {
    return std::nullopt;
  }
  std::vector<double>& mass = found->mass;
  const std::int64_t needs = found->needs;
  double waiting = 0.0;
  for (const double p : mass) {
    waiting += p;
  }
  const ErlangChain& chain = full;
  const double phaseRate = chain.servicePhases() / m.meanService;
  const TheoryMethod method{Kind::Exact, "Markov chain", found->states};
  std::vector<double> weights;
  std::vector<double> next(mass.size());
  double left = waiting;
  double work = 0.0;
  std::int64_t highest = needs - 1;
  while (left > kNegligibleWeight && highest >= 0) {
    std::fill(next.begin(), next.begin() + (highest + 1) * configurations, 0.0);
    double ended = 0.0;
    for (std::int64_t j = 0; j <= highest; ++j) {
      for (std::int64_t c = 0; c < configurations; ++c) {
        const double v = mass[static_cast<std::size_t>(j * configurations + c)];
        if (v == 0.0) {
          continue;
        }
        for (const PhaseStep& step : steps[static_cast<std::size_t>(c)]) {
          const double moved = v * step.chance;
          if (!step.ends) {
            next[static_cast<std::size_t>(j * configurations + step.to)] += moved;
          } else if (j == 0) {
            ended += moved;
          } else {
            next[static_cast<std::size_t>((j - 1) * configurations + step.to)] += moved;
          }
        }
      }
    }
    work += static_cast<double>((highest + 1) * configurations) * chain.servicePhases();
    if (work > kMaxStepWork) {
      return std::nullopt;
    }
    std::swap(mass, next);
    weights.push_back(ended);
    left -= ended;
    // The count still needed by the last of those waiting falls by one every few steps; a row
    // left with a negligible share is dropped, so the work shrinks with it.
    while (highest >= 0) {
      const auto first = mass.begin() + highest * configurations;
      if (std::accumulate(first, first + configurations, 0.0) > kNegligibleWeight * 1e-3) {
        break;
      }
      std::fill(first, first + configurations, 0.0);
      --highest;
    }
  }
  return WaitDistribution::erlangMixture(m.windows * phaseRate, std::move(weights), method);
}

// Crommelin's chain has some s + 10a levels, each reaching a + 10√a + 10 others (a = λD); its
// sparse solution takes about a second at two million entries (s = 1000 at ρ = 0.96).
bool crommelinChainFits(const QueueModel& m) {
  const double load = m.load();
  const double reach = load + 10.0 * std::sqrt(load) + 10.0;
  return (m.windows + 10.0 * load) * reach <= 2e6;
}

// The theory's mean wait and share of arrivals who wait, the wait of those who wait taken as
// exponential.
WaitDistribution exponentialWait(const QueueModel& m, const ModelTheory& means) {
  const double allBusy = means[TheoryQuantity::AllBusyProbability]->value;
  const double loss = means[TheoryQuantity::LossProbability]->value;
  const double meanWait = means[TheoryQuantity::MeanWait]->value;
  double waited = m.unbounded() ? std::clamp(allBusy, 0.0, 1.0) : waitingShare(allBusy, loss);
  if (!m.poissonArrivals()) {
    // Erlang arrivals do not see the time shares: the share that finds every window busy is
    // taken from the chain of a service fitted to this one's two moments, or of an exponential
    // one, where either is within the budget.
    for (const QueueModel& stand : {phaseTypeFit(m), erlangService(m, 1)}) {
      if (const std::optional<WaitDistribution> chain = fromChain(stand)) {
        waited = chain->waitedShare();
        break;
      }
    }
  }
  const TheoryMethod method{Kind::Approximation, "exponential-wait", 0};
  if (!(waited > 0.0) || !(meanWait > 0.0)) {
    return WaitDistribution::erlangMixture(1.0, {}, method);
  }
  return WaitDistribution::erlangMixture(waited / meanWait, {waited}, method);
}

}  // namespace

WaitTheory waitTheory(const RunParameters& parameters, const ModelTheory& means) {
  WaitTheory theory;
  if (means.noSteadyState) {
    theory.absence = means.noSteadyState;
    return theory;
  }
  const QueueModel m = queueModelOf(parameters);
  const bool exponential = m.service == ServiceModel::Exponential;
  if (m.poissonArrivals() && exponential) {
    theory.distribution = markovian(m, means[TheoryQuantity::AllBusyProbability]->value,
                                    means[TheoryQuantity::LossProbability]->value);
  }
  if (!theory.distribution && m.phaseTypeService()) {
    theory.distribution = fromChain(m);
  }
  if (!theory.distribution && m.poissonArrivals() && m.unbounded() &&
      m.service == ServiceModel::Constant && crommelinChainFits(m)) {
    if (std::optional<std::vector<double>> present = deterministicServiceLevels(m, -1)) {
      const auto states = static_cast<std::int64_t>(present->size());
      theory.distribution = WaitDistribution::constantService(m, std::move(*present),
                                                              {Kind::Exact, "Crommelin", states});
    }
  }
  if (!theory.distribution && m.poissonArrivals() && m.windows == 1 && !m.unbounded() &&
      singleWindowFiniteCapacityWork(m) <= kMaxEmbeddedChainWork) {
    if (std::optional<SingleWindowCapacityWait> wait =
            SingleWindowCapacityWait::of(m, kMaxGridWork)) {
      const std::int64_t states = wait->stateCount();
      theory.distribution = WaitDistribution::singleWindowCapacity(
          std::move(*wait), m.meanService, {Kind::Exact, "M/G/1/N", states});
    }
  }
  if (!theory.distribution && m.poissonArrivals() && m.windows == 1 && m.unbounded()) {
    theory.distribution =
        WaitDistribution::singleWindow(m, {Kind::Exact, "Pollaczek-Khinchine-inversion", 0});
  }
  if (!theory.distribution) {
    theory.distribution = exponentialWait(m, means);
  }
  return theory;
}
