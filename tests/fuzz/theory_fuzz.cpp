// Theory of random models: probabilities are probabilities, means are finite and ordered
// (L ≥ Lq, W ≥ Wq), the wait's distribution rises from 1 − P_wait to 1 with ordered percentiles,
// and a model without a steady state says so.

#include "fuzz_input.h"
#include "results/model_theory.h"
#include "results/theoretical_values.h"
#include "results/wait_distribution.h"

namespace {

// A missing value passes, since not every model has every probability; 1e-12 leaves room for
// rounding.
void checkProbability(const std::optional<double>& p) {
  FUZZ_CHECK(!p || (*p >= -1e-12 && *p <= 1 + 1e-12));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  RunParameters p;
  p.serviceModel = static_cast<ServiceModel>(in.whole(0, 3));
  p.arrivalOrder = in.whole(1, 6);
  p.serviceOrder = in.whole(1, 6);
  p.windowCount = in.whole(0, 3) == 0 ? in.whole(1, 400) : in.whole(1, 12);
  // About a third of the models are unbounded. A quarter of the others may hold up to 100000
  // customers, the rest up to 60, which can be fewer than there are windows.
  p.capacity = in.whole(0, 2) == 0   ? Capacity::unbounded()
               : in.whole(0, 3) == 0 ? Capacity::limitedTo(in.whole(1, 100000))
                                     : Capacity::limitedTo(in.whole(1, 60));
  p.meanInterarrivalTime = 1.0 / in.spread(0.01, 100.0);
  p.meanServiceTime = 1.0 / in.spread(0.01, 100.0);
  p.shortestServiceTime = in.spread(0.01, 5.0);
  p.longestServiceTime = p.shortestServiceTime + in.spread(0.001, 5.0);

  // Filled in before any theory is computed, so that a failed check can print the model. 17
  // significant digits bring each double back exactly, and N is -1 for unbounded capacity.
  char context[256];
  std::snprintf(context, sizeof context,
                "service %d, r %d, k %d, s %d, N %d, 1/lambda %.17g, 1/mu %.17g, Min %.17g, "
                "Max %.17g",
                static_cast<int>(p.serviceModel), p.arrivalOrder, p.serviceOrder, p.windowCount,
                p.capacity.isUnbounded() ? -1 : p.capacity.limit(), p.meanInterarrivalTime,
                p.meanServiceTime, p.shortestServiceTime, p.longestServiceTime);
  fuzzContext() = context;

  const TheoreticalValues classic = computeTheory(p);
  for (const auto& probability :
       {classic.emptyProbability, classic.allBusyProbability, classic.lossProbability}) {
    checkProbability(probability);
  }
  // The queue length is read on the strength of this test alone, so computeTheory has to set both
  // means together.
  if (classic.meanInSystem) {
    FUZZ_CHECK(std::isfinite(*classic.meanInSystem));
    FUZZ_CHECK(*classic.meanInSystem + 1e-9 >= *classic.meanQueueLength);
    FUZZ_CHECK(*classic.meanQueueLength >= -1e-9);
  }

  const ModelTheory theory = modelTheory(p);
  // Without a steady state there are no means or waits to check, and waitTheory below must not be
  // held to giving a distribution.
  if (theory.noSteadyState) {
    return 0;
  }
  for (const TheoryQuantity q : {TheoryQuantity::EmptyProbability, TheoryQuantity::LossProbability,
                                 TheoryQuantity::AllBusyProbability}) {
    if (theory[q]) {
      checkProbability(theory[q]->value);
    }
  }
  const auto& l = theory[TheoryQuantity::MeanInSystem];
  const auto& lq = theory[TheoryQuantity::MeanQueueLength];
  const auto& w = theory[TheoryQuantity::MeanSojourn];
  const auto& wq = theory[TheoryQuantity::MeanWait];
  if (l && lq) {
    // The slack grows with the value: a mean of 999 in the system allows 0.001, since rounding
    // errors grow with large results.
    FUZZ_CHECK(std::isfinite(l->value) && l->value + 1e-6 * (1 + l->value) >= lq->value);
    FUZZ_CHECK(lq->value >= -1e-9 * (1 + l->value));
  }
  if (w && wq) {
    FUZZ_CHECK(std::isfinite(w->value) && w->value + 1e-6 * (1 + w->value) >= wq->value);
  }

  const WaitTheory waits = waitTheory(p, theory);
  FUZZ_CHECK(waits.distribution.has_value());
  // A reference into `waits`, which must stay alive as long as `d` is used.
  const WaitDistribution& d = *waits.distribution;
  checkProbability(d.waitedShare());
  double previous = 0.0;
  for (const double share : {0.5, 0.9, 0.95, 0.99}) {
    const double t = d.quantile(share);
    FUZZ_CHECK(std::isfinite(t) && t >= previous);
    previous = t;
  }
  double below = d.atMost(0.0);
  // Whoever does not wait has a wait of exactly 0, so the distribution starts at 1 less the waited
  // share: 0.3 waiting means 0.7 at time 0.
  FUZZ_CHECK(std::abs(below - (1.0 - d.waitedShare())) <= 1e-9);
  // `previous` now holds the 99% percentile; if that is 8, the times tried are 2, 4, 8 and 16.
  // They must be in rising order because each share is compared with the one before. A percentile
  // of 0 makes all four times 0, and equal shares pass.
  for (const double t : {previous / 4, previous / 2, previous, 2 * previous}) {
    const double atMost = d.atMost(t);
    checkProbability(atMost);
    FUZZ_CHECK(atMost + 1e-7 >= below);
    below = atMost;
  }
  return 0;
}
