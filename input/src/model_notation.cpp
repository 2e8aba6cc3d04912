/*
 * Turns a queue's arrival order, service model and capacity into Japanese words and into the
 * letters of queueing notation. Each function yields one piece from its arguments alone and leaves
 * the joining to its caller.
 */
#include "input/model_notation.h"

std::string arrivalWords(int arrivalOrder) {
  // An Erlang distribution of order 1 is the exponential one, hence the separate wording.
  return arrivalOrder == 1 ? "指数到着、" : "アーラン到着、";
}

std::string serviceWords(ServiceModel model) {
  switch (model) {
    case ServiceModel::Exponential:
      return "指数サービス";
    case ServiceModel::Erlang:
      return "アーランサービス";
    case ServiceModel::Uniform:
      return "一様サービス";
    case ServiceModel::Constant:
      // Leaves the switch for the return below it, so every path ends in a value.
      break;
  }
  return "一定サービス";
}

std::string arrivalLetters(int arrivalOrder, bool numbered) {
  if (arrivalOrder == 1) {
    return "M";
  }
  // Order 3 gives "E3" when numbered, otherwise the general "Er".
  return numbered ? "E" + std::to_string(arrivalOrder) : "Er";
}

std::string serviceLetters(ServiceModel model, int serviceOrder, bool numbered) {
  switch (model) {
    case ServiceModel::Exponential:
      return "M";
    case ServiceModel::Erlang:
      return numbered ? "E" + std::to_string(serviceOrder) : "Ek";
    case ServiceModel::Uniform:
      return "GI";
    case ServiceModel::Constant:
      break;
  }
  return "D";
}

std::string capacityWords(bool unbounded) {
  return unbounded ? "行列無限大" : "有限行列";
}

std::string capacityLetters(bool unbounded) {
  return unbounded ? "(∞)" : "(N)";
}
