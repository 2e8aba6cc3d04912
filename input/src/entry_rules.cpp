#include "input/entry_rules.h"

#include "input/text_conversion.h"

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

double rateFromEntry(double entered, InputMode mode) {
  return mode == InputMode::Rates ? entered : checkedDivide(1.0, entered);
}

double uniformMeanServiceTime(double min, double max, InputMode mode) {
  if (mode == InputMode::MeanTimes) {
    return (min + max) * 0.5;
  }
  return (checkedDivide(1.0, min) + checkedDivide(1.0, max)) * 0.5;
}

double trafficDensity(double arrivalRate, double serviceRate, int windowCount) {
  return checkedDivide(checkedDivide(arrivalRate, serviceRate), static_cast<double>(windowCount));
}
