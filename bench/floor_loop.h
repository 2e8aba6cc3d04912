#pragma once
// The floor the engine is measured against: the smallest event loop that makes the same runs
// (Erlang arrivals, Erlang or exponential service, s windows, an unbounded line, arrivals up
// to T and those present served to the end) from the same random stream, and counts what the
// engine's totals count: arrivals, the time integrals of the line and of those present, the
// empty time, waits and sojourns with their maxima, and the busy times. It keeps only what it
// needs: each window's due time, in an array it scans or in a binary heap, and the waiting
// customers' arrival times in a first-in-first-out queue. Every draw is made in the engine's
// order and every total formed by the same expression, so that both give the same totals to
// the last bit.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <queue>
#include <utility>
#include <vector>

#include "engine/run_parameters.h"
#include "engine/run_totals.h"
#include "engine/uniform_source.h"

namespace bench {

namespace floor_detail {

inline double logOfProduct(UniformSource& random, int order) {
  double product = 1.0;
  for (int i = 0; i < order; ++i) {
    product = random.uniform01() * product;
  }
  return std::log(product);
}

inline double interarrival(const RunParameters& p, UniformSource& random) {
  return -(p.meanInterarrivalTime / p.arrivalOrder) * logOfProduct(random, p.arrivalOrder);
}

inline double service(const RunParameters& p, UniformSource& random) {
  if (p.serviceModel == ServiceModel::Exponential) {
    return -p.meanServiceTime * std::log(random.uniform01());
  }
  return -(p.meanServiceTime / p.serviceOrder) * logOfProduct(random, p.serviceOrder);
}

/// Busy windows' due times in an array: the next departure is a scan (the highest-numbered
/// of equal due times first), the window an arrival takes the lowest idle one.
class ScannedWindows {
 public:
  explicit ScannedWindows(int count)
      : due_(static_cast<std::size_t>(count), std::numeric_limits<double>::quiet_NaN()) {}
  /// The window whose service ends first, if it ends no later than `best`; else −1.
  int first(double& best) const {
    int found = -1;
    for (int i = 0; i < static_cast<int>(due_.size()); ++i) {
      if (due_[static_cast<std::size_t>(i)] <= best) {
        found = i;
        best = due_[static_cast<std::size_t>(i)];
      }
    }
    return found;
  }
  int takeIdle() const {
    int w = 0;
    while (!std::isnan(due_[static_cast<std::size_t>(w)])) {
      ++w;
    }
    return w;
  }
  void start(int window, double due) { due_[static_cast<std::size_t>(window)] = due; }
  void restart(int window, double due) { start(window, due); }
  void free(int window) {
    due_[static_cast<std::size_t>(window)] = std::numeric_limits<double>::quiet_NaN();
  }

 private:
  std::vector<double> due_;
};

/// Busy windows in a binary heap by due time, idle ones in a heap by number.
class HeapWindows {
 public:
  explicit HeapWindows(int count) {
    for (int w = 0; w < count; ++w) {
      idle_.push(w);
    }
  }
  int first(double& best) const {
    if (busy_.empty() || !(busy_.top().first <= best)) {
      return -1;
    }
    best = busy_.top().first;
    return busy_.top().second;
  }
  int takeIdle() {
    const int w = idle_.top();
    idle_.pop();
    return w;
  }
  void start(int window, double due) { busy_.emplace(due, window); }
  /// The first window's service ended and the next begins there.
  void restart(int window, double due) {
    busy_.pop();
    busy_.emplace(due, window);
  }
  void free(int window) {
    busy_.pop();
    idle_.push(window);
  }

