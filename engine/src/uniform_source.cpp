#include "engine/uniform_source.h"

#include <Random123/philox.h>

#include <bit>

namespace {

__extension__ typedef unsigned __int128 u128;

constexpr int bitLength(u128 x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  const auto low = static_cast<std::uint64_t>(x);
  return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(low);
}

// Drops the low n bits of x, rounding to nearest with ties to even (the FPU's default mode).
constexpr u128 roundShift(u128 x, int n) {
  const u128 q = x >> n;
  const u128 r = x & ((u128{1} << n) - 1);
  const u128 half = u128{1} << (n - 1);
  return (r > half || (r == half && (q & 1) != 0)) ? q + 1 : q;
}

// Rounds the value m × 2^exp to `bits` significant bits.
constexpr void roundToBits(u128& m, int& exp, int bits) {
  const int excess = bitLength(m) - bits;
  if (excess <= 0) {
    return;
  }
  m = roundShift(m, excess);
  exp += excess;
  if (bitLength(m) > bits) {  // the rounding carried into a new leading bit
    m >>= 1;
    ++exp;
  }
}

// The product is formed exactly as an integer, then rounded twice, as the hardware does it:
// first to the 64-bit extended significand, then to the 53-bit double.
constexpr double extendedProduct(int k) {
  if (k == 0) {
    return 0.0;
  }
  // 1/32767 lies in [2^-15, 2^-14): its 64-bit significand M gives 1/32767 ≈ M × 2^-78.
  constexpr u128 kScaled = u128{1} << 78;
  u128 reciprocal = kScaled / 32767;
  if (2 * (kScaled % 32767) > 32767) {
    ++reciprocal;
  }
  u128 m = static_cast<u128>(k) * reciprocal;
  int exp = -78;
  roundToBits(m, exp, 64);
  roundToBits(m, exp, 53);
  // m now has exactly 53 bits: value = 1.fraction × 2^(exp + 52).
  const auto fraction = static_cast<std::uint64_t>(m) & ((std::uint64_t{1} << 52) - 1);
  const int biasedExponent = exp + 52 + 1023;
  const auto biased = static_cast<std::uint64_t>(biasedExponent);
  return std::bit_cast<double>((biased << 52) | fraction);
}

constexpr std::array<double, 32768> buildUniformValues() {
  std::array<double, 32768> values{};
  for (int k = 0; k < 32768; ++k) {
    values[static_cast<std::size_t>(k)] = extendedProduct(k);
  }
  return values;
}

}  // namespace

constexpr std::array<double, 32768> kUniformValues = buildUniformValues();

double extendedUniformProduct(int k) {
  return extendedProduct(k);
}

UniformSource UniformSource::independentStream(std::uint32_t seed, std::uint64_t runIndex) {
  UniformSource source(seed);
  source.independent_ = true;
  source.key_ = seed;
  source.runIndex_ = runIndex;
  return source;
}

void UniformSource::refill() {
  using Philox = r123::Philox4x32;
  // Counter (block, run index); key (seed, a constant that keeps these streams apart from any
  // other use of the same seed). Each block's first 64-bit word gives the first uniform.
  const Philox::key_type key = {{key_, 0x7A1u}};
  constexpr double kScale = 0x1p-53;
  for (std::size_t b = 0; b < kBlocks; ++b) {
    const std::uint64_t block = block_ + b;
    const Philox::ctr_type counter = {
        {static_cast<std::uint32_t>(block), static_cast<std::uint32_t>(block >> 32),
         static_cast<std::uint32_t>(runIndex_), static_cast<std::uint32_t>(runIndex_ >> 32)}};
    const Philox::ctr_type bits = Philox()(counter, key);
    for (std::size_t i = 0; i < 2; ++i) {
      const std::uint64_t word =
          (static_cast<std::uint64_t>(bits.v[2 * i]) << 32) | bits.v[2 * i + 1];
      buffer_[2 * b + i] = (static_cast<double>(word >> 11) + 0.5) * kScale;
    }
  }
  block_ += kBlocks;
  next_ = 0;
}
