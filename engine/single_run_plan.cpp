/*
 * Brings the entered texts to one run's parameters or to the first refusal met. The counts are
 * checked first; then the service and arrival entries become rates, whichever way they were
 * entered, so one load formula serves both input modes. The end time is tested last, and only then
 * are the parameters filled, with the rates turned back into mean times.
 */
#include "engine/single_run_plan.h"

#include "engine/text_conversion.h"

ServiceModel ResolveServiceModel(ServiceChoice choice, int k) {
  switch (choice) {
    case ServiceChoice::Erlang:
      return k == 1 ? ServiceModel::Exponential : ServiceModel::Erlang;
    case ServiceChoice::Uniform:
      return ServiceModel::Uniform;
    case ServiceChoice::Constant:
      break;
  }
  return ServiceModel::Constant;
}

namespace {

// An entered rate, or the rate that belongs to an entered mean time.
double Rate(const std::string& text, InputMode mode) {
  const double x = TextToReal(text);
  return mode == InputMode::Rates ? x : CheckedDivide(1.0, x);
}

}  // namespace

std::variant<SimParameters, Refusal> PlanSingleRun(const SingleRunEntries& e) {
  const int r = TextToInt(e.r);
  if (r < 1) {
    return Refusal{"r≧1にしてください", {EntryField::Edit9}};
  }
  // Checked for every service choice, even Uniform and Constant, which ResolveServiceModel picks
  // without looking at k.
  const int k = TextToInt(e.k);
  if (k < 1) {
    return Refusal{"k≧1にしてください", {EntryField::Edit10}};
  }
  const int s = TextToInt(e.s);
  if (s < 1) {
    return Refusal{"1≦sにしてください", {EntryField::Edit1}};
  }
  // Stays -1 for an unbounded system; the N text is then never converted.
  int n = -1;
  if (!e.unbounded) {
    n = TextToInt(e.N);
    if (n < 1) {
      return Refusal{"1≦Nにしてください", {}};
    }
  }

  SimParameters p;
  p.serviceModel = ResolveServiceModel(e.service, k);
  double mu = 0.0;
  double minRate = 0.0;
  double maxRate = 0.0;
  if (p.serviceModel == ServiceModel::Uniform) {
    if (e.inputMode == InputMode::Rates) {
      minRate = TextToReal(e.min);
      maxRate = TextToReal(e.max);
    } else {
      // The shorter time is the higher rate.
      maxRate = CheckedDivide(1.0, TextToReal(e.min));
      minRate = CheckedDivide(1.0, TextToReal(e.max));
    }
    // Averages the rates, not the times: 0.15 and 0.35 give 0.25, so a mean service time of 4
    // between bounds of about 2.86 and 6.67.
    mu = (minRate + maxRate) * 0.5;
    if (!(mu >= 0)) {
      return Refusal{"Min<Max にしてください", {EntryField::Edit4, EntryField::Edit7}};
    }
  } else {
    mu = Rate(e.mu, e.inputMode);
  }
  const double lambda = Rate(e.lambda, e.inputMode);

  // Load per window: the start-up entries give 0.80 / 0.25 / 4 = 0.8.
  const double rho = CheckedDivide(CheckedDivide(lambda, mu), s);
  if (rho > 1 && !e.allowOverload) {
    return Refusal{"ρ<1にしてください", {}};
  }
  const double endTime = TextToReal(e.T);
  if (endTime < 1) {
    return Refusal{"1≦tにしてください", {}};
  }

  p.windowCount = s;
  p.capacity = n;
  p.meanInterarrivalTime = CheckedDivide(1.0, lambda);
  p.meanServiceTime = CheckedDivide(1.0, mu);
  if (p.serviceModel == ServiceModel::Uniform) {
    p.longestServiceTime = CheckedDivide(1.0, minRate);
    p.shortestServiceTime = CheckedDivide(1.0, maxRate);
  } else {
    // Only Uniform has entered bounds; the other models get 1.0 for both.
    p.longestServiceTime = 1.0;
    p.shortestServiceTime = 1.0;
  }
  p.arrivalOrder = r;
  p.serviceOrder = k;
  p.endTime = endTime;
  return p;
}
