#pragma once
// The one process-wide random source: a 32-bit linear congruential generator whose 15-bit
// outputs feed every random quantity of every run, single or batch, in turn.

#include <array>
#include <cstdint>

/// k × (1/32767) formed in 64-bit-significand arithmetic and rounded to double, for k = 0…32767.
/// Built at compile time with integer arithmetic, so every platform gets the same doubles.
extern const std::array<double, 32768> kUniformValues;

/// Computes one entry of kUniformValues (exposed for tests).
double ExtendedUniformProduct(int k);

class UniformSource {
 public:
  /// Sets the state word, then takes one generator step whose output is discarded.
  static void Seed(std::uint32_t seed);

  /// Next 15-bit output, 0…32767.
  static int NextInt() {
    state_ = state_ * 22695477u + 1u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
  }

  /// Uniform variate in the open interval (0,1): one of k/32767, k = 1…32766.
  static double Uniform01() {
    for (;;) {
      const int k = NextInt();
      if (k != 0 && k != 32767) {
        return kUniformValues[static_cast<std::size_t>(k)];
      }
    }
  }

  static std::uint32_t State() { return state_; }

 private:
  static inline std::uint32_t state_ = 0;
};
