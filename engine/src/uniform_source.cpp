#include "engine/uniform_source.h"

#include <Random123/philox.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <bit>
#include <cstddef>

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

// 2^shift / 32767 rounded to the nearest integer: the significand of 1/32767 at that scale.
constexpr u128 reciprocalTimesPowerOfTwo(int shift) {
  const u128 scaled = u128{1} << shift;
  u128 reciprocal = scaled / 32767;
  if (2 * (scaled % 32767) > 32767) {
    ++reciprocal;
  }
  return reciprocal;
}

// The double m × 2^exp, m of exactly 53 bits: 1.fraction × 2^(exp + 52).
constexpr double doubleOf(u128 m, int exp) {
  const auto fraction = static_cast<std::uint64_t>(m) & ((std::uint64_t{1} << 52) - 1);
  const int biasedExponent = exp + 52 + 1023;
  const auto biased = static_cast<std::uint64_t>(biasedExponent);
  return std::bit_cast<double>((biased << 52) | fraction);
}

// k times 1/32767 rounded to `bits` significant bits, the product rounded to `bits` bits and then
// to a double, all in integers: with 64 bits the extended-precision product the stream is defined
// by (rounded twice, as that hardware does it), with 53 a double product (rounded once), which no
// compiler's wider arithmetic can enter here.
constexpr double roundedProduct(int k, int bits) {
  if (k == 0) {
    return 0.0;
  }
  // 1/32767 lies in [2^-15, 2^-14): its significand M of `bits` bits gives M × 2^-(bits + 14).
  u128 m = static_cast<u128>(k) * reciprocalTimesPowerOfTwo(bits + 14);
  int exp = -(bits + 14);
  roundToBits(m, exp, bits);
  roundToBits(m, exp, 53);
  return doubleOf(m, exp);
}

constexpr double extendedProduct(int k) {
  return roundedProduct(k, 64);
}

constexpr std::array<double, 32768> buildUniformValues() {
  std::array<double, 32768> values{};
  for (int k = 0; k < 32768; ++k) {
    values[static_cast<std::size_t>(k)] = extendedProduct(k);
  }
  return values;
}

constexpr std::array<std::uint64_t, 512> buildProductRoundedDown() {
  std::array<std::uint64_t, 512> bits{};
  for (int k = 0; k < 32768; ++k) {
    if (roundedProduct(k, 53) != extendedProduct(k)) {
      bits[static_cast<std::size_t>(k) / 64] |= std::uint64_t{1} << (k % 64);
    }
  }
  return bits;
}

}  // namespace

constexpr std::array<double, 32768> kUniformValues = buildUniformValues();
constexpr std::array<std::uint64_t, 512> kProductRoundedDown = buildProductRoundedDown();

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

