#include "results/model_theory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "input/entry_rules.h"
#include "results/birth_death_theory.h"
#include "results/capacity_from_unbounded_line.h"
#include "results/deterministic_service_theory.h"
#include "results/erlang_arrivals_constant_service.h"
#include "results/erlang_chain.h"
#include "results/erlang_chain_solver.h"
#include "results/phase_type_fit.h"
#include "results/queue_model.h"
#include "results/single_window_theory.h"
#include "results/theoretical_values.h"
#include "results/theory_budget.h"

namespace {

using Kind = TheoryMethod::Kind;

struct Found {
  SteadyState state;
  TheoryMethod method;
};

TheoryMethod closed(const char* name) {
  return {Kind::Closed, name, 0};
}

TheoryMethod exact(const char* name, std::int64_t states) {
  return {Kind::Exact, name, states};
}

TheoryMethod approximation(const char* name) {
  return {Kind::Approximation, name, 0};
}

// The Erlang chain, exactly, if its size allows. A fitted service's unbounded line is not cut
// and solved whole: with Poisson arrivals the interpolation between M/D/s and M/M/s is as close
// at a thousandth of the work.
std::optional<Found> exactChain(const QueueModel& model, bool fitted = false) {
  const double rho = model.density();
  // A fitted service tries several chains for one answer; each may spend this on sweeps.
  const double sweepWork = fitted ? kMaxFittedSweepWork : kMaxSweepWork;
  if (model.unbounded()) {
    if (unboundedChainFits(model)) {
      const SteadyState state = solveUnboundedErlangChain(model);
      return Found{state, exact("matrix-geometric", state.stateCount)};
    }
    if (rho < 1.0 && !(fitted && model.poissonArrivals())) {
      if (const auto state = solveTruncatedUnboundedLine(model, kMaxSparseChainStates)) {
        return Found{*state, exact("truncated Markov chain", state->stateCount)};
      }
      if (const auto state = solveTruncatedLineBySweeps(model, sweepWork)) {
        return Found{*state, exact("truncated Markov chain", state->stateCount)};
      }
    }
    return std::nullopt;
  }
  if (levelReductionWork(model, model.limit()) <= kMaxChainWork) {
    const SteadyState state = solveFiniteErlangChain(model);
    return Found{state, exact("Markov chain", state.stateCount)};
  }
  if (ErlangChain::stateCountOf(model, model.limit()) <= kMaxSparseChainStates) {
    if (const auto state = solveWideFiniteErlangChain(model)) {
      return Found{*state, exact("Markov chain", state->stateCount)};
    }
  }
  // A capacity far above anything a stable line reaches changes nothing.
  if (rho < 1.0 && unboundedChainFits(model)) {
    if (const auto state = finiteCapacityFromUnboundedLine(model)) {
      return Found{*state, exact("matrix-geometric", state->stateCount)};
    }
  }
  if (const auto state = solveFiniteChainBySweeps(model, sweepWork)) {
    return Found{*state, exact("Markov chain", state->stateCount)};
  }
  return std::nullopt;
}

// Below this the line through two Erlang orders is read too far from them: off by up to 60 %
// against long runs (constant service, Erlang-5 arrivals, s = 4, ρ = 0.9, N = 10).
constexpr int kLeastExtrapolatedOrder = 8;

// The steady state Σ wᵢ·vᵢ of solutions vᵢ of the model's queue with other services, the weights
// summing to 1. A line or curve through values may pass a bound they all keep: the busy windows
// are taken from those let in, at most s, so that the figures still describe one queue.
SteadyState weighted(const QueueModel& model,
                     const std::vector<std::pair<double, const SteadyState*>>& terms) {
  const auto sum = [&](double SteadyState::*field) {
    double total = 0.0;
    for (const auto& [weight, state] : terms) {
      total += weight * state->*field;
    }
    return total;
  };
  const auto probability = [&](double SteadyState::*field) {
    return std::clamp(sum(field), 0.0, 1.0);
  };
  SteadyState state;
  state.emptyProbability = probability(&SteadyState::emptyProbability);
  state.lossProbability = probability(&SteadyState::lossProbability);
  double busy = model.load() * (1.0 - state.lossProbability);
  if (busy > model.windows) {
    busy = model.windows;
    state.lossProbability = 1.0 - model.windows / model.load();
  }
  state.allBusyProbability =
      std::min(probability(&SteadyState::allBusyProbability), busy / model.windows);
  state.meanQueueLength = std::max(0.0, sum(&SteadyState::meanQueueLength));
  state.meanInSystem = state.meanQueueLength + busy;
  for (const auto& term : terms) {
    state.stateCount += term.second->stateCount;
  }
  return state;
}

// The steady state a + t·(b − a) of two solutions.
SteadyState alongTheLine(const QueueModel& model, const SteadyState& a, const SteadyState& b,
                         double t) {
  return weighted(model, {{1.0 - t, &a}, {t, &b}});
}

// Erlang-2 arrivals where no order of 8 or more fits: the parabola in c² through the exact
// chains of Erlang orders 1, 2 and 4 (c² = 1, 1/2, 1/4), read at the service's own c². With
// these arrivals the figures bend little between those orders: on the validation grid the
// parabola came within 5 % of long runs in 10 of 12 models (at worst 12 %), where the formulas
// had been 10–34 % off. With more regular arrivals they bend sharply below c² = 1/4 (Erlang-5:
// 23–58 % off), and Poisson arrivals have closer answers of their own. These chains are the
// last before the formulas, so they take the whole sweep budget, not a fitted service's share.
std::optional<Found> lowOrderCurve(const QueueModel& model) {
  if (model.arrivalPhases != 2) {
    return std::nullopt;
  }
  std::vector<Found> solutions;
  for (const int order : {4, 2, 1}) {
    std::optional<Found> found = exactChain(erlangService(model, order));
    if (!found) {
      return std::nullopt;
    }
    solutions.push_back(std::move(*found));
  }
  const double nodes[] = {0.25, 0.5, 1.0};
  const double scv = model.serviceScv();
  std::vector<std::pair<double, const SteadyState*>> terms;
  for (std::size_t i = 0; i < 3; ++i) {
    double weight = 1.0;
    for (std::size_t j = 0; j < 3; ++j) {
      if (j != i) {
        weight *= (scv - nodes[j]) / (nodes[i] - nodes[j]);
      }
    }
    terms.emplace_back(weight, &solutions[i].state);
  }
  const SteadyState state = weighted(model, terms);
  return Found{state, {Kind::Approximation, "low-order-Erlang-curve", state.stateCount}};
}

// Below this share of the unbounded line's time at N or above, a capacity is taken to change
// little but the customers it turns away. On the validation grid the cut line came within 5 % of
// long runs up to a share of 0.1 (10 % off at E5/D/8/10, ρ = 0.9, where the line through two
// Erlang orders was 19 % off); at E2/D/8/10, a share of 0.31, that line came closer (3 % against
// 7 %).
constexpr double kMostCutShare = 0.2;

// Erlang arrivals, constant service and a capacity N: the unbounded line's levels below N (its
// exact chain watched every D), cut and renormalised as for Poisson arrivals
// (capacity_from_unbounded_line.h), where the line seldom reaches N. The Erlang chains of high
// order converge to constant service too slowly for a line through two of them: with Erlang-5
// arrivals at ρ = 0.9 the wait still falls by a sixth from order 8 to 16.
std::optional<Found> constantServiceCut(const QueueModel& model) {
  // Below s windows the cut would count busy windows that cannot be.
  if (model.poissonArrivals() || model.service != ServiceModel::Constant || model.unbounded() ||
      model.limit() < model.windows) {
    return std::nullopt;
  }
  QueueModel line = model;
  line.capacity = Capacity::unbounded();
  std::optional<LineLevels> levels = constantServiceLevels(line, kMaxConstantServiceChainWork);
  if (!levels) {
    return std::nullopt;
  }
  const auto n = static_cast<std::size_t>(model.limit());
  if (levels->present.size() <= n) {
    // The line never comes near N: the capacity changes nothing a double can hold.
    return Found{steadyStateOfLine(line, levels->present),
                 exact("Crommelin",
                       static_cast<std::int64_t>(levels->present.size()) * model.arrivalPhases)};
  }
  double above = 0.0;
  double seenAbove = 0.0;
  for (std::size_t j = n; j < levels->present.size(); ++j) {
    above += levels->present[j];
    seenAbove += levels->seenOnArrival[j];
  }
  if (above > kMostCutShare) {
    return std::nullopt;
  }
  const auto states = static_cast<std::int64_t>(levels->present.size()) * model.arrivalPhases;
  levels->present.resize(n);
  // Regular arrivals find the line long less often than it is long.
  const double seenFull = above > 0.0 ? seenAbove / above : 1.0;
  SteadyState state = capacityFromUnboundedLine(model, levels->present, seenFull);
  state.stateCount = states;
  return Found{state, {Kind::Approximation, "Crommelin-renormalised", states}};
}

// A uniform service wide enough for a fit of its two moments to have few phases (c² ≥ 1/8) is
// fitted to its shape first (phase_type_fit.h), with 64, 32 or 16 phases where their chains are
// within the budget: the two-moment fit's tail was up to 28 % off in the wait with Erlang-5
// arrivals at one window and ρ = 0.3, 32 phases 9 %, 64 phases 4 %.
constexpr int kMostShapeFitPhases = 8;

// Uniform or constant service on the chain of a fitted phase-type service: one that matches a
// uniform time's two moments where its chain is within the budget. Otherwise, and for a constant
// time, the values are taken as linear in the squared coefficient of variation c² through the
// two largest Erlang orders k/2 and k whose chains are: they converge as 1/k, so at c² = 0 this
// is 2·v(k) − v(k/2), an error of order 1/k².
std::optional<Found> fittedChain(const QueueModel& model) {
  const double scv = model.serviceScv();
  if (scv > 1.0 / kMostFittedPhases) {
    if (fittedPhases(scv) <= kMostShapeFitPhases) {
      for (const int phases : {64, 32, 16}) {
        const std::optional<QueueModel> shape = uniformShapeFit(model, phases);
        if (const std::optional<Found> fitted = shape ? exactChain(*shape, true) : std::nullopt) {
          return Found{fitted->state,
                       {Kind::Approximation, "uniform-shape-fit", fitted->state.stateCount}};
        }
      }
    }
    if (const std::optional<Found> fitted = exactChain(phaseTypeFit(model), true)) {
      return Found{fitted->state,
                   {Kind::Approximation, "phase-type-fit", fitted->state.stateCount}};
    }
  }
  if (auto found = constantServiceCut(model)) {
    return found;
  }
  for (int order = kMostFittedPhases; order >= kLeastExtrapolatedOrder; order /= 2) {
    const std::optional<Found> fine = exactChain(erlangService(model, order), true);
    if (!fine) {
      continue;
    }
    // A chain solved by sweeps may settle where the smaller one below it does not: then the
    // next pair down is tried.
    const std::optional<Found> coarse = exactChain(erlangService(model, order / 2), true);
    if (!coarse) {
      continue;
    }
    // v(c²) = v(1/k) + (k·c² − 1)·(v(2/k) − v(1/k)).
    const SteadyState state = alongTheLine(model, fine->state, coarse->state, order * scv - 1.0);
    return Found{state, {Kind::Approximation, "Erlang-extrapolation", state.stateCount}};
  }
  return lowOrderCurve(model);
}

// Poisson arrivals at an unbounded line: the wait taken as linear in the service's c² between
// the exact M/D/s (c² = 0) and M/M/s (c² = 1), and likewise P0 and all busy.
std::optional<Found> betweenConstantAndExponential(const QueueModel& model) {
  if (!model.poissonArrivals() || !model.unbounded() || model.windows > kMaxRootWindows) {
    return std::nullopt;
  }
  QueueModel constant = model;
  constant.service = ServiceModel::Constant;
  constant.servicePhases = 0;
  const SteadyState d = deterministicServiceRoots(constant);
  const SteadyState m = markovianClosedForm(erlangService(model, 1));
  SteadyState state = alongTheLine(model, d, m, std::clamp(model.serviceScv(), 0.0, 1.0));
  state.stateCount = d.stateCount;
  return Found{state, {Kind::Approximation, "MD-MM-interpolation", state.stateCount}};
}

// Poisson arrivals with a capacity: the number present in the unbounded M/G/s, below N, cut
// and renormalised (capacity_from_unbounded_line.h). M/G/s's levels are M/D/s's and M/M/s's
// mixed by the service's c², as for the wait of the unbounded line.
std::optional<Found> fromUnboundedLine(const QueueModel& model) {
  if (!model.poissonArrivals() || model.unbounded() || !(model.density() < 1.0) ||
      model.limit() > kMaxRootWindows) {
    return std::nullopt;
  }
  const int n = static_cast<int>(model.limit());
  std::optional<std::vector<double>> levels = deterministicServiceLevels(model, n);
  if (!levels) {
    return std::nullopt;
  }
  const double scv = std::clamp(model.serviceScv(), 0.0, 1.0);
  const std::vector<double> markovian = markovianLevels(model, n);
  for (std::size_t j = 0; j < levels->size(); ++j) {
    (*levels)[j] += scv * (markovian[j] - (*levels)[j]);
  }
  SteadyState state = capacityFromUnboundedLine(model, *levels);
  state.stateCount = static_cast<std::int64_t>(levels->size());
  return Found{state, {Kind::Approximation, "MGs-renormalised", state.stateCount}};
}

// Erlang arrivals at an unbounded line where no chain of the service fits: the wait of the same
// line under Poisson arrivals, scaled from c_s² + 1 to c_a² + c_s² with Krämer and
// Langenbach-Belz's damping for regular arrivals; the line empty and all busy as with
// exponential service (GI/M/s), which the tooltip says.
std::optional<Found> erlangArrivalsScaled(const QueueModel& model) {
  const double rho = model.density();
  if (model.poissonArrivals() || !model.unbounded() || !(rho < 1.0)) {
    return std::nullopt;
  }
  QueueModel poisson = model;
  poisson.arrivalPhases = 1;
  const std::optional<Found> anchor = betweenConstantAndExponential(poisson);
  const QueueModel exponentialService = erlangService(model, 1);
  if (!anchor || levelReductionWork(exponentialService, model.windows) > kMaxChainWork) {
    return std::nullopt;
  }
  const SteadyState shares = erlangArrivalsRootMethod(exponentialService);
  const double ca = model.arrivalScv();
  const double cs = model.serviceScv();
  const double damping =
      std::exp(-2.0 * (1.0 - rho) * (1.0 - ca) * (1.0 - ca) / (3.0 * rho * (ca + cs)));
  SteadyState state;
  state.emptyProbability = shares.emptyProbability;
  state.allBusyProbability = shares.allBusyProbability;
  state.meanQueueLength = anchor->state.meanQueueLength * (ca + cs) / (1.0 + cs) * damping;
  state.meanInSystem = state.meanQueueLength + model.load();
  state.stateCount = anchor->state.stateCount + shares.stateCount;
  return Found{state, {Kind::Approximation, "scaled-MGs", state.stateCount}};
}

Found approximate(const QueueModel& model) {
  if (const auto found = betweenConstantAndExponential(model)) {
    return *found;
  }
  if (const auto found = fromUnboundedLine(model)) {
    return *found;
  }
  if (const auto found = erlangArrivalsScaled(model)) {
    return *found;
  }
  if (model.unbounded()) {
    return {allenCunneen(model), approximation("Allen-Cunneen")};
  }
  return {twoMomentFiniteCapacity(model), approximation("two-moment-MMsN")};
}

Found solve(const QueueModel& model) {
  const bool poisson = model.poissonArrivals();
  const bool exponential = model.service == ServiceModel::Exponential;
  if (poisson && exponential) {
    return {markovianClosedForm(model), closed(model.unbounded() ? "M/M/s" : "M/M/s/N")};
  }
  if (poisson && !model.unbounded() && model.limit() <= model.windows) {
    return {erlangLossClosedForm(model), closed("Erlang loss")};
  }
  if (poisson && model.windows == 1 && model.unbounded()) {
    return {pollaczekKhinchine(model), closed("Pollaczek-Khinchine")};
  }
  if (exponential && model.unbounded() &&
      levelReductionWork(model, model.windows) <= kMaxChainWork) {
    const SteadyState state = erlangArrivalsRootMethod(model);
    return {state, closed("GI/M/s")};
  }
  if (model.phaseTypeService()) {
    if (auto found = exactChain(model)) {
      return *found;
    }
  } else if (poisson && model.windows == 1 && !model.unbounded()) {
    if (singleWindowFiniteCapacityWork(model) <= kMaxEmbeddedChainWork) {
      const SteadyState state = singleWindowFiniteCapacity(model);
      return {state, exact("M/G/1/N", state.stateCount)};
    }
  } else if (poisson && model.service == ServiceModel::Constant && model.unbounded() &&
             model.windows <= kMaxRootWindows) {
    const SteadyState state = deterministicServiceRoots(model);
    return {state, exact("M/D/s", state.stateCount)};
  } else if (model.service == ServiceModel::Constant && model.unbounded()) {
    if (const auto state = erlangArrivalsConstantService(model, kMaxConstantServiceChainWork)) {
      return {*state, exact("Crommelin", state->stateCount)};
    }
  }
  if (!model.phaseTypeService()) {
    if (auto found = fittedChain(model)) {
      return *found;
    }
  }
  return approximate(model);
}

// Settings no queue can have: they get no numbers rather than meaningless ones.
bool meaningful(const QueueModel& m) {
  const bool rates = std::isfinite(m.arrivalRate) && m.arrivalRate > 0.0 &&
                     std::isfinite(m.meanService) && m.meanService > 0.0;
  const bool uniform = m.service != ServiceModel::Uniform ||
                       (m.shortestService >= 0.0 && m.shortestService <= m.longestService);
  const bool erlang = m.service != ServiceModel::Erlang || validOrder(m.servicePhases);
  return rates && uniform && erlang && validOrder(m.arrivalPhases) && validWindowCount(m.windows);
}

void set(ModelTheory& t, TheoryQuantity q, double value, const TheoryMethod& method) {
  t.values[static_cast<std::size_t>(q)] = TheoryValue{value, method};
}

// Probabilities a hair outside [0, 1] and means a hair below 0 are round-off and are clamped;
// anything further out, or not a number, means the solution lost its digits.
bool keepWithinRoundOff(ModelTheory& t) {
  constexpr double kRoundOff = 1e-9;
  for (std::size_t i = 0; i < t.values.size(); ++i) {
    if (!t.values[i]) {
      continue;
    }
    double& v = t.values[i]->value;
    const auto q = static_cast<TheoryQuantity>(i);
    const bool probability = q == TheoryQuantity::EmptyProbability ||
                             q == TheoryQuantity::LossProbability ||
                             q == TheoryQuantity::AllBusyProbability;
    if (!std::isfinite(v) || v < -kRoundOff || (probability && v > 1.0 + kRoundOff)) {
      return false;
    }
    v = probability ? std::clamp(v, 0.0, 1.0) : std::max(v, 0.0);
  }
  return true;
}

// The six classic closed forms stand as the results table shows them.
void keepClassicValues(ModelTheory& t, const TheoreticalValues& classic) {
  const TheoryMethod method = (*t.values[0]).method;
  const std::pair<TheoryQuantity, const std::optional<double>*> pairs[] = {
      {TheoryQuantity::EmptyProbability, &classic.emptyProbability},
      {TheoryQuantity::LossProbability, &classic.lossProbability},
      {TheoryQuantity::AllBusyProbability, &classic.allBusyProbability},
      {TheoryQuantity::MeanInSystem, &classic.meanInSystem},
      {TheoryQuantity::MeanQueueLength, &classic.meanQueueLength},
      {TheoryQuantity::MeanSojourn, &classic.meanSojourn},
      {TheoryQuantity::MeanWait, &classic.meanWait},
  };
  for (const auto& [quantity, value] : pairs) {
    if (value->has_value()) {
      set(t, quantity, **value, method);
    }
  }
}

}  // namespace

