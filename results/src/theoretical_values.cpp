#include "results/theoretical_values.h"

#include "input/entry_rules.h"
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

void setSeveralWindows(TheoreticalValues& t, int windows) {
  const MarkovianWaiting waiting = markovianWaiting(t.load, windows);
  t.emptyProbability = waiting.empty;
  t.allBusyProbability = waiting.allBusy;
  t.meanQueueLength = waiting.meanQueueLength;
  t.meanInSystem = *t.meanQueueLength + t.load;
  t.meanSojourn = *t.meanInSystem / t.lambda;
  t.meanWait = *t.meanQueueLength / t.lambda;
}

// M/M/s/N with one window or several.
void setFiniteCapacity(TheoreticalValues& t, int windows, int capacity) {
  const BirthDeathSummary sums = markovianFiniteCapacity(t.load, windows, capacity);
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

void setExponentialService(TheoreticalValues& t, int windows, Capacity capacity) {
  if (!capacity.isUnbounded()) {
    setFiniteCapacity(t, windows, capacity.limit());
  } else if (windows == 1) {
    setSingleWindow(t);
  } else {
    setSeveralWindows(t, windows);
  }
}

}  // namespace

TheoreticalValues computeTheory(const RunParameters& parameters) {
  const int windows = parameters.windowCount;
  const Capacity capacity = parameters.capacity;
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
  if (parameters.arrivalOrder != 1 || !validWindowCount(windows) || !(t.rho < 1.0) ||
      !(t.load < windows)) {
    return t;
  }
  const bool singleUnboundedWindow = windows == 1 && capacity.isUnbounded();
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