 private:
  // Earliest first; of equal due times the highest-numbered window, as the engine takes them.
  struct Later {
    bool operator()(const std::pair<double, int>& a, const std::pair<double, int>& b) const {
      return a.first > b.first || (a.first == b.first && a.second < b.second);
    }
  };
  std::priority_queue<std::pair<double, int>, std::vector<std::pair<double, int>>, Later> busy_;
  std::priority_queue<int, std::vector<int>, std::greater<>> idle_;
};

template <class Windows>
RunTotals run(const RunParameters& p, UniformSource& random) {
  RunTotals totals;
  const int s = p.windowCount;
  Windows windows(s);
  std::vector<double> arrivedAt(static_cast<std::size_t>(s));
  std::vector<double> serviceStart(static_cast<std::size_t>(s));
  totals.windowBusyTime.assign(static_cast<std::size_t>(s), 0.0);
  std::deque<double> line;
  int queueLength = 0;
  int inSystem = 0;
  int idle = s;
  double now = 0;
  double queueLastChange = 0;
  double systemLastChange = 0;
  double allBusySince = 0;
  double horizon = p.endTime;
  double latest = std::numeric_limits<double>::quiet_NaN();
  double nextArrival = interarrival(p, random);
  const auto start = [&](int window, double arrived, bool afterDeparture) {
    arrivedAt[static_cast<std::size_t>(window)] = arrived;
    serviceStart[static_cast<std::size_t>(window)] = now;
    const double due = now + service(p, random);
    if (afterDeparture) {
      windows.restart(window, due);
    } else {
      windows.start(window, due);
    }
    latest = latest >= due ? latest : due;
  };
  for (;;) {
    double best = horizon;
    const bool arrivalFirst = nextArrival >= 0 && nextArrival < best;
    if (arrivalFirst) {
      best = nextArrival;
    }
    const int window = windows.first(best);
    if (window >= 0) {
      const auto w = static_cast<std::size_t>(window);
      now = best;
      inSystem -= 1;
      totals.systemArea += (inSystem + 1) * (now - systemLastChange);
      systemLastChange = now;
      const double sojourn = now - arrivedAt[w];
      totals.totalSojourn += sojourn;
      totals.maxSojourn = std::max(totals.maxSojourn, sojourn);
      totals.windowBusyTime[w] += now - serviceStart[w];
      if (queueLength > 0) {
        queueLength -= 1;
        totals.queueArea += (queueLength + 1) * (now - queueLastChange);
        queueLastChange = now;
        const double arrived = line.front();
        line.pop_front();
        const double wait = now - arrived;
        totals.totalWait += wait;
        totals.maxWait = std::max(totals.maxWait, wait);
        start(window, arrived, true);
      } else {
        windows.free(window);
        if (++idle == 1) {
          totals.allBusyTime += now - allBusySince;
        }
        if (idle == s) {
          latest = std::numeric_limits<double>::quiet_NaN();
        }
      }
    } else if (arrivalFirst) {
      now = nextArrival;
      nextArrival = now + interarrival(p, random);
      ++totals.arrivals;
      ++totals.admitted;
      inSystem += 1;
      totals.systemArea += (inSystem - 1) * (now - systemLastChange);
      if (inSystem - 1 == 0) {
        totals.emptyTime += now - systemLastChange;
      }
      systemLastChange = now;
      totals.maxInSystem = std::max(totals.maxInSystem, inSystem);
      if (queueLength > 0 || idle == 0) {
        line.push_back(now);
        queueLength += 1;
        totals.queueArea += (queueLength - 1) * (now - queueLastChange);
        queueLastChange = now;
        totals.maxQueueLength = std::max(totals.maxQueueLength, queueLength);
      } else {
        start(windows.takeIdle(), now, false);
        if (--idle == 0) {
          allBusySince = now;
        }
      }
    } else {
      now = horizon;
      nextArrival = -1;
      if (idle == s) {
        break;
      }
      horizon = latest;
    }
  }
  totals.clock = now;
  return totals;
}

}  // namespace floor_detail

/// The floor's run, windows scanned.
inline RunTotals floorRun(const RunParameters& p, UniformSource& random) {
  return floor_detail::run<floor_detail::ScannedWindows>(p, random);
}
/// The floor's run, busy windows in a binary heap.
inline RunTotals heapFloorRun(const RunParameters& p, UniformSource& random) {
  return floor_detail::run<floor_detail::HeapWindows>(p, random);
}

}  // namespace bench
