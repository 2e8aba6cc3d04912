/*
 * Keeps each customer in one of two places: in seats_, indexed by window, while being served, or
 * in line_ while waiting. An id of 0 marks an empty seat, and serving_ counts the taken ones.
 * seatOf_ is a shortcut from an id's low bits to a window, and a scan of the seats backs it up.
 * The slow operations try the seats first, then the line, and throw if the id is in neither.
 */
#include "engine/customer_list.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <string>

#include "engine/broken_run_error.h"

// Each initializer reads the one before it, so the members must be declared in this order. The
// table size is a power of two for the mask to work: 20 windows ask for 80 entries and get 128.
CustomerList::CustomerList(int windowCount)
    : seats_(static_cast<std::size_t>(std::max(windowCount, 1))),
      // Seated ids are recent ids, so a table a few times the window count rarely collides.
      seatOf_(std::bit_ceil(std::max<std::size_t>(64, 4 * seats_.size())), 0),
      seatMask_(seatOf_.size() - 1) {}

std::size_t CustomerList::findServing(CustomerId id) const {
  if (const std::size_t w = seatAtOnce(id); w != kNotFound) {
    return w;
  }
  // With 64 entries, ids 1 and 65 share one, and the later seated overwrites it; the scan still
  // finds the other. Requiring id > 0 keeps a search for 0 from matching an empty seat.
  for (std::size_t w = 0; w < seats_.size(); ++w) {
    if (id > 0 && seats_[w].id == id) {
      return w;
    }
  }
  return kNotFound;
}

std::size_t CustomerList::findWaiting(CustomerId id) const {
  return line_.find(id);
}

// Needs a window of 0 or more, since a negative one would turn into a huge index. seats_ grows on
// demand, while seatOf_ keeps its size.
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
    line_.push(customer);
  }
}

void CustomerList::assignWindowSlowly(CustomerId id, int window) {
  if (const std::size_t w = findServing(id); w != kNotFound) {
    // Copied out and cleared before seating again, so that a move to the same window finds it
    // empty; seat() restores the count taken off here.
    Customer customer = seats_[w];
    seats_[w] = Customer();
    --serving_;
    customer.window = window;
    if (window >= 0) {
      seat(customer);
    } else {
      line_.insert(customer);
    }
    return;
  }
  const std::size_t position = findWaiting(id);
  if (position == kNotFound) {
    fail("Change");
  }
  if (window < 0) {
    line_.setWindow(position, window);
    return;
  }
  Customer customer = line_.at(position);
  customer.window = window;
  line_.erase(position);
  seat(customer);
}

void CustomerList::removeSlowly(CustomerId id) {
  if (const std::size_t w = findServing(id); w != kNotFound) {
    // The seatOf_ entry stays behind, so a lookup through it must compare the id in the seat.
    seats_[w] = Customer();
    --serving_;
    return;
  }
  const std::size_t position = findWaiting(id);
  if (position == kNotFound) {
    fail("Del");
  }
  line_.erase(position);
}

double CustomerList::arrivalTimeOfSlowly(CustomerId id) const {
  if (const std::size_t w = findServing(id); w != kNotFound) {
    return seats_[w].arrivalTime;
  }
  const std::size_t position = findWaiting(id);
  if (position == kNotFound) {
    fail("Search");
  }
  return line_.arrivalTime(position);
}

std::vector<Customer> CustomerList::records() const {
  std::vector<Customer> records;
  for (const Customer& seated : seats_) {
    if (seated.id != 0) {
      records.push_back(seated);
    }
  }
  // Seats are in window order, hence the sort; waiting customers follow in line order, unsorted.
  std::sort(records.begin(), records.end(),
            [](const Customer& a, const Customer& b) { return a.id < b.id; });
  for (std::size_t i = 0; i < line_.size(); ++i) {
    records.push_back(line_.at(i));
  }
  return records;
}

// Callers rely on this never returning: they would otherwise go on with kNotFound as a position.
void CustomerList::fail(const char* operation) {
  throw BrokenRunError(std::string("指定されたデータがありません(") + operation + ")！");
}
