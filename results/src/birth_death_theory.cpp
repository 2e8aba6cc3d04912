#include "results/birth_death_theory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double asDouble(std::int64_t n) {
  return static_cast<double>(n);
}

// ln(a^(n − m)·m!/n!), the log weight of state n relative to state m.
double logPoissonRatio(double a, std::int64_t n, std::int64_t m) {
  return asDouble(n - m) * std::log(a) -
         (std::lgamma(asDouble(n) + 1.0) - std::lgamma(asDouble(m) + 1.0));
}

// ln |e^x − 1| without overflow.
double logAbsExpm1(double x) {
  return x > 50.0 ? x + std::log1p(-std::exp(-x)) : std::log(std::abs(std::expm1(x)));
}

// ln Σ_{j=0}^{M} e^{x·j}, for M without end when x < 0.
double logGeometricSum(double x, std::int64_t last, bool endless) {
  if (endless) {
    return -std::log(-std::expm1(x));
  }
  const double count = asDouble(last) + 1.0;
  if (x == 0.0) {
    return std::log(count);
  }
  if (x < 0.0) {
    return std::log(-std::expm1(count * x)) - std::log(-std::expm1(x));
  }
  // The largest term first, so that a growing tail cannot overflow.
  return asDouble(last) * x + std::log(-std::expm1(-count * x)) - std::log(-std::expm1(-x));
}

// Mean of j under weights e^{−y·j}, j = 0…M, y ≥ 0.
double meanOfFallingGeometric(double y, std::int64_t last, bool endless) {
  if (endless) {
    return 1.0 / std::expm1(y);
  }
  const double m = asDouble(last);
  const double z = (m + 1.0) * y;
  if (z < 1e-2) {
    // 1/expm1(y) − (M + 1)/expm1(z) cancels here: its series z/(e^z − 1) = Σ B_n zⁿ/n! instead.
    const double m1 = m + 1.0;
    return m / 2.0 - y * (m1 * m1 - 1.0) / 12.0 + std::pow(y, 3) * (std::pow(m1, 4) - 1.0) / 720.0 -
           std::pow(y, 5) * (std::pow(m1, 6) - 1.0) / 30240.0;
  }
  return 1.0 / std::expm1(y) - (m + 1.0) / std::expm1(z);
}

double meanOfGeometric(double x, std::int64_t last, bool endless) {
  if (x <= 0.0) {
    return meanOfFallingGeometric(-x, last, endless);
  }
  // A growing tail read from its far end.
  return asDouble(last) - meanOfFallingGeometric(x, last, false);
}

double logSumExp(double x, double y) {
  const double top = std::max(x, y);
  if (top == -std::numeric_limits<double>::infinity()) {
    return top;
  }
  return top + std::log(std::exp(x - top) + std::exp(y - top));
}

SteadyState fromSummary(const BirthDeathSummary& b) {
  SteadyState state;
  state.emptyProbability = b.empty;
  state.lossProbability = b.top;
  state.allBusyProbability = b.allBusy;
  state.meanInSystem = b.mean;
  state.meanQueueLength = b.meanWaiting;
  return state;
}

// Little's law for the admitted customers: the approximations take L from the wait rather than
// from their distribution, so that W − Wq is the mean service time.
void setInSystemFromWait(SteadyState& state, const QueueModel& model) {
  const double admitted = model.arrivalRate * (1.0 - state.lossProbability);
  state.meanInSystem = state.meanQueueLength + admitted * model.meanService;
}

}  // namespace

PoissonHead sumPoissonHead(double a, std::int64_t last) {
  PoissonHead sums;
  const auto mode = static_cast<std::int64_t>(std::clamp(std::floor(a), 0.0, asDouble(last)));
  double u = 1.0;
  std::int64_t n = mode;
  for (; n > 0 && u > 0.0; --n) {
    sums.total += u;
    sums.population += asDouble(n) * u;
    u *= asDouble(n) / a;
  }
  if (n == 0) {
    sums.total += u;
    sums.empty = u;
  }
  u = 1.0;
  for (n = mode + 1; n <= last && u > 0.0; ++n) {
    u *= a / asDouble(n);
    sums.total += u;
    sums.population += asDouble(n) * u;
  }
  sums.last = u;
  // The walk's own product is the more precise where it got there; lgamma of a large argument
  // keeps only about 1e-16 of its size.
  sums.logLast = u > 0.0 ? std::log(u) : logPoissonRatio(a, last, mode);
  return sums;
}

MarkovianWaiting markovianWaiting(double a, int windows) {
  const double s = windows;
  const PoissonHead head = sumPoissonHead(a, windows - 1);
  const double allBusyWeight = head.last * (a / s) * s / (s - a);
  const double total = head.total + allBusyWeight;
  MarkovianWaiting w;
  w.empty = head.empty / total;
  w.allBusy = allBusyWeight / total;
  // Lq taken directly rather than as L − a, which cancels when almost nobody waits.
  w.meanQueueLength = w.allBusy * a / (s - a);
  return w;
}

