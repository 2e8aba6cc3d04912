#include "engine/q_base.h"

#include <cmath>

#include "engine/draw_script.h"
#include "engine/uniform_source.h"

Q_base::Q_base(const SimParameters& parameters, RunDisplay& display)
    : Q_base(parameters, display, nullptr) {}

Q_base::Q_base(const SimParameters& parameters, RunDisplay& display, DrawScript& script)
    : Q_base(parameters, display, &script) {}

Q_base::Q_base(const SimParameters& p, RunDisplay& display, DrawScript* script)
    : windowCount(p.windowCount),
      serviceModel(p.serviceModel),
      longestServiceTime(p.longestServiceTime),
      shortestServiceTime(p.shortestServiceTime),
      capacity(p.capacity),
      freeWindows(p.windowCount),
      windowCustomer(static_cast<std::size_t>(p.windowCount), 0),
      windowBusyTime(static_cast<std::size_t>(p.windowCount), 0.0),
      windowBusyTimeAtEnd(static_cast<std::size_t>(p.windowCount), 0.0),
      windowDeparture(static_cast<std::size_t>(p.windowCount), 0.0),
      windowServiceStart(static_cast<std::size_t>(p.windowCount), 0.0),
      meanInterarrivalTime(p.meanInterarrivalTime),
      meanServiceTime(p.meanServiceTime),
      horizon(p.endTime),
      endTime(p.endTime),
      arrivalOrder(p.arrivalOrder),
      serviceOrder(p.serviceOrder),
      display_(display),
      script_(script) {
  nextArrival = InterarrivalTime() + now;
}

SimParameters Q_base::Parameters() const {
  return SimParameters{serviceModel,         windowCount,     capacity,     longestServiceTime,
                       shortestServiceTime,  meanInterarrivalTime, meanServiceTime, arrivalOrder,
                       serviceOrder,         endTime};
}

namespace {

// Product of `order` uniforms, rounded to double after each step.
double UniformProduct(int order) {
  double p = 1.0;
  for (int i = 0; i < order; ++i) {
    p = UniformSource::Uniform01() * p;
  }
  return p;
}

}  // namespace

double Q_base::InterarrivalTime() {
  if (script_ != nullptr) [[unlikely]] {
    return script_->NextInterarrival();
  }
  const double p = UniformProduct(arrivalOrder);
  return -(meanInterarrivalTime / arrivalOrder) * std::log(p);
}

double Q_base::ServiceTime() {
  if (script_ != nullptr) [[unlikely]] {
    return script_->NextService();
  }
  switch (serviceModel) {
    case ServiceModel::Exponential:
      return -meanServiceTime * std::log(UniformSource::Uniform01());
    case ServiceModel::Erlang:
      return -(meanServiceTime / serviceOrder) * std::log(UniformProduct(serviceOrder));
    case ServiceModel::Uniform: {
      const double u = UniformSource::Uniform01();
      return longestServiceTime + u * (shortestServiceTime - longestServiceTime);
    }
    case ServiceModel::Constant:
      break;
  }
  return meanServiceTime;
}
