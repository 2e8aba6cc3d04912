#pragma once
// Reading values out of a fuzz input: each read takes the next bytes, zeros once it runs out.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint64_t bits(int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
      value = value << 8 | (at_ < size_ ? data_[at_++] : 0);
    }
    return value;
  }
  /// A whole number from `low` to `high`.
  int whole(int low, int high) {
    return low + static_cast<int>(bits(2) % static_cast<std::uint64_t>(high - low + 1));
  }
  /// A number spread over the decades from `low` to `high` (both above 0).
  double spread(double low, double high) {
    const double share = static_cast<double>(bits(2)) / 65535.0;
    return low * std::pow(high / low, share);
  }
  /// Any double, infinities and NaNs included.
  double anyDouble() {
    const std::uint64_t b = bits(8);
    double value = 0;
    std::memcpy(&value, &b, sizeof value);
    return value;
  }
  std::string rest() {
    std::string text(reinterpret_cast<const char*>(data_) + at_, size_ - at_);
    at_ = size_;
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

/// What the target is working on, printed with a broken invariant so that it can be redone.
inline std::string& fuzzContext() {
  static std::string context;
  return context;
}

/// A broken invariant: says which and where, then ends the program.
#define FUZZ_CHECK(condition)                                                               \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: check failed: %s\n%s\n", __FILE__, __LINE__, #condition, \
                   fuzzContext().c_str());                                                  \
      std::abort();                                                                         \
    }                                                                                       \
  } while (false)
