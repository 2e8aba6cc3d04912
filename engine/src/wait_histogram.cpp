#include "engine/wait_histogram.h"

#include <algorithm>
#include <cmath>

namespace {

double lowerEdge(int exponent, int bucket) {
  return std::ldexp(1.0 + static_cast<double>(bucket) / WaitHistogram::kBucketsPerOctave, exponent);
}

}  // namespace

void WaitHistogram::clampToRange(int& exponent, int& bucket) {
  if (exponent < kLowestExponent) {
    exponent = kLowestExponent;
    bucket = 0;
  } else {
    exponent = kHighestExponent;
    bucket = kBucketsPerOctave - 1;
  }
}

double WaitHistogram::positiveShare() const {
  const std::int64_t n = count();
  return n > 0 ? static_cast<double>(positives_) / static_cast<double>(n) : 0.0;
}

std::vector<WaitHistogram::Bucket> WaitHistogram::buckets() const {
  std::vector<Bucket> result;
  for (std::size_t o = 0; o < octaves_.size(); ++o) {
    const std::vector<std::int64_t>& octave = octaves_[o];
    const int exponent = static_cast<int>(o) + kLowestExponent;
    for (std::size_t b = 0; b < octave.size(); ++b) {
      if (octave[b] > 0) {
        const int bucket = static_cast<int>(b);
        result.push_back({lowerEdge(exponent, bucket), lowerEdge(exponent, bucket + 1), octave[b]});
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
  const double rank = std::clamp(p, 0.0, 1.0) * static_cast<double>(n);
  double below = static_cast<double>(zeros_);
  if (rank <= below) {
    return 0.0;
  }
  double last = 0.0;
  for (std::size_t o = 0; o < octaves_.size(); ++o) {
    const std::vector<std::int64_t>& octave = octaves_[o];
    const int exponent = static_cast<int>(o) + kLowestExponent;
    for (std::size_t b = 0; b < octave.size(); ++b) {
      if (octave[b] == 0) {
        continue;
      }
      const auto counted = static_cast<double>(octave[b]);
      const double lower = lowerEdge(exponent, static_cast<int>(b));
      const double upper = lowerEdge(exponent, static_cast<int>(b) + 1);
      if (rank <= below + counted) {
        return lower + (rank - below) / counted * (upper - lower);
      }
      below += counted;
      last = upper;
    }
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
      break;
    }
  }
  return atMost / static_cast<double>(n);
}

void WaitHistogram::merge(const WaitHistogram& other) {
  zeros_ += other.zeros_;
  positives_ += other.positives_;
  for (std::size_t o = 0; o < octaves_.size(); ++o) {
    const std::vector<std::int64_t>& theirs = other.octaves_[o];
    if (theirs.empty()) {
      continue;
    }
    std::vector<std::int64_t>& ours = octaves_[o];
    if (ours.empty()) {
      ours = theirs;
      continue;
    }
    for (std::size_t b = 0; b < ours.size(); ++b) {
      ours[b] += theirs[b];
    }
  }
}
