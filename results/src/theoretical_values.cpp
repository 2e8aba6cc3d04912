#include "results/theoretical_values.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// An exact 1 would zero the denominators 1 − a and 1 − A·a of the closed forms.
constexpr double kReplacedOne = 1.0000001;

double avoidExactOne(double x) {
  return x == 1.0 ? kReplacedOne : x;
}

double asDouble(std::int64_t n) {
  return static_cast<double>(n);
}

void setSingleWindow(TheoreticalValues& t) {
  const double a = t.load;
  t.emptyProbability = 1.0 - a;
  t.allBusyProbability = t.rho;
  t.meanInSystem = a / (1.0 - a);
  t.meanQueueLength = *t.meanInSystem * a;
  t.meanSojourn = 1.0 / (t.mu - t.lambda);
  t.meanWait = *t.meanSojourn * a;
}

// Waiting and sojourn times count only the admitted customers, who arrive at λ(1 − P_N).
void setTimesOfAdmitted(TheoreticalValues& t, double notFullProbability) {
  const double admittedRate = t.lambda * notFullProbability;
  t.meanSojourn = *t.meanInSystem / admittedRate;
  t.meanWait = *t.meanQueueLength / admittedRate;
}

void setSingleWindowFiniteCapacity(TheoreticalValues& t, int capacity) {
  const double a = t.load;
  const double n = capacity;
  const double power = std::pow(a, n);
  const double empty = (1.0 - a) / (1.0 - power * a);
  const double inSystem =
      a * (1.0 - (n + 1.0) * power + n * power * a) / ((1.0 - power * a) * (1.0 - a));
  t.emptyProbability = empty;
  t.meanInSystem = inSystem;
  t.meanQueueLength = inSystem - (1.0 - empty);
  t.lossProbability = empty * power;
  setTimesOfAdmitted(t, 1.0 - *t.lossProbability);
}

// Weights u_n of the states n = 0…top in proportion to aⁿ/n!, scaled so that the largest is 1.
struct HeadSums {
  double total = 0.0;       // Σ u_n over n = 0…top
  double belowTop = 0.0;    // Σ u_n over n = 0…top − 1
  double population = 0.0;  // Σ n·u_n
  double empty = 0.0;       // u_0
  double top = 0.0;         // u_top
};

void addHeadState(HeadSums& sums, std::int64_t n, std::int64_t top, double u) {
  sums.total += u;
  sums.population += asDouble(n) * u;
  if (n < top) {
    sums.belowTop += u;
  }
}

// aⁿ/n! and the factorials behind it leave the range of doubles long before the probabilities do.
// Walking outward from the most likely state by the ratios a/n keeps every weight at most 1; a
// weight that underflows is negligible beside the 1 of that state, and so are all beyond it.
HeadSums sumPoissonHead(double a, std::int64_t top) {
  const auto mode = static_cast<std::int64_t>(std::clamp(std::floor(a), 0.0, asDouble(top)));
  HeadSums sums;
  double u = 1.0;
  for (std::int64_t n = mode; n > 0 && u > 0.0; --n) {
    addHeadState(sums, n, top, u);
    u *= asDouble(n) / a;
  }
  addHeadState(sums, 0, top, u);
  sums.empty = u;
  u = 1.0;
  for (std::int64_t n = mode + 1; n <= top && u > 0.0; ++n) {
    u *= a / asDouble(n);
    addHeadState(sums, n, top, u);
  }
  sums.top = u;
  return sums;
}

void setSeveralWindows(TheoreticalValues& t, int windows) {
  const double a = t.load;
  const double s = windows;
  const HeadSums head = sumPoissonHead(a, windows);
  // Beyond s the weights fall geometrically by a/s, so the states s, s + 1, … sum in closed form.
  const double allBusyWeight = head.top * s / (s - a);
  const double total = head.belowTop + allBusyWeight;
  t.emptyProbability = head.empty / total;
  t.allBusyProbability = allBusyWeight / total;
  // Lq taken directly rather than as L − a, which cancels when almost nobody waits.
  t.meanQueueLength = *t.allBusyProbability * a / (s - a);
  t.meanInSystem = *t.meanQueueLength + a;
  t.meanSojourn = *t.meanInSystem / t.lambda;
  t.meanWait = *t.meanQueueLength / t.lambda;
}

// Sums over the states of a finite system, each weight relative to the most likely state.
struct FiniteSums {
  double total = 0.0;
  double belowFull = 0.0;   // the states in which an arrival is admitted
  double population = 0.0;  // Σ n·u_n
  double waiting = 0.0;     // Σ (n − s)·u_n over n > s
  double empty = 0.0;
  double full = 0.0;
};

