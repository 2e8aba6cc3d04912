/*
 * Condenses a wait histogram into the share of positive waits, a quantile per listed percentile
 * and the share within the target.
 */
#include "results/wait_measures.h"

WaitMeasures measureWaits(const WaitHistogram& waits, double serviceLevelTarget) {
  WaitMeasures m;
  m.waitedShare = waits.positiveShare();
  for (std::size_t i = 0; i < kWaitPercentiles.size(); ++i) {
    m.percentiles[i] = waits.quantile(kWaitPercentiles[i]);
  }
  m.serviceLevelTarget = serviceLevelTarget;
  m.serviceLevel = waits.shareAtMost(serviceLevelTarget);
  return m;
}
