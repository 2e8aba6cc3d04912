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
  double uniformMeanTime = 0.0;
  double minRate = 0.0;
  double maxRate = 0.0;
  if (p.serviceModel == ServiceModel::Uniform) {
    double min = 0.0;
    double max = 0.0;
    if (e.inputMode == InputMode::Rates) {
      minRate = min = textToReal(e.minService);
      maxRate = max = textToReal(e.maxService);
    } else {
      // The shorter time is the higher rate.
      maxRate = checkedDivide(1.0, min = textToReal(e.minService));
      minRate = checkedDivide(1.0, max = textToReal(e.maxService));
    }
    uniformMeanTime = uniformMeanServiceTime(min, max, e.inputMode);
    mu = checkedDivide(1.0, uniformMeanTime);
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
  if (p.serviceModel == ServiceModel::Uniform) {
    p.meanServiceTime = uniformMeanTime;
    p.longestServiceTime = checkedDivide(1.0, minRate);
    p.shortestServiceTime = checkedDivide(1.0, maxRate);
  } else {
    p.meanServiceTime = checkedDivide(1.0, mu);
  }
  p.arrivalOrder = r;
  p.serviceOrder = k;
  p.endTime = endTime;
  return p;
}
