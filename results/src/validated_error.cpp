#include "results/validated_error.h"

#include <array>
#include <utility>

std::optional<ValidatedError> validatedError(const std::string& method) {
  // taluvo_approximation_errors 6 100000 on the build that added the level sweeps.
  static const std::array<std::pair<const char*, ValidatedError>, 7> kRecords = {{
      {"phase-type-fit", {108, 100, 28}},
      {"Erlang-extrapolation", {67, 57, 31}},
      {"low-order-Erlang-curve", {12, 10, 12}},
      {"MD-MM-interpolation", {8, 8, 0}},
      {"MGs-renormalised", {4, 2, 7}},
      {"scaled-MGs", {8, 1, 66}},
      {"two-moment-MMsN", {5, 0, 34}},
  }};
  for (const auto& [name, record] : kRecords) {
    if (method == name) {
      return record;
    }
  }
  return std::nullopt;
}
