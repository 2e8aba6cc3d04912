#pragma once
// Admitted customers who have not left yet. In order of arrival they form the waiting line
// itself: those at a window come first, then the waiting ones in first-come order.

#include <cstddef>
#include <vector>

#include "engine/customer.h"
#include "engine/waiting_line.h"

/// The run's customer list, in arrival order (ids rise along it). Those at a window sit in one
/// seat per window and the waiting ones in the waiting line, so that no operation walks past
/// the customers in service and a line of a million waiting customers costs no more per event
/// than a short one. The event loop's own calls take the short paths defined inline below.
///
/// An operation that does not find its record means the run is broken: it raises
/// BrokenRunError with the notice that names the operation.
class CustomerList {
 public:
  explicit CustomerList(int windowCount = 1);

  /// Appends the customer at the tail; its id must be above every id in the list.
  void add(const Customer& customer);
  /// The record with this id gets the window.
  void assignWindow(CustomerId id, int window);
  /// Removes the record with this id.
  void remove(CustomerId id);
  /// Id of the first record whose window is negative: the head of the waiting line.
  CustomerId headOfLine() const;
  /// Arrival time of the record with this id.
  double arrivalTimeOf(CustomerId id) const;
  /// The customer with this id leaves the window that serves it: removes the record and
  /// returns its arrival time (as arrivalTimeOf, then remove).
  double leaveWindow(int window, CustomerId id);

  std::size_t size() const { return serving_ + line_.size(); }
  bool empty() const { return size() == 0; }
  /// Every record in list order (for inspection).
  std::vector<Customer> records() const;

 private:
  static constexpr std::size_t kNotFound = WaitingLine::kNotFound;

  /// Window of a seated customer, when the seat remembered for its id holds it.
  std::size_t seatAtOnce(CustomerId id) const;

  std::size_t findServing(CustomerId id) const;
  std::size_t findWaiting(CustomerId id) const;
  void seat(const Customer& customer);
  void addSlowly(const Customer& customer);
  void assignWindowSlowly(CustomerId id, int window);
  void removeSlowly(CustomerId id);
  double arrivalTimeOfSlowly(CustomerId id) const;
  [[noreturn]] static void fail(const char* operation);

  std::vector<Customer> seats_;      ///< by window; id 0 = nobody there
  std::vector<std::size_t> seatOf_;  ///< seat last taken by an id, by id & seatMask_
  std::size_t seatMask_;
  std::size_t serving_ = 0;
  WaitingLine line_;
};

inline std::size_t CustomerList::seatAtOnce(CustomerId id) const {
  const std::size_t w = seatOf_[static_cast<std::size_t>(id) & seatMask_];
  return id > 0 && seats_[w].id == id ? w : kNotFound;
}

inline void CustomerList::add(const Customer& customer) {
  const auto w = static_cast<std::size_t>(customer.window);
  if (customer.window >= 0 && w < seats_.size() && seats_[w].id == 0) {
    seats_[w] = customer;
    seatOf_[static_cast<std::size_t>(customer.id) & seatMask_] = w;
    ++serving_;
  } else if (customer.window < 0) {
    line_.push(customer);
  } else {
    addSlowly(customer);
  }
}

inline void CustomerList::assignWindow(CustomerId id, int window) {
  // The head of the line taking a free window.
  const auto w = static_cast<std::size_t>(window);
  if (!line_.empty() && line_.frontId() == id && window >= 0 && w < seats_.size() &&
      seats_[w].id == 0) {
    seats_[w] = Customer(id, window, line_.arrivalTime(0));
    seatOf_[static_cast<std::size_t>(id) & seatMask_] = w;
    ++serving_;
    line_.popFront();
  } else {
    assignWindowSlowly(id, window);
  }
}

inline void CustomerList::remove(CustomerId id) {
  if (const std::size_t w = seatAtOnce(id); w != kNotFound) {
    seats_[w] = Customer();
    --serving_;
  } else {
    removeSlowly(id);
  }
}

inline double CustomerList::arrivalTimeOf(CustomerId id) const {
  if (const std::size_t w = seatAtOnce(id); w != kNotFound) {
    return seats_[w].arrivalTime;
  }
  if (const std::size_t position = line_.find(id); position != kNotFound) {
    return line_.arrivalTime(position);
  }
  return arrivalTimeOfSlowly(id);
}

inline double CustomerList::leaveWindow(int window, CustomerId id) {
  const auto w = static_cast<std::size_t>(window);
  if (id > 0 && w < seats_.size() && seats_[w].id == id) {
    const double arrivalTime = seats_[w].arrivalTime;
    seats_[w] = Customer();
    --serving_;
    return arrivalTime;
  }
  const double arrivalTime = arrivalTimeOf(id);
  remove(id);
  return arrivalTime;
}

inline CustomerId CustomerList::headOfLine() const {
  if (line_.empty()) {
    fail("Search_q");
  }
  return line_.frontId();
}
