#include "engine/departure_queue.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace {

// Eight pages per window and a year of four service times: a day is half the time between two
// departures when every window is busy, and few services wait a year. Chosen by measurement:
// longer days walk longer lists on a page, and cost more than the empty pages shorter ones skip.
constexpr int kPagesPerWindow = 8;
constexpr double kServicesPerYear = 4;
constexpr std::size_t kLeastPages = 64;  // one word of the occupied bits
constexpr std::size_t kMostPages = std::size_t{1} << 16;
// Days beyond this (an end at +∞, or a clock far beyond a day's length) share one day; their
// order is still decided by their ends.
constexpr double kLastDay = 4611686018427387904.0;  // 2^62

}  // namespace

DepartureQueue::DepartureQueue(int windowCount, double serviceTime)
    : nodes_(static_cast<std::size_t>(std::max(windowCount, 1))) {
  const auto wanted = static_cast<std::size_t>(std::max(windowCount, 1)) * kPagesPerWindow;
  const std::size_t pages = std::bit_ceil(std::clamp(wanted, kLeastPages, kMostPages));
  pages_.assign(pages, -1);
  occupied_.assign(pages / 64, 0);
  pageMask_ = pages - 1;
  daysPerTime_ = static_cast<double>(pages) / (kServicesPerYear * serviceTime);
  if (!(daysPerTime_ > 0) || !std::isfinite(daysPerTime_)) {
    daysPerTime_ = 1;
  }
}

// Monotone in the end, which is all the calendar needs: an earlier end never falls on a later
// day.
std::int64_t DepartureQueue::dayOf(double due) const {
  const double day = due * daysPerTime_;
  return day < kLastDay ? static_cast<std::int64_t>(day) : static_cast<std::int64_t>(kLastDay);
}

void DepartureQueue::add(double due, int window) {
  const auto w = static_cast<std::size_t>(window);
  Node& node = nodes_[w];
  node.due = due;
  node.day = dayOf(due);
  assert(node.day >= today_ && "a service cannot end before the last departure");
  const auto page = static_cast<std::size_t>(node.day) & pageMask_;
  node.previous = -1;
  node.next = pages_[page];
  if (node.next >= 0) {
    nodes_[static_cast<std::size_t>(node.next)].previous = window;
  }
  pages_[page] = window;
  occupied_[page / 64] |= std::uint64_t{1} << (page % 64);
  ++count_;
  const Entry entry{due, window};
  if (count_ == 1 || before(entry, first_)) {
    first_ = entry;
    firstDay_ = node.day;
  }
}

void DepartureQueue::removeFirst() {
  assert(count_ > 0);
  unlink(first_.window);
  --count_;
  today_ = firstDay_;
  if (count_ > 0) {
    findFirst();
  }
}

void DepartureQueue::unlink(int window) {
  const Node& node = nodes_[static_cast<std::size_t>(window)];
  const auto page = static_cast<std::size_t>(node.day) & pageMask_;
  if (node.previous >= 0) {
    nodes_[static_cast<std::size_t>(node.previous)].next = node.next;
  } else {
    pages_[page] = node.next;
  }
  if (node.next >= 0) {
    nodes_[static_cast<std::size_t>(node.next)].previous = node.previous;
  }
  if (pages_[page] < 0) {
    occupied_[page / 64] &= ~(std::uint64_t{1} << (page % 64));
  }
}

bool DepartureQueue::firstOfDay(std::int64_t day, Entry& found) const {
  const auto page = static_cast<std::size_t>(day) & pageMask_;
  bool any = false;
  for (int w = pages_[page]; w >= 0;) {
    const Node& node = nodes_[static_cast<std::size_t>(w)];
    const Entry entry{node.due, w};
    if (node.day == day && (!any || before(entry, found))) {
      found = entry;
      any = true;
    }
    w = node.next;
  }
  return any;
}

std::size_t DepartureQueue::nextOccupiedPage(std::size_t page) const {
  std::size_t index = page / 64;
  std::uint64_t word = occupied_[index] & (~std::uint64_t{0} << (page % 64));
  while (word == 0) {
    if (++index == occupied_.size()) {
      return pages_.size();
    }
    word = occupied_[index];
  }
  return index * 64 + static_cast<std::size_t>(std::countr_zero(word));
}

void DepartureQueue::findFirst() {
  const std::size_t pages = pages_.size();
  const std::size_t start = static_cast<std::size_t>(today_) & pageMask_;
  // Pages are read from today's on, each standing for the day `offset` days from today; a page
  // may also list services of later years, which wait for their own day.
  for (std::size_t offset = 0; offset < pages;) {
    const std::size_t page = (start + offset) & pageMask_;
    const std::size_t occupied = nextOccupiedPage(page);
    if (occupied == pages) {
      offset += pages - page;  // on from the first page
      continue;
    }
    offset += occupied - page;
    if (offset >= pages) {
      break;
    }
    const std::int64_t day = today_ + static_cast<std::int64_t>(offset);
    if (firstOfDay(day, first_)) {
      firstDay_ = day;
      return;
    }
    ++offset;
  }
  findFirstEverywhere();
}

void DepartureQueue::findFirstEverywhere() {
  bool any = false;
  for (std::size_t page = nextOccupiedPage(0); page < pages_.size();
       page = page + 1 < pages_.size() ? nextOccupiedPage(page + 1) : pages_.size()) {
    for (int w = pages_[page]; w >= 0;) {
      const Node& node = nodes_[static_cast<std::size_t>(w)];
      const Entry entry{node.due, w};
      if (!any || before(entry, first_)) {
        first_ = entry;
        firstDay_ = node.day;
        any = true;
      }
      w = node.next;
    }
  }
}
