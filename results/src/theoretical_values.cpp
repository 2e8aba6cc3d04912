#include "results/theoretical_values.h"

#include "results/birth_death_theory.h"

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

// Weights u_n of the states n = 0…top in proportion to aⁿ/n!, scaled so that the largest is 1.
struct HeadSums {
  double belowTop = 0.0;  // Σ u_n over n = 0…top − 1
  double empty = 0.0;     // u_0
  double top = 0.0;       // u_top
};

void addHeadState(HeadSums& sums, std::int64_t n, std::int64_t top, double u) {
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

// M/M/s/N with one window or several: the weights sum in closed form, in time independent of N
// and without the cancellation that the textbook M/M/1/N formula suffers near a = 1.
void setFiniteCapacity(TheoreticalValues& t, int windows, int capacity) {
  GeometricTailShape shape;
  shape.load = t.load;
  shape.windows = windows;
  shape.capacity = capacity;
  // a − s is exact near a = s, where a rounded quotient a/s would be amplified N-fold.
  shape.logTailRatio = std::log1p((t.load - windows) / windows);
  const BirthDeathSummary sums = summarizeGeometricTail(shape);
  t.emptyProbability = sums.empty;
  t.lossProbability = sums.top;
  t.meanInSystem = sums.mean;
  t.meanQueueLength = sums.meanWaiting;
  setTimesOfAdmitted(t, 1.0 - sums.top);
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
  if (!unbounded) {
    setFiniteCapacity(t, windows, capacity);
  } else if (windows == 1) {
    setSingleWindow(t);
  } else {
    setSeveralWindows(t, windows);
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