namespace {

// The theory, asking `classicValues` for the table's closed forms where they are kept.
ModelTheory theoryOf(const RunParameters& parameters,
                     const std::function<TheoreticalValues()>& classicValues) {
  const QueueModel model = queueModelOf(parameters);
  ModelTheory t;
  t.density = model.density();
  if (!meaningful(model)) {
    t.noSteadyState = "settings that no queue can have";
    return t;
  }
  if (model.unbounded() && !(t.density < 1.0)) {
    char text[96];
    std::snprintf(text, sizeof text, "rho = %.10g >= 1 with an unbounded line", t.density);
    t.noSteadyState = text;
    return t;
  }
  const Found found = solve(model);
  const SteadyState& s = found.state;
  const double admitted = model.arrivalRate * (1.0 - s.lossProbability);
  const double wait = s.meanQueueLength / admitted;
  set(t, TheoryQuantity::EmptyProbability, s.emptyProbability, found.method);
  set(t, TheoryQuantity::LossProbability, s.lossProbability, found.method);
  set(t, TheoryQuantity::AllBusyProbability, s.allBusyProbability, found.method);
  set(t, TheoryQuantity::MeanInSystem, s.meanInSystem, found.method);
  set(t, TheoryQuantity::MeanQueueLength, s.meanQueueLength, found.method);
  set(t, TheoryQuantity::MeanSojourn, wait + model.meanService, found.method);
  set(t, TheoryQuantity::MeanWait, wait, found.method);
  if (found.method.kind == Kind::Approximation) {
    // What holds for any such queue stays exact beside the approximation: nobody is turned
    // away from an unbounded line, and one window is idle exactly 1 − ρ of the time.
    if (model.unbounded()) {
      set(t, TheoryQuantity::LossProbability, 0.0, closed("unbounded line"));
      if (model.windows == 1) {
        set(t, TheoryQuantity::EmptyProbability, 1.0 - t.density, closed("G/G/1"));
        set(t, TheoryQuantity::AllBusyProbability, t.density, closed("G/G/1"));
      }
    }
  } else if (found.method.kind == Kind::Closed && model.poissonArrivals()) {
    keepClassicValues(t, classicValues());
  }
  if (!keepWithinRoundOff(t)) {
    t = ModelTheory{};
    t.density = model.density();
    t.noSteadyState = kLostDigits;
  }
  return t;
}

}  // namespace

ModelTheory modelTheory(const RunParameters& parameters) {
  return theoryOf(parameters, [&parameters] { return computeTheory(parameters); });
}

ModelTheory modelTheory(const RunParameters& parameters, const TheoreticalValues& classic) {
  return theoryOf(parameters, [&classic] { return classic; });
}

const char* theoryKey(TheoryQuantity quantity) {
  static constexpr const char* kKeys[kTheoryQuantityCount] = {"P0", "loss", "allBusy", "L",
                                                              "Lq", "W",    "Wq"};
  return kKeys[static_cast<int>(quantity)];
}

std::string methodKey(const TheoryMethod& method) {
  switch (method.kind) {
    case Kind::Closed:
      return "closed";
    case Kind::Exact:
      return "exact";
    case Kind::Approximation:
      break;
  }
  return "approximation:" + method.name;
}
