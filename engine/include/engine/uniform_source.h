#pragma once
// The random source of a run or a batch: a 32-bit linear congruential generator whose 15-bit
// outputs feed every random quantity of the runs it is handed to, one run after another.

#include <array>
#include <cstdint>

/// k × (1/32767) formed in 64-bit-significand arithmetic and rounded to double, for k = 0…32767.
/// Built at compile time with integer arithmetic, so every platform gets the same doubles.
extern const std::array<double, 32768> kUniformValues;

/// Computes one entry of kUniformValues (exposed for tests).
double extendedUniformProduct(int k);

class UniformSource {
 public:
  /// A source seeded with `seed` (see seed()).
  explicit UniformSource(std::uint32_t seed = 0) { this->seed(seed); }

  /// Sets the state word, then takes one generator step whose output is discarded.
  void seed(std::uint32_t seed) {
    state_ = seed;
    nextInt();
  }

  /// Next 15-bit output, 0…32767.
  int nextInt() {
    state_ = state_ * 22695477u + 1u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
  }

  /// Uniform variate in the open interval (0,1): one of k/32767, k = 1…32766.
  double uniform01() {
    for (;;) {
      const int k = nextInt();
      if (k != 0 && k != 32767) {
        return kUniformValues[static_cast<std::size_t>(k)];
      }
    }
  }

  std::uint32_t state() const { return state_; }

 private:
  std::uint32_t state_ = 0;
};