namespace {

constexpr std::uint32_t kSecondKeyWord = 0x7A1u;

constexpr double kUniformScale = 0x1p-53;

/// The uniform a 64-bit word of the stream gives: its top 53 bits and a half, over 2⁵³.
double uniformOfWord(std::uint64_t word) {
  return (static_cast<double>(word >> 11) + 0.5) * kUniformScale;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define TALUVO_PHILOX_AVX2 1
// Philox 4×32-10 for four counters at once, one in each 64-bit lane (the 32-bit words in the
// lanes' low halves): the same integer arithmetic as Random123's, so the same bits. Writes the
// four blocks' eight uniforms in the stream's order, each formed as uniformOfWord forms it.
[[gnu::target("avx2")]] void philoxFourBlocks(std::uint64_t firstBlock, std::uint64_t runIndex,
                                              std::uint32_t seed, double* uniforms) {
  const __m256i low = _mm256_set1_epi64x(0xFFFFFFFFLL);
  const auto blocks = static_cast<long long>(firstBlock);
  const __m256i counter = _mm256_set_epi64x(blocks + 3, blocks + 2, blocks + 1, blocks);
  __m256i c0 = _mm256_and_si256(counter, low);
  __m256i c1 = _mm256_srli_epi64(counter, 32);
  __m256i c2 = _mm256_set1_epi64x(static_cast<long long>(runIndex & 0xFFFFFFFFULL));
  __m256i c3 = _mm256_set1_epi64x(static_cast<long long>(runIndex >> 32));
  const __m256i multiplier0 = _mm256_set1_epi64x(0xD2511F53LL);
  const __m256i multiplier1 = _mm256_set1_epi64x(0xCD9E8D57LL);
  std::uint32_t key0 = seed;
  std::uint32_t key1 = kSecondKeyWord;
  for (int round = 0; round < 10; ++round) {
    if (round > 0) {
      key0 += 0x9E3779B9u;
      key1 += 0xBB67AE85u;
    }
    const __m256i product0 = _mm256_mul_epu32(c0, multiplier0);
    const __m256i product1 = _mm256_mul_epu32(c2, multiplier1);
    const __m256i next0 = _mm256_xor_si256(_mm256_xor_si256(_mm256_srli_epi64(product1, 32), c1),
                                           _mm256_set1_epi64x(key0));
    const __m256i next2 = _mm256_xor_si256(_mm256_xor_si256(_mm256_srli_epi64(product0, 32), c3),
                                           _mm256_set1_epi64x(key1));
    c1 = _mm256_and_si256(product1, low);
    c3 = _mm256_and_si256(product0, low);
    c0 = next0;
    c2 = next2;
  }
  const __m256i first = _mm256_or_si256(_mm256_slli_epi64(c0, 32), c1);
  const __m256i second = _mm256_or_si256(_mm256_slli_epi64(c2, 32), c3);
  // Within each 128-bit half: blocks 0 and 2, then 1 and 3; put back as 0, 1 and 2, 3.
  const __m256i even = _mm256_unpacklo_epi64(first, second);
  const __m256i odd = _mm256_unpackhi_epi64(first, second);
  const __m256i words[2] = {_mm256_permute2x128_si256(even, odd, 0x20),
                            _mm256_permute2x128_si256(even, odd, 0x31)};
  // The top 53 bits of each word, exactly in a double: the high 21 and the low 32 bits each put
  // under an exponent that makes them whole, then added.
  const __m256d twoTo84 = _mm256_castsi256_pd(_mm256_set1_epi64x(0x4530000000000000LL));
  const __m256d twoTo52 = _mm256_castsi256_pd(_mm256_set1_epi64x(0x4330000000000000LL));
  for (int half = 0; half < 2; ++half) {
    const __m256i top = _mm256_srli_epi64(words[half], 11);
    const __m256d high =
        _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(_mm256_srli_epi64(top, 32),
                                                          _mm256_castpd_si256(twoTo84))),
                      twoTo84);
    const __m256d lowPart =
        _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(_mm256_and_si256(top, low),
                                                          _mm256_castpd_si256(twoTo52))),
                      twoTo52);
    const __m256d whole = _mm256_add_pd(high, lowPart);
    const __m256d uniform =
        _mm256_mul_pd(_mm256_add_pd(whole, _mm256_set1_pd(0.5)), _mm256_set1_pd(kUniformScale));
    _mm256_storeu_pd(uniforms + std::ptrdiff_t{4} * half, uniform);
  }
}

bool hasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2") != 0;
  return has;
}
#endif

}  // namespace

// Counter (block, run index); key (seed, a constant that keeps these streams apart from any
// other use of the same seed). Each block's first 64-bit word gives the first uniform.
void UniformSource::refill() {
#ifdef TALUVO_PHILOX_AVX2
  if (hasAvx2()) {
    for (std::size_t group = 0; group < kBlocks / 4; ++group) {
      philoxFourBlocks(block_ + 4 * group, runIndex_, key_, buffer_.data() + 8 * group);
    }
    block_ += kBlocks;
    next_ = 0;
    return;
  }
#endif
  using Philox = r123::Philox4x32;
  const Philox::key_type key = {{key_, kSecondKeyWord}};
  for (std::size_t b = 0; b < kBlocks; ++b) {
    const std::uint64_t block = block_ + b;
    const Philox::ctr_type counter = {
        {static_cast<std::uint32_t>(block), static_cast<std::uint32_t>(block >> 32),
         static_cast<std::uint32_t>(runIndex_), static_cast<std::uint32_t>(runIndex_ >> 32)}};
    const Philox::ctr_type bits = Philox()(counter, key);
    buffer_[2 * b] = uniformOfWord((static_cast<std::uint64_t>(bits.v[0]) << 32) | bits.v[1]);
    buffer_[2 * b + 1] = uniformOfWord((static_cast<std::uint64_t>(bits.v[2]) << 32) | bits.v[3]);
  }
  block_ += kBlocks;
  next_ = 0;
}
