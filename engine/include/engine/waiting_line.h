#pragma once
// The customers waiting for a window, in first-come order.
//
// In a run the waiting ids run without a gap, so the line keeps only their arrival times and
// the first id: 8 bytes a customer, which is what an overloaded run's memory is made of. Only
// an operation that breaks the run of ids (a customer put back in the line, one leaving from
// its middle) moves the line into whole records, until it is next empty.

#include <cstddef>
#include <deque>

#include "engine/customer.h"

class WaitingLine {
 public:
  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

  std::size_t size() const { return records_.empty() ? times_.size() : records_.size(); }
  bool empty() const { return times_.empty() && records_.empty(); }

  /// Appends at the tail; the id must be above every id in the line.
  void push(const Customer& customer) {
    if (records_.empty() && customer.window == -1 &&
        (times_.empty() || customer.id == firstId_ + static_cast<CustomerId>(times_.size()))) {
      if (times_.empty()) {
        firstId_ = customer.id;
      }
      times_.push_back(customer.arrivalTime);
      return;
    }
    pushRecord(customer);
  }

  /// The record at a position (0 = the head).
  Customer at(std::size_t position) const {
    if (records_.empty()) {
      return Customer(firstId_ + static_cast<CustomerId>(position), -1, times_[position]);
    }
    return records_[position];
  }
  CustomerId frontId() const { return records_.empty() ? firstId_ : records_.front().id; }
  double arrivalTime(std::size_t position) const {
    return records_.empty() ? times_[position] : records_[position].arrivalTime;
  }
  void popFront() {
    if (records_.empty()) {
      times_.pop_front();
      ++firstId_;
    } else {
      records_.pop_front();
    }
  }

  /// Position of the id in the line, or kNotFound.
  std::size_t find(CustomerId id) const {
    if (records_.empty()) {
      const auto distance = static_cast<std::size_t>(id - firstId_);
      return id >= firstId_ && distance < times_.size() ? distance : kNotFound;
    }
    return findRecord(id);
  }

  /// Puts a customer back in the line at its place in id order.
  void insert(const Customer& customer);
  void erase(std::size_t position);
  void setWindow(std::size_t position, int window);

 private:
  void pushRecord(const Customer& customer);
  std::size_t findRecord(CustomerId id) const;
  /// Turns the arrival times into whole records, for an operation out of first-come order.
  void keepRecords();

  std::deque<double> times_;  ///< arrival times of the ids firstId_, firstId_ + 1, …
  CustomerId firstId_ = 0;
  std::deque<Customer> records_;  ///< the line out of first-come order, ids rising
};
