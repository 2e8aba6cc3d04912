#include "input/single_run_plan.h"

#include "input/entry_rules.h"
#include "input/text_conversion.h"

std::variant<RunParameters, Refusal> planSingleRun(const SettingsEntries& e) {
  const int r = textToInt(e.arrivalOrder);
  if (r < 1) {
    return Refusal{"r≧1にしてください", {EntryField::ArrivalOrder}};
  }
  const int k = textToInt(e.serviceOrder);
  if (k < 1) {
    return Refusal{"k≧1にしてください", {EntryField::ServiceOrder}};
  }
  const int s = textToInt(e.windowCount);
  if (s < 1) {
    return Refusal{"1≦sにしてください", {EntryField::WindowCount}};
  }
  int n = -1;
  if (!e.unbounded) {
    n = textToInt(e.capacity);
    if (n < 1) {
      return Refusal{"1≦Nにしてください", {}};
    }
  }

  RunParameters p;
  p.serviceModel = serviceModelOf(e.service, k);
  double mu = 0.0;
  double minRate = 0.0;
  double maxRate = 0.0;
  if (p.serviceModel == ServiceModel::Uniform) {
    if (e.inputMode == InputMode::Rates) {
      minRate = textToReal(e.minService);
      maxRate = textToReal(e.maxService);
    } else {
      // The shorter time is the higher rate.
      maxRate = checkedDivide(1.0, textToReal(e.minService));
      minRate = checkedDivide(1.0, textToReal(e.maxService));
    }
    mu = uniformMeanRate(minRate, maxRate);
    if (!(mu >= 0)) {
      return Refusal{"Min<Max にしてください", {EntryField::MinService, EntryField::MaxService}};
    }
  } else {
    mu = rateFromEntry(textToReal(e.serviceRate), e.inputMode);
  }
  const double lambda = rateFromEntry(textToReal(e.arrivalRate), e.inputMode);

  if (trafficDensity(lambda, mu, s) > 1 && !e.allowOverload) {
    return Refusal{"ρ<1にしてください", {}};
  }
  const double endTime = textToReal(e.endTime);
  if (endTime < 1) {
    return Refusal{"1≦tにしてください", {}};
  }

  p.windowCount = s;
  p.capacity = n;
  p.meanInterarrivalTime = checkedDivide(1.0, lambda);
  p.meanServiceTime = checkedDivide(1.0, mu);
  if (p.serviceModel == ServiceModel::Uniform) {
    p.longestServiceTime = checkedDivide(1.0, minRate);
    p.shortestServiceTime = checkedDivide(1.0, maxRate);
  }
  p.arrivalOrder = r;
  p.serviceOrder = k;
  p.endTime = endTime;
  return p;
}
