#include "engine/customer_list.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <string>

#include "engine/broken_run_error.h"

namespace {
constexpr std::size_t kInitialRing = 64;
}

CustomerList::CustomerList(int windowCount)
    : seats_(static_cast<std::size_t>(std::max(windowCount, 1))),
      // Seated ids are recent ids, so a table a few times the window count rarely collides.
      seatOf_(std::bit_ceil(std::max<std::size_t>(64, 4 * seats_.size())), 0),
      seatMask_(seatOf_.size() - 1),
      ring_(kInitialRing),
      ringMask_(kInitialRing - 1) {}

std::size_t CustomerList::findServing(CustomerId id) const {
  if (const std::size_t w = seatAtOnce(id); w != kNotFound) {
    return w;
  }
  for (std::size_t w = 0; w < seats_.size(); ++w) {
    if (id > 0 && seats_[w].id == id) {
      return w;
    }
  }
  return kNotFound;
}

// Waiting ids rise; bisection finds one however they run.
std::size_t CustomerList::findWaiting(CustomerId id) const {
  if (const std::size_t position = waitingPositionAtOnce(id); position != kNotFound) {
    return position;
  }
  std::size_t low = 0;
  std::size_t high = waitingCount_;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (waiting(middle).id < id) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return (low < waitingCount_ && waiting(low).id == id) ? low : kNotFound;
}

void CustomerList::growRing() {
  std::vector<Customer> bigger(ring_.size() * 2);
  for (std::size_t i = 0; i < waitingCount_; ++i) {
    bigger[i] = waiting(i);
  }
  ring_ = std::move(bigger);
  ringMask_ = ring_.size() - 1;
  ringFirst_ = 0;
}

void CustomerList::pushWaiting(const Customer& customer) {
  if (waitingCount_ == ring_.size()) {
    growRing();
  }
  waiting(waitingCount_) = customer;
  ++waitingCount_;
}

// Keeps the waiting records in id order when one goes back from a window to the line.
void CustomerList::insertWaiting(const Customer& customer) {
  pushWaiting(customer);
  for (std::size_t i = waitingCount_ - 1; i > 0 && waiting(i - 1).id > customer.id; --i) {
    std::swap(waiting(i - 1), waiting(i));
  }
}

void CustomerList::eraseWaiting(std::size_t position) {
  if (position < waitingCount_ / 2) {
    for (std::size_t i = position; i > 0; --i) {
      waiting(i) = waiting(i - 1);
    }
    ringFirst_ = (ringFirst_ + 1) & ringMask_;
  } else {
    for (std::size_t i = position; i + 1 < waitingCount_; ++i) {
      waiting(i) = waiting(i + 1);
    }
  }
  --waitingCount_;
}

void CustomerList::seat(const Customer& customer) {
  const auto w = static_cast<std::size_t>(customer.window);
  if (w >= seats_.size()) {
    seats_.resize(w + 1);
  }
  assert(seats_[w].id == 0 && "one customer per window");
  seats_[w] = customer;
  seatOf_[static_cast<std::size_t>(customer.id) & seatMask_] = w;
  ++serving_;
}

void CustomerList::addSlowly(const Customer& customer) {
  if (customer.window >= 0) {
    seat(customer);
  } else {
    assert(waitingCount_ == 0 || waiting(waitingCount_ - 1).id < customer.id);
    pushWaiting(customer);
  }
}

void CustomerList::assignWindowSlowly(CustomerId id, int window) {
  if (const std::size_t w = findServing(id); w != kNotFound) {
    Customer customer = seats_[w];
    seats_[w] = Customer();
    --serving_;
    customer.window = window;
    if (window >= 0) {
      seat(customer);
    } else {
      insertWaiting(customer);
    }
    return;
  }
  const std::size_t position = findWaiting(id);
  if (position == kNotFound) {
    fail("Change");
  }
  if (window < 0) {
    waiting(position).window = window;
    return;
  }
  Customer customer = waiting(position);
  customer.window = window;
  eraseWaiting(position);
  seat(customer);
}

void CustomerList::removeSlowly(CustomerId id) {
  if (const std::size_t w = findServing(id); w != kNotFound) {
    seats_[w] = Customer();
    --serving_;
    return;
  }
  const std::size_t position = findWaiting(id);
  if (position == kNotFound) {
    fail("Del");
  }
  eraseWaiting(position);
}

double CustomerList::arrivalTimeOfSlowly(CustomerId id) const {
  if (const std::size_t w = findServing(id); w != kNotFound) {
    return seats_[w].arrivalTime;
  }
  const std::size_t position = findWaiting(id);
  if (position == kNotFound) {
    fail("Search");
  }
  return waiting(position).arrivalTime;
}

std::vector<Customer> CustomerList::records() const {
  std::vector<Customer> records;
  for (const Customer& seated : seats_) {
    if (seated.id != 0) {
      records.push_back(seated);
    }
  }
  std::sort(records.begin(), records.end(),
            [](const Customer& a, const Customer& b) { return a.id < b.id; });
  for (std::size_t i = 0; i < waitingCount_; ++i) {
    records.push_back(waiting(i));
  }
  return records;
}

void CustomerList::fail(const char* operation) {
  throw BrokenRunError(std::string("指定されたデータがありません(") + operation + ")！");
}
