#pragma once
// The idle windows as a bit set with a summary level per 64 words, so that an arrival finds
// the lowest-numbered idle window in a few word operations however many windows there are.

#include <bit>
#include <cstdint>
#include <vector>

class IdleWindowSet {
 public:
  /// Every window idle.
  explicit IdleWindowSet(int windowCount);

  /// The lowest-numbered idle window; there must be one.
  int lowest() const {
    std::size_t index = 0;
    for (std::size_t level = levels_.size(); level-- > 0;) {
      index = index * 64 + static_cast<std::size_t>(std::countr_zero(levels_[level][index]));
    }
    return static_cast<int>(index);
  }

  void markBusy(int window) {
    auto index = static_cast<std::size_t>(window);
    for (std::vector<std::uint64_t>& words : levels_) {
      std::uint64_t& word = words[index / 64];
      word &= ~(std::uint64_t{1} << (index % 64));
      if (word != 0) {
        return;  // the word still holds an idle window, so the levels above are right
      }
      index /= 64;
    }
  }

  void markIdle(int window) {
    auto index = static_cast<std::size_t>(window);
    for (std::vector<std::uint64_t>& words : levels_) {
      std::uint64_t& word = words[index / 64];
      const bool wasEmpty = word == 0;
      word |= std::uint64_t{1} << (index % 64);
      if (!wasEmpty) {
        return;
      }
      index /= 64;
    }
  }

 private:
  /// levels_[0] has a bit per window; each level above a bit per word of the one below,
  /// up to a level of one word.
  std::vector<std::vector<std::uint64_t>> levels_;
};

inline IdleWindowSet::IdleWindowSet(int windowCount) {
  std::size_t bits = static_cast<std::size_t>(windowCount < 1 ? 1 : windowCount);
  do {
    std::vector<std::uint64_t> words((bits + 63) / 64, ~std::uint64_t{0});
    if (bits % 64 != 0) {
      words.back() = (std::uint64_t{1} << (bits % 64)) - 1;
    }
    levels_.push_back(std::move(words));
    bits = levels_.back().size();
  } while (bits > 1);
}