BirthDeathSummary summarizeGeometricTail(const GeometricTailShape& shape) {
  const double a = shape.load;
  const std::int64_t s = shape.windows;
  const bool endless = shape.capacity.isUnbounded();
  BirthDeathSummary result;
  if (!endless && shape.capacity.limit() <= s) {
    // Erlang's loss system: states 0…N only.
    const std::int64_t n = shape.capacity.limit();
    const PoissonHead head = sumPoissonHead(a, n);
    result.empty = head.empty / head.total;
    result.top = std::exp(head.logLast) / head.total;
    result.allBusy = n == s ? result.top : 0.0;
    result.mean = head.population / head.total;
    return result;
  }
  // States 0…s − 1, then the tail s, s + 1, … of weight u_s·f·σ^j.
  const PoissonHead head = sumPoissonHead(a, s - 1);
  const std::int64_t last = endless ? 0 : shape.capacity.limit() - s;
  const double x = shape.logTailRatio;
  const double logTailStart = head.logLast + std::log(a / asDouble(s)) + shape.logTailFactor;
  const double logTailSum = logGeometricSum(x, last, endless);
  const double logTail = logTailStart + logTailSum;
  const double logHead = std::log(head.total);
  const double logTotal = logSumExp(logHead, logTail);
  const double tailMean = meanOfGeometric(x, last, endless);
  // Shares taken from differences of logarithms near 1 would keep only 1e-16 of the logarithms'
  // size, which a capacity of 10⁹ makes 10⁻⁷: the tail's share as a logistic, and the top's
  // share within the tail from the geometric sum itself.
  result.allBusy = 1.0 / (1.0 + std::exp(logHead - logTail));
  result.empty = std::exp(std::log(head.empty) - logTotal);
  if (!endless) {
    const double logTopInTail =
        x > 0.0 ? std::log(-std::expm1(-x)) - std::log(-std::expm1(-(asDouble(last) + 1.0) * x))
                : asDouble(last) * x - logTailSum;
    result.top = result.allBusy * std::exp(logTopInTail);
  }
  result.meanWaiting = result.allBusy * tailMean;
  result.mean =
      std::exp(std::log(head.population) - logTotal) + result.allBusy * (asDouble(s) + tailMean);
  return result;
}

BirthDeathSummary markovianFiniteCapacity(double load, int windows, int capacity) {
  GeometricTailShape shape;
  shape.load = load;
  shape.windows = windows;
  shape.capacity = Capacity::limitedTo(capacity);
  // a − s is exact near a = s, where a rounded quotient a/s would be amplified N-fold.
  shape.logTailRatio = std::log1p((load - windows) / windows);
  return summarizeGeometricTail(shape);
}

SteadyState markovianClosedForm(const QueueModel& model) {
  if (model.unbounded()) {
    const MarkovianWaiting waiting = markovianWaiting(model.load(), model.windows);
    SteadyState state;
    state.emptyProbability = waiting.empty;
    state.allBusyProbability = waiting.allBusy;
    state.meanQueueLength = waiting.meanQueueLength;
    state.meanInSystem = waiting.meanQueueLength + model.load();
    return state;
  }
  return fromSummary(markovianFiniteCapacity(model.load(), model.windows, model.capacity.limit()));
}

SteadyState erlangLossClosedForm(const QueueModel& model) {
  GeometricTailShape shape;
  shape.load = model.load();
  shape.windows = model.windows;
  shape.capacity = model.capacity;
  return fromSummary(summarizeGeometricTail(shape));
}

SteadyState allenCunneen(const QueueModel& model) {
  SteadyState state = markovianClosedForm(model);
  state.meanQueueLength *= (model.arrivalScv() + model.serviceScv()) / 2.0;
  setInSystemFromWait(state, model);
  return state;
}

SteadyState twoMomentFiniteCapacity(const QueueModel& model) {
  const double g = (model.arrivalScv() + model.serviceScv()) / 2.0;
  const double logRho = std::log(model.density());
  GeometricTailShape shape;
  shape.load = model.load();
  shape.windows = model.windows;
  shape.capacity = model.capacity;
  // g > 0: Erlang arrivals always vary.
  shape.logTailRatio = logRho / g;
  // f = (1 − σ)/(1 − ρ), whose limit at ρ = 1 is 1/g.
  shape.logTailFactor = std::abs(logRho) < 1e-12
                            ? -std::log(g)
                            : logAbsExpm1(shape.logTailRatio) - logAbsExpm1(logRho);
  SteadyState state = fromSummary(summarizeGeometricTail(shape));
  // The chance of a full line in time is not what an arrival meets unless arrivals are Poisson,
  // and the approximated shape over- or understates it; the loss is taken from the carried load
  // instead, so that exactly as many get in as the busy windows serve.
  const double busy = state.meanInSystem - state.meanQueueLength;
  state.lossProbability = std::clamp(1.0 - busy / model.load(), 0.0, 1.0);
  setInSystemFromWait(state, model);
  return state;
}
