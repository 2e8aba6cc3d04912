#include "batch/sweep.h"

#include <cmath>
#include <limits>

namespace {

constexpr std::int64_t kMaxCount = std::numeric_limits<std::int64_t>::max();

// Steps the counter as the batch loop does. Once the counter fails to rise it never will:
// the spacing of floats only grows ahead of it.
template <class Sweep>
bool counterEnds(const Sweep& sweep) {
  float counter = firstCounter(sweep);
  while (counterInRange(sweep, counter)) {
    const float next = nextCounter(sweep, counter);
    if (!(next > counter)) {
      return false;
    }
    counter = next;
  }
  return true;
}

}  // namespace

bool sweepEnds(const IntSweep& sweep) {
  return counterEnds(sweep);
}

bool sweepEnds(const RealSweep& sweep) {
  return counterEnds(sweep);
}

std::int64_t plannedValueCount(const IntSweep& sweep) {
  if (!sweep.swept) {
    return 1;
  }
  if (sweep.from > sweep.to || sweep.step <= 0) {
    return 0;
  }
  const std::int64_t span = static_cast<std::int64_t>(sweep.to) - sweep.from;
  return span / sweep.step + 1;
}

std::int64_t plannedValueCount(const RealSweep& sweep) {
  if (!sweep.swept) {
    return 1;
  }
  if (!(sweep.from <= sweep.to) || !(sweep.step > 0)) {
    return 0;
  }
  const double steps =
      std::trunc((static_cast<double>(sweep.to) - static_cast<double>(sweep.from)) / sweep.step);
  // 2^63 is the first double beyond the 64-bit range; the double below it leaves room for + 1.
  constexpr double kTwoToThe63 = 9223372036854775808.0;
  if (!(steps < kTwoToThe63)) {
    return kMaxCount;
  }
  return static_cast<std::int64_t>(steps) + 1;
}

std::int64_t saturatingProduct(std::int64_t a, std::int64_t b) {
  if (a == 0 || b == 0) {
    return 0;
  }
  return a > kMaxCount / b ? kMaxCount : a * b;
}

float toSingle(double x) {
  // Converting a double beyond the range of floats is undefined in C++.
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (x > kLargest) {
    return std::numeric_limits<float>::infinity();
  }
  if (x < -kLargest) {
    return -std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(x);
}
