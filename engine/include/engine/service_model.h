#pragma once
// How the service time of a run is drawn.

/// The service-time distribution of a run. Erlang of order 1 is always run as Exponential.
enum class ServiceModel : int { Exponential = 0, Erlang = 1, Uniform = 2, Constant = 3 };

/// The model's word in the command line's texts and the summary file: exponential, erlang,
/// uniform or constant.
constexpr const char* serviceModelName(ServiceModel model) {
  switch (model) {
    case ServiceModel::Exponential:
      return "exponential";
    case ServiceModel::Erlang:
      return "erlang";
    case ServiceModel::Uniform:
      return "uniform";
    case ServiceModel::Constant:
      break;
  }
  return "constant";
}
