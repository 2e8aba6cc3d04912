/*
 * Numbers the states of a queue with phased arrivals and services, and walks the transitions out
 * of a level. Within a level, a state's index is the rank of its occupancy (the busy windows in
 * each service phase) times r, plus the arrival phase. Levels above s reuse the occupancies of s.
 * The constructor tabulates the binomials first, because ranks, level sizes and offsets are read
 * from them. The walks advance with nextComposition in the very order that rank counts, so the two
 * must change together.
 */
#include "results/erlang_chain.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// Two entries at this cap add up to 2^62, which a signed 64-bit integer still holds.
constexpr std::int64_t kSaturated = std::int64_t{1} << 61;

// Ways to spread `busy` windows over k phases: C(busy + k − 1, k − 1), as a real.
double compositionCount(int busy, int k) {
  double c = 1.0;
  for (int j = 1; j < k; ++j) {
    // After step j, c is C(busy + j, j): busy = 2 and k = 3 give 3, then 3·4/2 = 6.
    c = c * (busy + j) / j;
  }
  return c;
}

// The mean number of phases a service skips at its start: the service passes through k less
// that many, each at the one phase rate.
double skippedPhases(const std::vector<double>& startPhaseChances) {
  double skipped = 0.0;
  for (std::size_t j = 0; j < startPhaseChances.size(); ++j) {
    // A start in phase j skips j phases: chances 0.5, 0, 0.5 skip 1 on average. An empty list
    // gives 0.
    skipped += static_cast<double>(j) * startPhaseChances[j];
  }
  return skipped;
}

}  // namespace

double ErlangChain::stateCountOf(const QueueModel& model, std::int64_t topLevel) {
  const int s = model.windows;
  const int k = model.servicePhases;
  double count = 0.0;
  const std::int64_t headTop = std::min<std::int64_t>(topLevel, s);
  for (std::int64_t n = 0; n <= headTop; ++n) {
    count += compositionCount(static_cast<int>(n), k);
    // Stopping early leaves the count short of the true one, though still above 1e18, and spares a
    // long loop when s is large.
    if (count > 1e18) {
      break;
    }
  }
  if (topLevel > s) {
    count += static_cast<double>(topLevel - s) * compositionCount(s, k);
  }
  return count * model.arrivalPhases;
}

double ErlangChain::fullLevelSizeOf(const QueueModel& model) {
  return compositionCount(model.windows, model.servicePhases) * model.arrivalPhases;
}

// The phase rate keeps the mean service whatever the starting phases: k = 3 with 1 phase skipped
// on average and a mean of 2 gives (3 − 1)/2 = 1.
ErlangChain::ErlangChain(const QueueModel& model, std::int64_t topLevel)
    : r_(model.arrivalPhases),
      k_(model.servicePhases),
      s_(model.windows),
      capacity_(model.capacity),
      topLevel_(topLevel),
      arrivalPhaseRate_(model.arrivalPhases * model.arrivalRate),
      servicePhaseRate_((model.servicePhases - skippedPhases(model.startPhaseChances)) /
                        model.meanService),
      startPhaseChances_(model.startPhaseChances) {
  assert(k_ >= 1 && r_ >= 1 && s_ >= 1);
  const int rows = s_ + k_ + 1;
  binomials_.assign(static_cast<std::size_t>(k_) * static_cast<std::size_t>(rows), 0);
  for (int j = 0; j < k_; ++j) {
    for (int n = 0; n < rows; ++n) {
      std::int64_t& c = binomials_[static_cast<std::size_t>(j) * static_cast<std::size_t>(rows) +
                                   static_cast<std::size_t>(n)];
      if (j == 0) {
        c = 1;
      } else if (n >= j) {
        // Only entries up to C(s + k − 1, k − 1) are ever read; the rest may saturate.
        c = std::min(binomial(n - 1, j - 1), kSaturated) + std::min(binomial(n - 1, j), kSaturated);
      }
    }
  }
  const std::int64_t headTop = std::min<std::int64_t>(topLevel_, s_);
  // One entry more than there are head levels, so the last is the head's total: s = 2, k = 2, r =
  // 1 give 0, 1, 3, 6.
  offsets_.assign(static_cast<std::size_t>(headTop) + 2, 0);
  for (std::int64_t n = 0; n <= headTop; ++n) {
    offsets_[static_cast<std::size_t>(n) + 1] =
        offsets_[static_cast<std::size_t>(n)] + r_ * compositions(static_cast<int>(n));
  }
}

// The zero for n < j also serves the table's filling, where Pascal's rule at n = j asks for C(j −
// 1, j).
std::int64_t ErlangChain::binomial(int n, int j) const {
  if (j < 0 || n < j) {
    return 0;
  }
  const int rows = s_ + k_ + 1;
  return binomials_[static_cast<std::size_t>(j) * static_cast<std::size_t>(rows) +
                    static_cast<std::size_t>(n)];
}

std::int64_t ErlangChain::compositions(int busy) const {
  return binomial(busy + k_ - 1, k_ - 1);
}

int ErlangChain::busyWindows(std::int64_t level) const {
  return static_cast<int>(std::min<std::int64_t>(level, s_));
}

std::int64_t ErlangChain::levelSize(std::int64_t level) const {
  return r_ * compositions(busyWindows(level));
}

std::int64_t ErlangChain::levelOffset(std::int64_t level) const {
  const auto headTop = static_cast<std::int64_t>(offsets_.size()) - 2;
  if (level <= headTop + 1) {
    return offsets_[static_cast<std::size_t>(level)];
  }
  // Past the head, levels are equally long: with offsets 0, 1, 3, 6, level 4 starts at 6 + 1·3 =
  // 9.
  return offsets_.back() + (level - headTop - 1) * levelSize(s_);
}

