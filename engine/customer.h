#pragma once
// Admitted customers who have not left yet, in order of arrival. The list is the waiting line
// itself: those at a window come first, then the waiting ones in first-come order.

#include <cstddef>
#include <vector>

class RunDisplay;

/// One admitted customer.
struct Customer {
  double arrivalTime = 0.0;  ///< simulation time of admission
  int id = 0;                ///< 1 for the first admitted arrival of the run, then 2, 3, …
  int window = -1;           ///< serving window, from 0; -1 while waiting

  Customer() = default;
  Customer(int id_, int window_, double arrivalTime_)
      : arrivalTime(arrivalTime_), id(id_), window(window_) {}
};

/// The run's customer list. Records live in one ring buffer in list order, so admitting a
/// customer allocates nothing once the buffer has grown, and a line of a million waiting
/// customers costs no walk: ids rise along the list and the waiting ones are consecutive, so
/// a record is found by position or by bisection, and deletions shift only the short side.
///
/// An operation that does not find its record means the run is broken: it shows a notice
/// naming itself and ends the program with exit code 1.
class CustomerList {
 public:
  explicit CustomerList(RunDisplay& notices);

  /// Appends the customer at the tail. Ids must rise along the list.
  void Add(const Customer& customer);
  /// The record with this id gets the window.
  void Change(int id, int window);
  /// Unlinks the record with this id.
  void Del(int id);
  /// Id of the first record whose window is negative: the head of the waiting line.
  int Search_q() const;
  /// Arrival time of the record with this id.
  double Search(int id) const;

  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  /// The record at a position of the list, from 0 (for inspection).
  const Customer& At(std::size_t position) const { return slots_[(first_ + position) & mask_]; }

 private:
  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

  Customer& Slot(std::size_t position) { return slots_[(first_ + position) & mask_]; }
  std::size_t Find(int id) const;
  void Grow();
  [[noreturn]] void Fail(const char* operation) const;

  RunDisplay& notices_;
  std::vector<Customer> slots_;
  std::size_t mask_;
  std::size_t first_ = 0;
  std::size_t size_ = 0;
};
