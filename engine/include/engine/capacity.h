#pragma once
// How many the system holds: without limit, or at most N (N ≥ 1) present at once, waiting or
// at a window. The one spelling of "unbounded" for every layer.

#include <cassert>
#include <climits>
#include <optional>

class Capacity {
 public:
  /// A batch counts an unbounded line as N = −1: so its result file and summary write it, and
  /// so a sweep of N may reach it.
  static constexpr int kUnboundedCount = -1;

  /// No limit: every arrival is admitted.
  static constexpr Capacity unbounded() { return Capacity(INT_MAX, false); }
  /// Whether `n` can be a capacity: at least 1.
  static constexpr bool isLimit(int n) { return n >= 1; }
  /// At most `n` in the system; `n` must be a limit.
  static constexpr Capacity limitedTo(int n) {
    assert(isLimit(n));
    return Capacity(n, true);
  }

  /// The capacity a count stands for: N ≥ 1, or kUnboundedCount; none for any other.
  static constexpr std::optional<Capacity> fromCount(int count) {
    if (count == kUnboundedCount) {
      return unbounded();
    }
    if (isLimit(count)) {
      return limitedTo(count);
    }
    return std::nullopt;
  }

  constexpr bool isUnbounded() const { return !bounded_; }
  /// N, or kUnboundedCount.
  constexpr int count() const { return bounded_ ? limit_ : kUnboundedCount; }
  /// N; only for a bounded capacity.
  constexpr int limit() const {
    assert(bounded_);
    return limit_;
  }
  /// Whether an arrival that finds `present` customers gets in.
  constexpr bool admits(int present) const { return present < limit_; }

  constexpr bool operator==(const Capacity&) const = default;

 private:
  constexpr Capacity(int limit, bool bounded) : limit_(limit), bounded_(bounded) {}

  int limit_;  ///< INT_MAX when unbounded: nobody counts that many present
  bool bounded_;
};
