#include "results/validated_error.h"

#include <array>
#include <utility>

std::optional<ValidatedError> validatedError(const std::string& method) {
  // taluvo_approximation_errors 6 100000 on the build that introduced the fitted chains.
  static const std::array<std::pair<const char*, ValidatedError>, 4> kRecords = {{
      {"phase-type-fit", {83, 75, 28}},
      {"Erlang-extrapolation", {48, 43, 19}},
      {"two-moment-MMsN", {49, 10, 48}},
      {"Allen-Cunneen", {32, 5, 268}},
  }};
  for (const auto& [name, record] : kRecords) {
    if (method == name) {
      return record;
    }
  }
  return std::nullopt;
}
