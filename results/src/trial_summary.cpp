/*
 * Keeps a running statistic for each measured quantity of a series of trials and sets its estimate
 * beside the theoretical value. The constructor lays out the rows of tracked_ in a fixed order,
 * and addTrial fills them by position, walking the same list without looking at keys. The two must
 * therefore agree on order and conditions. quantities() then copies the rows out, and the verdicts
 * are worked out on request from such a copy.
 */
#include "results/trial_summary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "results/model_theory.h"
#include "results/queue_model.h"
#include "results/run_length_theory.h"
#include "results/wait_distribution.h"

namespace {

// Gives an empty text when there is no theory or no distance can be formed, "inside" up to one
// half-width, "inf" for an infinite distance, and otherwise the distance in half-widths.
std::string verdictOf(const IntervalEstimate& estimate, const std::optional<double>& theory) {
  if (!theory) {
    return {};
  }
  const std::optional<double> distance = estimate.halfWidthsFrom(*theory);
  if (!distance) {
    return {};
  }
  // A theory that differs from the mean by round-off alone (an exact 0 computed as 1e-41, say)
  // agrees with it, even where the trials all measured the same and the interval is a point.
  const double gap = std::abs(*theory - estimate.mean);
  // The absolute bound serves values near 0, where a relative one would shrink to nothing.
  const bool roundOff =
      gap <= 1e-12 || gap <= 1e-9 * std::max(std::abs(*theory), std::abs(estimate.mean));
  if (*distance <= 1.0 || roundOff) {
    return "inside";
  }
  if (std::isinf(*distance)) {
    return "inf";
  }
  // Two decimals, or as many more as it takes to tell the distance from 1 (which is inside).
  for (int decimals = 2;; ++decimals) {
    // The largest double has 309 digits before the point, so with at most 17 decimals the text
    // fits and the conversion's error code need not be read.
    std::array<char, 400> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), *distance,
                                   std::chars_format::fixed, decimals)
                         .ptr;
    std::string shown(text.data(), end);
    // Position 2 is just past "1.", so 1.004 gives "1.00", is tried again and returns as "1.004".
    // For "12.00" position 2 holds the point, which ends the search at once.
    if (shown.find_first_not_of('0', 2) != std::string::npos || shown[0] != '1' || decimals >= 17) {
      return shown;
    }
  }
}

}  // namespace

std::string QuantitySummary::verdict() const {
  return verdictOf(estimate, theory);
}

std::string QuantitySummary::verdictT() const {
  return verdictOf(estimate, theoryT);
}

TrialSummary::TrialSummary(const RunParameters& parameters)
    : TrialSummary(parameters, modelTheory(parameters), true) {}

TrialSummary::TrialSummary(const RunParameters& parameters, const TheoreticalValues& classic,
                           bool wholeRuns)
    : TrialSummary(parameters, modelTheory(parameters, classic), wholeRuns) {}