// Adds the states s + 1 … capacity, whose weights fall by a/s per customer, to sums that already
// hold the states 0…s (the last of weight lastHead).
void addQueueStates(FiniteSums& sums, double a, std::int64_t windows, std::int64_t capacity,
                    double lastHead) {
  const double ratio = a / asDouble(windows);
  double u = lastHead;
  std::int64_t n = windows;
  while (n + 1 < capacity) {
    ++n;
    u *= ratio;
    const FiniteSums before = sums;
    sums.total += u;
    sums.population += asDouble(n) * u;
    sums.waiting += asDouble(n - windows) * u;
    const bool unchanged = sums.total == before.total && sums.population == before.population &&
                           sums.waiting == before.waiting;
    // Once the weighted terms shrink too, every later term is smaller still and could change no
    // sum either; skipping them keeps a capacity of millions as cheap as one of a few dozen.
    const bool shrinking = asDouble(n + 1 - windows) * ratio < asDouble(n - windows);
    if (unchanged && shrinking) {
      break;
    }
  }
  u *= std::pow(ratio, asDouble(capacity - n));
  sums.belowFull = sums.total;
  sums.total += u;
  sums.population += asDouble(capacity) * u;
  sums.waiting += asDouble(capacity - windows) * u;
  sums.full = u;
}

// The M/M/s/N sums for any s and N ≥ 1. With N ≤ s nobody waits and this is Erlang's loss system.
FiniteSums sumFiniteSystem(double a, std::int64_t windows, std::int64_t capacity) {
  const HeadSums head = sumPoissonHead(a, std::min(windows, capacity));
  FiniteSums sums;
  sums.total = head.total;
  sums.belowFull = head.belowTop;
  sums.population = head.population;
  sums.empty = head.empty;
  sums.full = head.top;
  if (capacity > windows) {
    addQueueStates(sums, a, windows, capacity, head.top);
  }
  return sums;
}

void setSeveralWindowsFiniteCapacity(TheoreticalValues& t, int windows, int capacity) {
  const FiniteSums sums = sumFiniteSystem(t.load, windows, capacity);
  t.emptyProbability = sums.empty / sums.total;
  t.lossProbability = sums.full / sums.total;
  t.meanInSystem = sums.population / sums.total;
  t.meanQueueLength = sums.waiting / sums.total;
  // Summed apart from the full state so that 1 − P_N keeps its digits when P_N is close to 1.
  setTimesOfAdmitted(t, sums.belowFull / sums.total);
}

void setErlangService(TheoreticalValues& t, int order) {
  const double k = order;
  const double lambda = t.lambda;
  const double mu = t.mu;
  t.meanQueueLength = (k + 1.0) * lambda * lambda / (k * 2.0 * mu * (mu - lambda));
  t.meanInSystem = *t.meanQueueLength + t.load;
  t.meanWait = *t.meanQueueLength / lambda;
  t.meanSojourn = 1.0 / mu + *t.meanWait;
}

void setConstantService(TheoreticalValues& t) {
  const double a = t.load;
  t.meanInSystem = a * (2.0 - a) / ((1.0 - a) * 2.0);
  t.meanQueueLength = *t.meanInSystem * a / (2.0 - a);
  t.meanSojourn = *t.meanInSystem / (a * t.mu);
  t.meanWait = *t.meanSojourn * a / (2.0 - a);
}

void setExponentialService(TheoreticalValues& t, int windows, int capacity) {
  // A run treats a capacity of 0 like −1: no limit.
  const bool unbounded = capacity <= 0;
  if (windows == 1) {
    if (unbounded) {
      setSingleWindow(t);
    } else {
      setSingleWindowFiniteCapacity(t, capacity);
    }
  } else if (unbounded) {
    setSeveralWindows(t, windows);
  } else {
    setSeveralWindowsFiniteCapacity(t, windows, capacity);
  }
}

}  // namespace

TheoreticalValues computeTheory(const RunParameters& parameters) {
  const int windows = parameters.windowCount;
  const int capacity = parameters.capacity;
  TheoreticalValues t;
  t.lambda = 1.0 / parameters.meanInterarrivalTime;
  t.mu = 1.0 / parameters.meanServiceTime;
  t.rho = avoidExactOne(t.lambda / (windows * t.mu));
  t.load = avoidExactOne(t.lambda / t.mu);
  // Fewer than one window is refused before a run is built; it gets no theory rather than a
  // meaningless one.
  // ρ < 1 means a < s, but λ and μ come back from mean times and the two quotients can round
  // apart (λ = 0.909, μ = 0.303, s = 3 gives ρ just below 1 and a exactly 3): the closed forms
  // divide by s − a, so both must hold.
  if (parameters.arrivalOrder != 1 || windows < 1 || !(t.rho < 1.0) || !(t.load < windows)) {
    return t;
  }
  const bool singleUnboundedWindow = windows == 1 && capacity <= 0;
  switch (parameters.serviceModel) {
    case ServiceModel::Exponential:
      setExponentialService(t, windows, capacity);
      break;
    case ServiceModel::Erlang:
      if (parameters.serviceOrder >= 2 && singleUnboundedWindow) {
        setErlangService(t, parameters.serviceOrder);
      }
      break;
    case ServiceModel::Constant:
      if (singleUnboundedWindow) {
        setConstantService(t);
      }
      break;
    case ServiceModel::Uniform:
      break;
  }
  return t;
}
