#pragma once
// The times a run's customers waited (or stayed), counted in buckets whose width is at most a
// 1024th of their lower edge: any percentile read from it is within 0.1 % of the value among
// the recorded ones, and its memory depends on the range of the times, not on their number.
//
// A bucket is a binary octave [2^e, 2^(e+1)) cut into 1024 equal parts; its index comes from
// the bits of the double, so counting a time costs a few instructions. Octaves are allocated as
// they are first met. Zero (served on arrival) is counted apart.

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

class WaitHistogram {
 public:
  /// Octave e covers [2^e, 2^(e+1)); times below 2^kLowestExponent count in the lowest bucket,
  /// times of 2^(kHighestExponent+1) or more in the highest.
  static constexpr int kLowestExponent = -40;
  static constexpr int kHighestExponent = 63;
  static constexpr int kBucketBits = 10;
  static constexpr int kBucketsPerOctave = 1 << kBucketBits;
  static constexpr int kOctaves = kHighestExponent - kLowestExponent + 1;

  WaitHistogram() = default;
  WaitHistogram(const WaitHistogram& other);
  WaitHistogram& operator=(const WaitHistogram& other);
  WaitHistogram(WaitHistogram&&) noexcept = default;
  WaitHistogram& operator=(WaitHistogram&&) noexcept = default;
  ~WaitHistogram() = default;

  /// A time of 0 or less (or not a number) counts as no wait.
  void add(double time) {
    // The exponent and the leading mantissa bits side by side are the bucket's index; anything
    // not a positive time in the range wraps past the end.
    const std::uint64_t index =
        (std::bit_cast<std::uint64_t>(time) >> (52 - kBucketBits)) - kFirstIndex;
    if (index >= kBuckets) [[unlikely]] {
      addOutsideRange(time);
      return;
    }
    std::int64_t* octave = octaves_[index >> kBucketBits].get();
    if (octave == nullptr) [[unlikely]] {
      octave = allocate(index >> kBucketBits);
    }
    ++octave[index & (kBucketsPerOctave - 1)];
  }
  /// A customer served on arrival.
  void addZero() { ++zeros_; }

  /// Every time counted, zeros included.
  std::int64_t count() const;
  std::int64_t zeroCount() const { return zeros_; }
  /// The share of the times above zero; 0 for an empty histogram.
  double positiveShare() const;
  /// The time below which a share p of the counted lie, read linearly within its bucket; 0
  /// where p falls among the zeros, and for an empty histogram.
  double quantile(double p) const;
  /// The share of the times at most `t`, read linearly within t's bucket.
  double shareAtMost(double t) const;
  /// Adds another histogram's counts.
  void merge(const WaitHistogram& other);

  struct Bucket {
    double lower = 0.0;
    double upper = 0.0;
    std::int64_t count = 0;
  };
  /// The buckets that counted something, in ascending order (zeros not among them).
  std::vector<Bucket> buckets() const;

 private:
  static constexpr std::uint64_t kFirstIndex = static_cast<std::uint64_t>(1023 + kLowestExponent)
                                               << kBucketBits;
  static constexpr std::uint64_t kBuckets = static_cast<std::uint64_t>(kOctaves) << kBucketBits;

  void addOutsideRange(double time);
  std::int64_t* allocate(std::uint64_t octave);

  std::int64_t zeros_ = 0;
  std::array<std::unique_ptr<std::int64_t[]>, kOctaves> octaves_;
};
