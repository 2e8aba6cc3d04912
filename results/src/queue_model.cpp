/*
 * Turns run parameters into the queue model used for theory, and derives how variable its service
 * time is. queueModelOf fills the model once; serviceScv and serviceSecondMoment then work from
 * its fields alone, so those of the chosen service kind must be set first.
 */
#include "results/queue_model.h"

double QueueModel::serviceScv() const {
  switch (service) {
    case ServiceModel::Exponential:
      return 1.0;
    case ServiceModel::Erlang:
      return 1.0 / servicePhases;
    case ServiceModel::Uniform: {
      // Var = (b − a)²/12 over the mean² taken directly: E[S²] − E[S]² cancels for a narrow range.
      const double width = longestService - shortestService;
      const double sum = longestService + shortestService;
      // Times from 1 to 3 give width 2 and sum 4, so 4 / 48 = 1/12: the variance 1/3 over the
      // squared mean 4.
      return width * width / (3.0 * sum * sum);
    }
    case ServiceModel::Constant:
      break;
  }
  return 0.0;
}

double QueueModel::serviceSecondMoment() const {
  return meanService * meanService * (1.0 + serviceScv());
}

QueueModel queueModelOf(const RunParameters& p) {
  QueueModel m;
  m.arrivalRate = 1.0 / p.meanInterarrivalTime;
  m.arrivalPhases = p.arrivalOrder;
  m.windows = p.windowCount;
  m.capacity = p.capacity;
  m.service = p.serviceModel;
  switch (p.serviceModel) {
    case ServiceModel::Exponential:
    case ServiceModel::Erlang:
      // A run draws Erlang of order 1 as an exponential time.
      m.servicePhases = p.serviceModel == ServiceModel::Exponential ? 1 : p.serviceOrder;
      // One phase makes both settings the same model, so code that branches on the service kind
      // sees a single form.
      if (m.servicePhases == 1) {
        m.service = ServiceModel::Exponential;
      }
      m.meanService = p.meanServiceTime;
      break;
    case ServiceModel::Uniform:
      m.servicePhases = 0;
      m.shortestService = p.shortestServiceTime;
      m.longestService = p.longestServiceTime;
      m.meanService = (p.shortestServiceTime + p.longestServiceTime) / 2.0;
      break;
    case ServiceModel::Constant:
      m.servicePhases = 0;
      m.meanService = p.meanServiceTime;
      break;
  }
  return m;
}
