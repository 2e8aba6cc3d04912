/*
 * Counts waiting times in buckets that widen with the time: each octave, from one power of two to
 * the next, is cut into equal parts, and times that are not positive go into a separate count. The
 * code here creates an octave's array when its first count arrives, so a null pointer means an
 * empty octave. Totals and shares are worked out anew from these counts on every call. Quantiles
 * and shares walk the filled buckets upwards and interpolate linearly inside one.
 */
#include "engine/wait_histogram.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace {

// A bucket equal to kBucketsPerOctave gives 2^(exponent + 1), the lower edge of the next octave,
// so buckets() can ask for b + 1 without leaving a gap.
double lowerEdge(int exponent, int bucket) {
  return std::ldexp(1.0 + static_cast<double>(bucket) / WaitHistogram::kBucketsPerOctave, exponent);
}

}  // namespace

WaitHistogram::WaitHistogram(const WaitHistogram& other) {
  merge(other);
}

WaitHistogram& WaitHistogram::operator=(const WaitHistogram& other) {
  if (this != &other) {
    // Copying comes first, so an allocation that throws leaves this histogram unchanged.
    WaitHistogram copy(other);
    *this = std::move(copy);
  }
  return *this;
}

std::int64_t* WaitHistogram::allocate(std::uint64_t octave) {
  // The array form of make_unique zeroes the counts. An array already there would be lost, so
  // callers test for null first.
  octaves_[octave] = std::make_unique<std::int64_t[]>(kBucketsPerOctave);
  return octaves_[octave].get();
}

void WaitHistogram::addOutsideRange(double time) {
  // Written as a negation so that NaN lands here too, along with zero and negative times.
  if (!(time > 0.0)) {
    ++zeros_;
    return;
  }
  // Below the range into its lowest bucket, above it (and +∞) into its highest.
  const bool below = time < std::ldexp(1.0, kLowestExponent);
  const std::uint64_t octave = below ? 0 : kOctaves - 1;
  std::int64_t* counts = octaves_[octave] ? octaves_[octave].get() : allocate(octave);
  ++counts[below ? 0 : kBucketsPerOctave - 1];
}

std::int64_t WaitHistogram::count() const {
  std::int64_t n = zeros_;
  for (const auto& octave : octaves_) {
    if (octave) {
      n += std::accumulate(octave.get(), octave.get() + kBucketsPerOctave, std::int64_t{0});
    }
  }
  return n;
}

double WaitHistogram::positiveShare() const {
  const std::int64_t n = count();
  return n > 0 ? static_cast<double>(n - zeros_) / static_cast<double>(n) : 0.0;
}

std::vector<WaitHistogram::Bucket> WaitHistogram::buckets() const {
  std::vector<Bucket> result;
  for (int o = 0; o < kOctaves; ++o) {
    const std::int64_t* octave = octaves_[static_cast<std::size_t>(o)].get();
    if (octave == nullptr) {
      continue;
    }
    const int exponent = o + kLowestExponent;
    for (int b = 0; b < kBucketsPerOctave; ++b) {
      if (octave[b] > 0) {
        result.push_back({lowerEdge(exponent, b), lowerEdge(exponent, b + 1), octave[b]});
      }
    }
  }
  return result;
}

double WaitHistogram::quantile(double p) const {
  const std::int64_t n = count();
  if (n == 0) {
    return 0.0;
  }
  // With 2 zeros and 4 waits in a bucket from 1.0 to 1.5, p = 0.5 gives rank 3, one wait into the
  // bucket: 1.0 + 1/4 × 0.5 = 1.125.
  const double rank = std::clamp(p, 0.0, 1.0) * static_cast<double>(n);
  double below = static_cast<double>(zeros_);
  if (rank <= below) {
    return 0.0;
  }
  double last = 0.0;
  for (const Bucket& bucket : buckets()) {
    const auto counted = static_cast<double>(bucket.count);
    if (rank <= below + counted) {
      return bucket.lower + (rank - below) / counted * (bucket.upper - bucket.lower);
    }
    below += counted;
    last = bucket.upper;
  }
  return last;
}

double WaitHistogram::shareAtMost(double t) const {
  const std::int64_t n = count();
  if (n == 0 || t < 0.0) {
    return 0.0;
  }
  double atMost = static_cast<double>(zeros_);
  for (const Bucket& bucket : buckets()) {
    if (bucket.upper <= t) {
      atMost += static_cast<double>(bucket.count);
    } else {
      if (bucket.lower < t) {
        atMost +=
            static_cast<double>(bucket.count) * (t - bucket.lower) / (bucket.upper - bucket.lower);
      }
      // Buckets come in ascending order, so no later one reaches down to t.
      break;
    }
  }
  return atMost / static_cast<double>(n);
}

void WaitHistogram::merge(const WaitHistogram& other) {
  zeros_ += other.zeros_;
  for (std::size_t o = 0; o < octaves_.size(); ++o) {
    const std::int64_t* theirs = other.octaves_[o].get();
    if (theirs == nullptr) {
      continue;
    }
    std::int64_t* ours = octaves_[o] ? octaves_[o].get() : allocate(o);
    for (int b = 0; b < kBucketsPerOctave; ++b) {
      ours[b] += theirs[b];
    }
  }
}
