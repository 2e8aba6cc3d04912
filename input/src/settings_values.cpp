/*
 * Converts the text entries into values and derives from them the service model, the rates and the
 * traffic density. A failed conversion is kept inside its value and surfaces only when a later
 * step reads it, so a bad entry that the chosen model ignores does no harm. Entries may be rates
 * or mean times; rateFromEntry brings both to rates, and the later steps pass on the first problem
 * they meet.
 */
#include "input/settings_values.h"

#include "input/text_conversion.h"

SettingsValues convertEntries(const SettingsEntries& e) {
  // The values are matched to the fields by position, so this order must follow the declaration of
  // SettingsValues.
  return {textToInt(e.arrivalOrder),
          textToInt(e.serviceOrder),
          textToInt(e.windowCount),
          e.unbounded,
          textToInt(e.capacity),
          e.inputMode,
          e.service,
          textToReal(e.arrivalRate),
          textToReal(e.serviceRate),
          textToReal(e.minService),
          textToReal(e.maxService),
          e.allowOverload,
          textToReal(e.endTime),
          e.seedFromClock,
          textToSeed(e.seed)};
}

ServiceModel serviceModelOf(ServiceChoice choice, int serviceOrder) {
  switch (choice) {
    case ServiceChoice::Erlang:
      return serviceOrder == 1 ? ServiceModel::Exponential : ServiceModel::Erlang;
    case ServiceChoice::Uniform:
      return ServiceModel::Uniform;
    case ServiceChoice::Constant:
      break;
  }
  return ServiceModel::Constant;
}

Expected<double> rateFromEntry(double entered, InputMode mode) {
  if (mode == InputMode::Rates) {
    return entered;
  }
  // A mean time of 0.25 becomes the rate 4; a mean time of 0 comes back as a problem.
  return checkedDivide(1.0, entered);
}

Expected<double> uniformMeanServiceTime(double min, double max, InputMode mode) {
  if (mode == InputMode::MeanTimes) {
    return (min + max) * 0.5;
  }
  const Expected<double> minTime = checkedDivide(1.0, min);
  if (!minTime) {
    return minTime.problem();
  }
  const Expected<double> maxTime = checkedDivide(1.0, max);
  if (!maxTime) {
    return maxTime.problem();
  }
  // The times are averaged, not the rates: rates 2 and 4 mean times 0.5 and 0.25, whose mean is
  // 0.375, whereas the mean rate 3 would give 1/3.
  return (*minTime + *maxTime) * 0.5;
}

Expected<ServiceRate> serviceRateOf(const SettingsValues& v, ServiceModel model) {
  if (model != ServiceModel::Uniform) {
    if (!v.serviceRate) {
      return v.serviceRate.problem();
    }
    const Expected<double> mu = rateFromEntry(*v.serviceRate, v.inputMode);
    if (!mu) {
      return mu.problem();
    }
    // The second member is the uniform mean time, which stays 0 for the other models.
    return ServiceRate{*mu, 0.0};
  }
  if (!v.minService) {
    return v.minService.problem();
  }
  if (!v.maxService) {
    return v.maxService.problem();
  }
  const Expected<double> meanTime =
      uniformMeanServiceTime(*v.minService, *v.maxService, v.inputMode);
  if (!meanTime) {
    return meanTime.problem();
  }
  const Expected<double> mu = checkedDivide(1.0, *meanTime);
  if (!mu) {
    return mu.problem();
  }
  // The mean time travels with its reciprocal so that planSingleRun can use it without inverting
  // the rate again.
  return ServiceRate{*mu, *meanTime};
}

Expected<double> arrivalRateOf(const SettingsValues& v) {
  if (!v.arrivalRate) {
    return v.arrivalRate;
  }
  return rateFromEntry(*v.arrivalRate, v.inputMode);
}

Expected<double> trafficDensity(double arrivalRate, double serviceRate, int windowCount) {
  const Expected<double> perWindow = checkedDivide(arrivalRate, serviceRate);
  if (!perWindow) {
    return perWindow.problem();
  }
  // The load is shared among the windows: λ = 6, μ = 2 and three windows give 6 / 2 / 3 = 1.
  return checkedDivide(*perWindow, static_cast<double>(windowCount));
}
