#include "results/validated_error.h"

#include <array>
#include <utility>

std::optional<ValidatedError> validatedError(const std::string& method) {
  // taluvo_approximation_errors 6 100000 on the build that added the whole-chain solvers.
  static const std::array<std::pair<const char*, ValidatedError>, 6> kRecords = {{
      {"phase-type-fit", {98, 90, 28}},
      {"Erlang-extrapolation", {59, 50, 31}},
      {"MD-MM-interpolation", {8, 8, 0}},
      {"MGs-renormalised", {11, 8, 7}},
      {"scaled-MGs", {19, 3, 66}},
      {"two-moment-MMsN", {17, 3, 48}},
  }};
  for (const auto& [name, record] : kRecords) {
    if (method == name) {
      return record;
    }
  }
  return std::nullopt;
}
