#pragma once
// Theory for every model a run can have, beside the classic closed forms of the results table:
// P0, the loss probability, the chance that all windows are busy, L, Lq, W and Wq, each with the
// method that produced it. The choice, in order: a closed form where one exists, the exact
// numerical solution of the model's Markov chain where its size allows, otherwise a named
// approximation. An unbounded line with ρ ≥ 1 has no steady state and gets no numbers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/run_parameters.h"
#include "results/theoretical_values.h"

/// The seven quantities, in the order they are shown.
enum class TheoryQuantity : int {
  EmptyProbability,    ///< P0, share of time with nobody present
  LossProbability,     ///< share of arrivals turned away (0 for an unbounded line)
  AllBusyProbability,  ///< share of time every window is busy
  MeanInSystem,        ///< L
  MeanQueueLength,     ///< Lq
  MeanSojourn,         ///< W, per admitted customer
  MeanWait,            ///< Wq, per admitted customer; W − Wq is the mean service time
};
inline constexpr int kTheoryQuantityCount = 7;

/// How a value was found.
struct TheoryMethod {
  enum class Kind { Closed, Exact, Approximation };
  Kind kind = Kind::Closed;
  std::string name;             ///< the formula, solution or approximation, e.g. "Allen-Cunneen"
  std::int64_t stateCount = 0;  ///< an exact solution's unknowns

  bool operator==(const TheoryMethod&) const = default;
};

struct TheoryValue {
  double value = 0.0;
  TheoryMethod method;
};

/// The reason a model gets no numbers when every method lost its digits (rates 10²⁰ apart).
inline constexpr const char* kLostDigits =
    "no solution holds its digits: the rates are too far apart";

struct ModelTheory {
  /// Set when the model has no steady state (an unbounded line with ρ ≥ 1, or settings no
  /// queue can have); the values are then absent.
  std::optional<std::string> noSteadyState;
  double density = 0.0;  ///< ρ = λ·E[S]/s, with the true mean service time
  std::array<std::optional<TheoryValue>, kTheoryQuantityCount> values;

  const std::optional<TheoryValue>& operator[](TheoryQuantity q) const {
    return values[static_cast<std::size_t>(q)];
  }
};

/// The theory of a run's model. Never takes much longer than a few tenths of a second: a model
/// too large to solve exactly in that time gets an approximation.
ModelTheory modelTheory(const RunParameters& parameters);
/// The same, where the classic closed forms of the results table (computeTheory) are already in
/// hand: they are kept rather than computed again.
ModelTheory modelTheory(const RunParameters& parameters, const TheoreticalValues& classic);

/// The command line's key of a quantity: P0, loss, allBusy, L, Lq, W, Wq.
const char* theoryKey(TheoryQuantity quantity);
/// The command line's word for a method: closed, exact or approximation:<name>.
std::string methodKey(const TheoryMethod& method);
