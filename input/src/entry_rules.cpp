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

double uniformMeanRate(double minRate, double maxRate) {
  return (minRate + maxRate) * 0.5;
}

double trafficDensity(double arrivalRate, double serviceRate, int windowCount) {
  return checkedDivide(checkedDivide(arrivalRate, serviceRate), static_cast<double>(windowCount));
}
