#include "results/validated_error.h"

#include <array>
#include <utility>

std::optional<ValidatedError> validatedError(const std::string& method) {
  // taluvo_approximation_errors 6 100000 on the build that added Crommelin's chain for Erlang
  // arrivals and the uniform's shape fit.
  static const std::array<std::pair<const char*, ValidatedError>, 9> kRecords = {{
      {"phase-type-fit", {60, 60, 5}},
      {"uniform-shape-fit", {48, 48, 5}},
      {"Crommelin-renormalised", {29, 28, 10}},
      {"Erlang-extrapolation", {32, 31, 6}},
      {"low-order-Erlang-curve", {7, 6, 6}},
      {"MD-MM-interpolation", {8, 8, 0}},
      {"MGs-renormalised", {4, 2, 7}},
      {"scaled-MGs", {5, 1, 19}},
      {"two-moment-MMsN", {3, 0, 34}},
  }};
  for (const auto& [name, record] : kRecords) {
    if (method == name) {
      return record;
    }
  }
  return std::nullopt;
}
