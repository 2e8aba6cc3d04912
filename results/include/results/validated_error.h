#pragma once
// What long runs said of each approximate method: over the grid of
// validation/approximation_errors.cpp (uniform narrow and wide, constant; s 1…16; ρ 0.3…0.9;
// N unbounded, 10, 20; r 1, 2, 5; six runs of 10⁵ customers each), among the models whose
// mean wait is not negligible (above 1 % of the mean service time).

#include <optional>
#include <string>

struct ValidatedError {
  int models = 0;             ///< models of the grid the method answered
  int withinFive = 0;         ///< of them, Wq within 5 % of the runs (or inside their interval)
  double worstPercent = 0.0;  ///< the largest Wq error
};

/// The record of an approximation by its method name; none for a method never measured.
std::optional<ValidatedError> validatedError(const std::string& method);
