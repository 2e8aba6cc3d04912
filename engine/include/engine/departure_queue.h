#pragma once
// The services in progress ordered by their end, so that a run with hundreds of windows finds
// its next departure without comparing every window at every event.
//
// Departures come in time order and every new service ends no earlier than the clock, which
// stands at or after the last departure: the ends are monotone, and a radix heap keeps them
// in O(1) per new service and a few bucket moves per departure, whatever the number of
// windows. Its buckets hold the ends by the highest bit in which they differ from the last
// departure's end (the bits of a non-negative double order as its value does); each bucket
// remembers its earliest entry, so the first service is always at hand.

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <vector>

class DepartureQueue {
 public:
  struct Entry {
    double due;  ///< the end of the service, at least the last departure's
    int window;
  };

  bool empty() const { return occupied_ == 0; }
  /// The service that ends first; of several ending together, the one at the highest-numbered
  /// window, as a scan keeping the last of the smallest due times would find it.
  const Entry& first() const { return earliest_[static_cast<std::size_t>(firstBucket())]; }

  /// A service begins; it must not end before the last departure.
  void add(double due, int window) { put({due, window}); }

  /// The first service ends: it leaves the queue.
  void removeFirst() {
    const int bucket = firstBucket();
    const Entry gone = earliest_[static_cast<std::size_t>(bucket)];
    if (bucket != 0) {
      // The first entry becomes the last departure: every entry of its bucket now differs
      // from it in a lower bit, and it and its equals move to bucket 0.
      last_ = keyOf(gone.due);
      std::vector<Entry> moving;
      moving.swap(buckets_[static_cast<std::size_t>(bucket)]);
      occupied_ &= ~(std::uint64_t{1} << bucket);
      for (const Entry& entry : moving) {
        put(entry);
      }
      moving.clear();
      moving.swap(buckets_[static_cast<std::size_t>(bucket)]);  // keep the storage
    }
    // Bucket 0 holds the services ending exactly with the last departure: as a rule only the
    // one that ends now.
    std::vector<Entry>& equal = buckets_[0];
    if (equal.size() == 1) {
      equal.clear();
      occupied_ &= ~std::uint64_t{1};
      return;
    }
    for (std::size_t i = 0; i < equal.size(); ++i) {
      if (equal[i].window == gone.window) {
        equal[i] = equal.back();
        equal.pop_back();
        break;
      }
    }
    if (equal.empty()) {
      occupied_ &= ~std::uint64_t{1};
    } else {
      Entry earliest = equal.front();
      for (const Entry& entry : equal) {
        earliest = before(entry, earliest) ? entry : earliest;
      }
      earliest_[0] = earliest;
    }
  }

 private:
  // A non-negative double has no sign bit, so two ends differ at most in bit 62.
  static constexpr int kBuckets = 64;

  static std::uint64_t keyOf(double due) { return std::bit_cast<std::uint64_t>(due); }

  /// Earlier ends first; of equal ends, the higher-numbered window first.
  static bool before(const Entry& a, const Entry& b) {
    // Bitwise, not short-circuit: which of two services ends first is a coin toss, and a
    // branch on it would be mispredicted half the time.
    return (a.due < b.due) | ((a.due == b.due) & (a.window > b.window));
  }

  int firstBucket() const { return std::countr_zero(occupied_); }

  void put(const Entry& entry) {
    const std::uint64_t key = keyOf(entry.due);
    assert(key >= last_ && "a service cannot end before the last departure");
    const int bucket = key == last_ ? 0 : 64 - std::countl_zero(key ^ last_);
    const auto b = static_cast<std::size_t>(bucket);
    const std::uint64_t bit = std::uint64_t{1} << bucket;
    const bool earliest = ((occupied_ & bit) == 0) | before(entry, earliest_[b]);
    earliest_[b] = earliest ? entry : earliest_[b];
    occupied_ |= bit;
    buckets_[b].push_back(entry);
  }

  std::array<std::vector<Entry>, kBuckets> buckets_;
  std::array<Entry, kBuckets> earliest_{};  ///< of each occupied bucket
  std::uint64_t occupied_ = 0;              ///< a bit per bucket that holds entries
  std::uint64_t last_ = 0;                  ///< the key of the last departure's end
};
