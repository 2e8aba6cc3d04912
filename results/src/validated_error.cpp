#include "results/validated_error.h"

#include <array>
#include <utility>

std::optional<ValidatedError> validatedError(const std::string& method) {
  // taluvo_approximation_errors 6 100000 on the build that introduced the fitted chains.
  static const std::array<std::pair<const char*, ValidatedError>, 5> kRecords = {{
      {"phase-type-fit", {83, 75, 28}},
      {"Erlang-extrapolation", {48, 43, 19}},
      {"MD-MM-interpolation", {8, 8, 4}},
      {"two-moment-MMsN", {49, 10, 48}},
      {"Allen-Cunneen", {24, 1, 268}},
  }};
  for (const auto& [name, record] : kRecords) {
    if (method == name) {
      return record;
    }
  }
  return std::nullopt;
}