// Rank of an occupancy in the lexicographic order of the compositions of `busy` into k parts
// (the first phase varying slowest): the compositions before it, counted phase by phase.
std::int64_t ErlangChain::rank(const std::vector<int>& occupancy, int busy) const {
  std::int64_t result = 0;
  int left = busy;
  for (int i = 0; i + 1 < k_; ++i) {
    const int parts = k_ - 1 - i;
    // The difference counts the compositions with fewer windows in phase i. For (1, 0, 1) it is 6
    // − 3 = 3 at phase 0 and 0 at phase 1, so the rank is 3.
    result += binomial(left + parts, parts) -
              binomial(left - occupancy[static_cast<std::size_t>(i)] + parts, parts);
    left -= occupancy[static_cast<std::size_t>(i)];
  }
  return result;
}

// State indices are relative to their own level, so callers add levelOffset. Only the capacity
// stops arrivals, not topLevel: an unbounded model's top level still reports steps to the level
// above, which the caller must handle.
void ErlangChain::forEachTransition(std::int64_t level, const TransitionVisitor& visit) const {
  const int busy = busyWindows(level);
  const bool queue = level > s_;
  const bool full = !capacity_.isUnbounded() && level >= capacity_.limit();
  const auto k = static_cast<std::size_t>(k_);
  std::vector<int> m(k, 0);
  // All windows in the last phase is the composition of rank 0.
  m[k - 1] = busy;
  const std::int64_t count = compositions(busy);
  for (std::int64_t occ = 0; occ < count; ++occ) {
    assert(rank(m, busy) == occ);
    const std::int64_t base = occ * r_;
    // Arrival phases.
    for (int a = 0; a + 1 < r_; ++a) {
      visit(base + a, level, base + a + 1, arrivalPhaseRate_);
    }
    const std::int64_t last = base + r_ - 1;
    if (full) {
      // A refused arrival only restarts the arrival phase; with r = 1 that is the same state, so
      // there is no step to report.
      if (r_ > 1) {
        visit(last, level, base, arrivalPhaseRate_);
      }
    } else if (level < s_) {
      // The arrival starts service at once.
      forEachStart(m, busy + 1, [&](std::int64_t configuration, double chance) {
        visit(last, level + 1, configuration * r_, chance * arrivalPhaseRate_);
      });
    } else {
      // From s upwards the occupancies are numbered alike in both levels, so base carries over, at
      // arrival phase 0.
      visit(last, level + 1, base, arrivalPhaseRate_);
    }
    // Service phases.
    for (std::size_t i = 0; i + 1 < k; ++i) {
      if (m[i] > 0) {
        const double rate = m[i] * servicePhaseRate_;
        // m also drives the enumeration, so it is put back after the rank is taken.
        --m[i];
        ++m[i + 1];
        const std::int64_t to = rank(m, busy) * r_;
        ++m[i];
        --m[i + 1];
        for (int a = 0; a < r_; ++a) {
          visit(base + a, level, to + a, rate);
        }
      }
    }
    if (m[k - 1] > 0) {
      const double rate = m[k - 1] * servicePhaseRate_;
      // The finished service leaves first; forEachStart then brings the count back to busy.
      --m[k - 1];
      if (queue) {
        // The head of the line takes the freed window.
        forEachStart(m, busy, [&](std::int64_t configuration, double chance) {
          for (int a = 0; a < r_; ++a) {
            visit(base + a, level - 1, configuration * r_ + a, chance * rate);
          }
        });
      } else {
        const std::int64_t to = rank(m, busy - 1) * r_;
        for (int a = 0; a < r_; ++a) {
          visit(base + a, level - 1, to + a, rate);
        }
      }
      ++m[k - 1];
    }
    if (occ + 1 < count) {
      nextComposition(m);
    }
  }
}

// Here busy counts the windows after the start, one more than m holds on entry. m is restored
// before returning.
void ErlangChain::forEachStart(
    std::vector<int>& m, int busy,
    const std::function<void(std::int64_t configuration, double chance)>& visit) const {
  if (startPhaseChances_.empty()) {
    ++m[0];
    visit(rank(m, busy), 1.0);
    --m[0];
    return;
  }
  for (std::size_t j = 0; j < startPhaseChances_.size(); ++j) {
    if (startPhaseChances_[j] > 0.0) {
      ++m[j];
      visit(rank(m, busy), startPhaseChances_[j]);
      --m[j];
    }
  }
}

// Takes one window from the nearest non-empty phases on the right into phase i and sends the rest
// to the last phase: (0, 2, 0) becomes (1, 0, 1). It must not be called on the last composition,
// all windows in phase 0, where the search would run off the front.
void ErlangChain::nextComposition(std::vector<int>& m) {
  const std::size_t k = m.size();
  std::size_t i = k - 1;
  int suffix = 0;
  do {
    --i;
    suffix += m[i + 1];
  } while (suffix == 0);
  ++m[i];
  for (std::size_t j = i + 1; j < k; ++j) {
    m[j] = 0;
  }
  m[k - 1] = suffix - 1;
}

// Visits in rank order, so occ matches the numbering used by forEachTransition.
void ErlangChain::forEachOccupancy(int busy, const OccupancyVisitor& visit) const {
  std::vector<int> m(static_cast<std::size_t>(k_), 0);
  m.back() = busy;
  const std::int64_t count = compositions(busy);
  for (std::int64_t occ = 0; occ < count; ++occ) {
    visit(occ, m);
    if (occ + 1 < count) {
      nextComposition(m);
    }
  }
}
