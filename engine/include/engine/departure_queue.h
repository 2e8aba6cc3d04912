#pragma once
// The services in progress ordered by their end, so that a run with hundreds of windows finds
// its next departure without comparing every window at every event.
//
// A calendar: time is cut into days of equal length, and each day's services hang in a list on
// the day's page, a page being reused every year (the number of pages times the day's length).
// The day is sized from the service time, so that a page holds at most about one service and
// the next departure is found on the page being read or a few pages on; a bit per page skips
// empty ones.
// Adding a service is O(1); so is a departure, on average, whatever the number of windows.
//
// Departures come in time order and every new service ends no earlier than the last departure,
// so no service is ever filed before the day being read. Which service is first is decided by
// comparing the ends themselves (the day only says where to look), so the order is exact.

#include <cstdint>
#include <vector>

class DepartureQueue {
 public:
  struct Entry {
    double due;  ///< the end of the service, at least the last departure's
    int window;
  };

  /// Room for one service at each of `windowCount` windows; `serviceTime` is a typical length
  /// of a service, which sets the day's length (any positive value gives the same order).
  explicit DepartureQueue(int windowCount = 1, double serviceTime = 1.0);

  bool empty() const { return count_ == 0; }
  /// The service that ends first; of several ending together, the one at the highest-numbered
  /// window, as a scan keeping the last of the smallest due times would find it.
  const Entry& first() const { return first_; }

  /// A service begins at a window that has none in the queue; it must not end before the last
  /// departure.
  void add(double due, int window);

  /// The first service ends: it leaves the queue.
  void removeFirst();

 private:
  /// Earlier ends first; of equal ends, the higher-numbered window first.
  static bool before(const Entry& a, const Entry& b) {
    // Bitwise, not short-circuit: which of two services ends first is a coin toss, and a
    // branch on it would be mispredicted half the time.
    return (a.due < b.due) | ((a.due == b.due) & (a.window > b.window));
  }

  std::int64_t dayOf(double due) const;
  void unlink(int window);
  /// The first service on the page of `day` filed under that very day, if any.
  bool firstOfDay(std::int64_t day, Entry& found) const;
  /// The first page from `page` to the last that lists a service; the page count if none does.
  std::size_t nextOccupiedPage(std::size_t page) const;
  /// Reads on from the last departure's day to the next service's.
  void findFirst();
  /// Every service compared: for a queue whose services all lie beyond a year.
  void findFirstEverywhere();

  /// A window's service in the calendar, linked with the others of its page.
  struct Node {
    double due = 0;
    std::int64_t day = 0;
    int next = -1;
    int previous = -1;
  };

  std::vector<Node> nodes_;              ///< by window
  std::vector<int> pages_;               ///< the first window listed on each page, −1 for none
  std::vector<std::uint64_t> occupied_;  ///< a bit per page that lists a service
  std::size_t pageMask_;
  double daysPerTime_;      ///< the inverse of a day's length
  std::int64_t today_ = 0;  ///< the day of the last departure: no service is filed before it
  std::size_t count_ = 0;
  Entry first_{0, -1};
  std::int64_t firstDay_ = 0;
};
