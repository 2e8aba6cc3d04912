/*
 * Keeps the line in one of two forms: bare times whose ids run on from firstId_, or full records
 * sorted by id. Operations that the bare form cannot express call keepRecords() first, which moves
 * the whole line over to records.
 */
#include "engine/waiting_line.h"

#include <algorithm>

void WaitingLine::keepRecords() {
  if (!records_.empty() || times_.empty()) {
    return;
  }
  for (std::size_t i = 0; i < times_.size(); ++i) {
    records_.emplace_back(firstId_ + static_cast<CustomerId>(i), -1, times_[i]);
  }
  times_ = std::deque<double>();
}

// Appends without searching, so the id must not be below the last one, or the binary searches by
// id would fail.
void WaitingLine::pushRecord(const Customer& customer) {
  keepRecords();
  records_.push_back(customer);
}

std::size_t WaitingLine::findRecord(CustomerId id) const {
  const auto found = std::lower_bound(records_.begin(), records_.end(), id,
                                      [](const Customer& c, CustomerId key) { return c.id < key; });
  return found != records_.end() && found->id == id
             ? static_cast<std::size_t>(found - records_.begin())
             : kNotFound;
}

void WaitingLine::insert(const Customer& customer) {
  keepRecords();
  const auto place = std::upper_bound(records_.begin(), records_.end(), customer.id,
                                      [](CustomerId key, const Customer& c) { return key < c.id; });
  records_.insert(place, customer);
}

void WaitingLine::erase(std::size_t position) {
  if (position == 0) {
    popFront();
    return;
  }
  // Removing from the middle would break the run of consecutive ids that bare times depend on.
  keepRecords();
  records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(position));
}

void WaitingLine::setWindow(std::size_t position, int window) {
  // Bare times already stand for window -1, as keepRecords() fills in, so nothing needs
  // converting.
  if (records_.empty() && window == -1) {
    return;
  }
  keepRecords();
  records_[position].window = window;
}
