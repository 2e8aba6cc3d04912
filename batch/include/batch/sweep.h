#pragma once
// The sweep of one batch parameter: its From/To/Step record and the loop counter that walks
// it. Counters are single-precision floats, for the integer parameters too, and every real
// value a sweep hands to a run is a single-precision value widened to double.

#include <cstdint>

/// The single-precision value nearest to 1e-6. It is added to the To of every real sweep as it
/// is read, so that a range such as 0.10 to 0.80 step 0.10, whose counter reaches about
/// 0.8000001 by repeated single-precision addition, still takes its last value.
inline constexpr float kSweepTolerance = 1e-6f;

/// Sweep of an integer parameter. The construction values make exactly one pass.
struct IntSweep {
  bool swept = false;
  int from = 0;
  int to = 1;
  int step = 2;
};

/// Sweep of a real parameter. The construction values make exactly one pass.
struct RealSweep {
  bool swept = false;
  float from = 0.0f;
  float to = 1.0f;  ///< already includes kSweepTolerance when read from the experiment tab
  float step = 2.0f;
};

/// The counter's first value.
inline float firstCounter(const IntSweep& sweep) {
  return static_cast<float>(sweep.from);
}
inline float firstCounter(const RealSweep& sweep) {
  return sweep.from;
}

/// Whether the loop makes a pass with this counter. An integer To is compared exactly.
inline bool counterInRange(const IntSweep& sweep, float counter) {
  return static_cast<double>(sweep.to) >= static_cast<double>(counter);
}
inline bool counterInRange(const RealSweep& sweep, float counter) {
  return counter <= sweep.to;
}

/// The counter after one step, rounded to single precision (the error accumulates).
inline float nextCounter(const IntSweep& sweep, float counter) {
  // The sum of two integers below 2^32 is exact in double, so it is rounded only once.
  return static_cast<float>(static_cast<double>(counter) + sweep.step);
}
inline float nextCounter(const RealSweep& sweep, float counter) {
  return counter + sweep.step;
}

/// Whether the loop over the sweep comes to an end: false for a step that does not lead
/// towards To, and for a counter that single precision can no longer move (a step below half
/// the spacing of floats near the counter).
bool sweepEnds(const IntSweep& sweep);
bool sweepEnds(const RealSweep& sweep);

/// Number of values the plan counts for the sweep: 1 when not swept, 0 when From lies above
/// To, else (To − From) / Step + 1 cut toward zero (computed in double for real sweeps).
/// The step must lead towards To; the count saturates at the largest 64-bit value.
std::int64_t plannedValueCount(const IntSweep& sweep);
std::int64_t plannedValueCount(const RealSweep& sweep);

/// a × b for counts of 0 or more, saturating at the largest 64-bit value.
std::int64_t saturatingProduct(std::int64_t a, std::int64_t b);

/// The double rounded to single precision; beyond the range of floats it becomes an infinity.
float toSingle(double x);
