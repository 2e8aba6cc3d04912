/*
 * Builds the parameters of one run from converted settings, or returns the first problem found.
 * The orders, window count and capacity come first, then the service and arrival rates, the
 * density that needs both, and the end time. This order decides which problem is reported when
 * several exist. planCheckedRun puts the field checks in front of the same plan.
 */
#include "input/single_run_plan.h"

#include "input/entry_rules.h"
#include "input/text_conversion.h"

Expected<RunParameters> planSingleRun(const SettingsValues& v) {
  // The conversion problem must be returned before the rule runs, because the rule needs a number
  // to look at.
  const auto read = [](const Expected<int>& value, auto rule) -> Expected<int> {
    if (!value) {
      return value;
    }
    if (auto problem = rule(*value)) {
      return *problem;
    }
    return value;
  };
  const Expected<int> r = read(v.arrivalOrder, checkArrivalOrder);
  if (!r) {
    return r.problem();
  }
  const Expected<int> k = read(v.serviceOrder, checkServiceOrder);
  if (!k) {
    return k.problem();
  }
  const Expected<int> s = read(v.windowCount, checkWindowCount);
  if (!s) {
    return s.problem();
  }
  Capacity capacity = Capacity::unbounded();
  // The capacity is read only for a bounded line, so an unreadable entry does not matter when the
  // line is unbounded.
  if (!v.unbounded) {
    const Expected<int> n = read(v.capacity, checkCapacity);
    if (!n) {
      return n.problem();
    }
    capacity = Capacity::limitedTo(*n);
  }

  RunParameters p;
  // The model has to be settled here, since the bounds, the service rate and the service times
  // below all depend on it.
  p.serviceModel = serviceModelOf(v.service, *k);
  const bool uniform = p.serviceModel == ServiceModel::Uniform;
  // The uniform bounds become rates before μ is taken from them.
  double minRate = 0.0;
  double maxRate = 0.0;
  if (uniform) {
    if (!v.minService) {
      return v.minService.problem();
    }
    const Expected<double> fromMin = rateFromEntry(*v.minService, v.inputMode);
    if (!fromMin) {
      return fromMin.problem();
    }
    if (!v.maxService) {
      return v.maxService.problem();
    }
    const Expected<double> fromMax = rateFromEntry(*v.maxService, v.inputMode);
    if (!fromMax) {
      return fromMax.problem();
    }
    // Inverting mean times reverses their order: times 2 and 4 give the rates 0.5 and 0.25, and
    // swapping puts 0.25 into minRate.
    const bool swap = boundsSwap(v.inputMode);
    minRate = swap ? *fromMax : *fromMin;
    maxRate = swap ? *fromMin : *fromMax;
  }
  const Expected<ServiceRate> mu = serviceRateOf(v, p.serviceModel);
  if (!mu) {
    return mu.problem();
  }
  if (uniform) {
    if (auto problem = checkUniformRate(mu->rate)) {
      return *problem;
    }
  }
  const Expected<double> lambda = arrivalRateOf(v);
  if (!lambda) {
    return lambda.problem();
  }
  // The density needs both rates, so problems with μ or λ are reported ahead of it.
  const Expected<double> rho = trafficDensity(*lambda, mu->rate, *s);
  if (!rho) {
    return rho.problem();
  }
  if (auto problem = checkDensity(*rho, v.allowOverload)) {
    return *problem;
  }
  if (!v.endTime) {
    return v.endTime.problem();
  }
  if (auto problem = checkEndTime(*v.endTime)) {
    return *problem;
  }

  p.windowCount = *s;
  p.capacity = capacity;
  // A λ so small that its reciprocal overflows is stopped here, as is a λ of 0 if the density
  // check let it through.
  const Expected<double> interarrival = checkedDivide(1.0, *lambda);
  if (!interarrival) {
    return interarrival.problem();
  }
  p.meanInterarrivalTime = *interarrival;
  if (uniform) {
    p.meanServiceTime = mu->uniformMeanTime;
    // The smallest rate belongs to the longest service, so the bounds change places again: minRate
    // 0.25 gives the longest time 4.
    const Expected<double> longest = checkedDivide(1.0, minRate);
    if (!longest) {
      return longest.problem();
    }
    const Expected<double> shortest = checkedDivide(1.0, maxRate);
    if (!shortest) {
      return shortest.problem();
    }
    p.longestServiceTime = *longest;
    p.shortestServiceTime = *shortest;
  } else {
    const Expected<double> meanTime = checkedDivide(1.0, mu->rate);
    if (!meanTime) {
      return meanTime.problem();
    }
    p.meanServiceTime = *meanTime;
  }
  p.arrivalOrder = *r;
  p.serviceOrder = *k;
  p.endTime = *v.endTime;
  return p;
}

Expected<RunParameters> planCheckedRun(const SettingsValues& v) {
  // The braced list deduces a single function pointer type, so a check added here must have the
  // same signature as the others. The first problem ends the loop, which makes the list order the
  // order of reporting.
  for (const auto check :
       {checkArrivalOrderField, checkServiceOrderField, checkWindowCountField, checkRateFields}) {
    if (auto problem = check(v)) {
      return *problem;
    }
  }
  return planSingleRun(v);
}
