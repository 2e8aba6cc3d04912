#pragma once
// The theory of the run the user made: the expected value of what a run of length T that starts
// with an empty system measures, beside the steady state of one that has run forever. At the
// lengths people run, the two differ by more than a run's intervals (M/M/1 at ρ = 0.9 and
// T = 1000: L 8.11 against 9), so a correct run needs this to be judged.
//
// Every statistic is the run's own: time shares and L, Lq over [0, T], each area left where the
// last change of its count left it, as the run leaves it; the loss share, Wq and W as the ratios
// of their expected totals (the waits of those who started service by T, the sojourns of those
// who left by T, over those admitted by T). Found from the model's Markov chain with phase-type
// service, exactly for the time averages and as the ratio of the expected totals for the three
// ratios; uniform and constant service get none.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/run_parameters.h"
#include "results/model_theory.h"
#include "results/queue_model.h"

/// The name of the method of the loss share, Wq and W: the ratio of the expected totals of a
/// run, for the expected ratio of its totals.
inline constexpr const char* kRatioOfExpectedTotals = "ratio-of-expected-totals";

/// How the values over [0, T] are found.
enum class TransientMethod {
  Automatic,        ///< the cheaper of the two below
  Uniformization,   ///< the chain followed step by step to T (short runs)
  DeviationMatrix,  ///< T·π plus the deviation of the start, once the chain has settled
};

struct RunLengthTheory {
  std::optional<std::string> absence;  ///< why there are no values
  double endTime = 0.0;
  double expectedArrivals = 0.0;  ///< admitted or turned away, by T
  std::array<std::optional<TheoryValue>, kTheoryQuantityCount> values;
  /// The expected number waiting in line at each of the times asked for, when there are values.
  std::vector<double> expectedLine;

  const std::optional<TheoryValue>& operator[](TheoryQuantity q) const {
    return values[static_cast<std::size_t>(q)];
  }
};

/// The expected values of a run of the parameters' model and end time, from empty, and its
/// expected waiting line at `lineTimes` (ascending, within [0, T]), found on the same walk.
RunLengthTheory runLengthTheory(const RunParameters& parameters,
                                TransientMethod method = TransientMethod::Automatic,
                                const std::vector<double>& lineTimes = {});
RunLengthTheory runLengthTheory(const QueueModel& model, double endTime,
                                TransientMethod method = TransientMethod::Automatic,
                                const std::vector<double>& lineTimes = {});

/// The command line's word for a method of these values: transient:exact.
std::string runLengthMethodKey(const TheoryMethod& method);
