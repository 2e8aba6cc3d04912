#pragma once
// The random source of a run or a batch. Classic: a 32-bit linear congruential generator whose
// 15-bit outputs feed every random quantity of the runs it is handed to, one run after another.
// Independent: a counter-based stream of its own per run (Philox 4×32 keyed by the seed, the
// run's index as the counter's high half) with 53-bit uniforms, so that any run can be redone
// alone and runs can be made in any order, on any thread or machine.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

/// k × (1/32767) formed in 64-bit-significand arithmetic and rounded to double, for k = 0…32767.
/// Built at compile time with integer arithmetic, so every platform gets the same doubles.
extern const std::array<double, 32768> kUniformValues;

/// A bit per output k, set where k × (the double nearest 1/32767) rounds to one step below
/// kUniformValues[k].
extern const std::array<std::uint64_t, 512> kProductRoundedDown;

/// Computes one entry of kUniformValues (exposed for tests).
double extendedUniformProduct(int k);

class UniformSource {
  static constexpr double kReciprocal = 1.0 / 32767.0;

 public:
  /// A classic source seeded with `seed` (see seed()).
  explicit UniformSource(std::uint32_t seed = 0) { this->seed(seed); }
  /// The independent stream of run `runIndex` of a batch seeded with `seed`.
  static UniformSource independentStream(std::uint32_t seed, std::uint64_t runIndex);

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

  /// Uniform variate in the open interval (0,1). Classic: one of k/32767, k = 1…32766.
  /// Independent: (j + 1/2)/2^53 for a 53-bit j.
  double uniform01() {
    if (independent_) {
      return independentUniform();
    }
    for (;;) {
      const int k = nextInt();
      if (k != 0 && k != 32767) {
        return classicUniform(k);
      }
    }
  }

  std::uint32_t state() const { return state_; }
  bool independent() const { return independent_; }

  /// kUniformValues[k], computed: k times the double nearest 1/32767, one step up where the bit
  /// of k in kProductRoundedDown is set (the stream's product is rounded twice, through a 64-bit
  /// significand, and lands one step above for 452 of the outputs). A table of 256 KiB read at
  /// random leaves the cache between time slices; the 4 KiB of bits stay in it.
  static double classicUniform(int k) {
    const auto index = static_cast<std::size_t>(k);
    const double product = k * kReciprocal;
    const std::uint64_t up = (kProductRoundedDown[index / 64] >> (index % 64)) & 1u;
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(product) + up);
  }

 private:
  /// Blocks of the counter made at a time: each gives four 32-bit words, two uniforms.
  static constexpr std::size_t kBlocks = 32;

  double independentUniform() {
    if (next_ == buffer_.size()) {
      refill();
    }
    return buffer_[next_++];
  }
  /// The next kBlocks blocks of the counter, their uniforms in the stream's order.
  void refill();

  std::uint32_t state_ = 0;
  bool independent_ = false;
  std::size_t next_ = 2 * kBlocks;
  std::array<double, 2 * kBlocks> buffer_{};
  std::uint32_t key_ = 0;
  std::uint64_t runIndex_ = 0;
  std::uint64_t block_ = 0;
};