// Without wholeRuns the run-length theory is not computed and the rows about the spread of waits
// are left out.
TrialSummary::TrialSummary(const RunParameters& parameters, const ModelTheory& theory,
                           bool wholeRuns)
    : finiteCapacity_(!parameters.capacity.isUnbounded()) {
  const RunLengthTheory fromEmpty = wholeRuns ? runLengthTheory(parameters) : RunLengthTheory{};
  const auto add = [this, &theory, &fromEmpty](std::string key,
                                               std::optional<TheoryQuantity> quantity) {
    // A row added with no quantity, such as a maximum or a single window's share, is measured but
    // never gets a theory.
    Tracked t{std::move(key), {}, std::nullopt, {}, std::nullopt};
    if (quantity && theory[*quantity]) {
      t.theory = theory[*quantity]->value;
      t.method = methodKey(theory[*quantity]->method);
    }
    if (quantity && fromEmpty[*quantity]) {
      t.theoryT = fromEmpty[*quantity]->value;
    }
    tracked_.push_back(std::move(t));
  };
  using Q = TheoryQuantity;
  add("P0", Q::EmptyProbability);
  if (finiteCapacity_) {
    add("loss", Q::LossProbability);
  }
  add("allBusy", Q::AllBusyProbability);
  // addTrial adds one value per entry of windowBusyPercent, so a trial must bring exactly
  // windowCount of them, or each later value lands in the wrong row.
  for (int w = 1; w <= parameters.windowCount; ++w) {
    add("busy" + std::to_string(w), std::nullopt);
  }
  add("Lq", Q::MeanQueueLength);
  add("maxLq", std::nullopt);
  add("L", Q::MeanInSystem);
  add("maxL", std::nullopt);
  add("Wq", Q::MeanWait);
  add("maxWq", std::nullopt);
  add("W", Q::MeanSojourn);
  add("maxW", std::nullopt);
  // The spread of the waits is counted over whole runs only.
  waits_ = wholeRuns;
  if (!waits_) {
    return;
  }
  // Kept as a member because addTrial may have to evaluate it again at another service-level
  // target.
  waitTheory_ = waitTheory(parameters, theory).distribution;
  const std::optional<WaitDistribution>& waits = waitTheory_;
  const auto addWait = [this, &waits](std::string key, const auto& valueOf) {
    Tracked t{std::move(key), {}, std::nullopt, {}, std::nullopt};
    if (waits) {
      t.theory = valueOf(*waits);
      t.method = methodKey(waits->method());
    }
    tracked_.push_back(std::move(t));
  };
  addWait("P_wait", [](const WaitDistribution& d) { return d.waitedShare(); });
  for (std::size_t i = 0; i < kWaitPercentiles.size(); ++i) {
    addWait(kWaitPercentileKeys[i],
            [i](const WaitDistribution& d) { return d.quantile(kWaitPercentiles[i]); });
  }
  // Set before the SL row is added, whose theory reads it. A trial may replace it later.
  serviceLevelTarget_ = queueModelOf(parameters).meanService;
  // SL has to stay the last row: addTrial reaches it through tracked_.back().
  addWait("SL", [this](const WaitDistribution& d) { return d.atMost(serviceLevelTarget_); });
}

void TrialSummary::addTrial(const MeasuredResults& m) {
  ++trialCount_;
  auto next = tracked_.begin();
  const auto add = [&next](double value) { (next++)->trials.add(value); };
  // Trials report percentages while the theory is in shares, hence the division by 100.
  add(m.emptyPercent / 100);
  if (finiteCapacity_) {
    add(m.lossPercent / 100);
  }
  add(m.allBusyPercent / 100);
  for (const double busy : m.windowBusyPercent) {
    add(busy / 100);
  }
  add(m.meanQueueLength);
  add(m.maxQueueLength);
  add(m.meanInSystem);
  add(m.maxInSystem);
  add(m.meanWait);
  add(m.maxWait);
  add(m.meanSojourn);
  add(m.maxSojourn);
  // A trial without waits leaves these rows untouched, so they can hold fewer samples than
  // trialCount_.
  if (waits_ && m.waits) {
    add(m.waits->waitedShare);
    for (const double percentile : m.waits->percentiles) {
      add(percentile);
    }
    add(m.waits->serviceLevel);
    // The theory must answer for the target the trials were measured against, so a different one
    // moves both; the latest trial's target stands.
    if (waitTheory_ && m.waits->serviceLevelTarget != serviceLevelTarget_) {
      serviceLevelTarget_ = m.waits->serviceLevelTarget;
      tracked_.back().theory = waitTheory_->atMost(serviceLevelTarget_);
    }
  }
}

std::vector<QuantitySummary> TrialSummary::quantities() const {
  std::vector<QuantitySummary> result;
  result.reserve(tracked_.size());
  for (const Tracked& t : tracked_) {
    result.push_back({t.key, t.trials.estimate(), t.theory, t.method, t.theoryT});
  }
  return result;
}
