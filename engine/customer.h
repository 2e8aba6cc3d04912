#pragma once
// Admitted customers who have not left yet. In order of arrival they form the waiting line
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

/// The run's customer list, in arrival order (ids rise along it). Those at a window sit in one
/// seat per window and the waiting ones in a ring buffer, so that no operation walks past the
/// customers in service, admitting a customer allocates nothing once the ring has grown, and a
/// line of a million waiting customers costs no more per event than a short one. The event
/// loop's own calls take the short paths defined inline below.
///
/// An operation that does not find its record means the run is broken: it shows a notice
/// naming itself and ends the program with exit code 1.
class CustomerList {
 public:
  explicit CustomerList(RunDisplay& notices, int windowCount = 1);

  /// Appends the customer at the tail; its id must be above every id in the list.
  void Add(const Customer& customer);
  /// The record with this id gets the window.
  void Change(int id, int window);
  /// Removes the record with this id.
  void Del(int id);
  /// Id of the first record whose window is negative: the head of the waiting line.
  int Search_q() const;
  /// Arrival time of the record with this id.
  double Search(int id) const;

  std::size_t Size() const { return serving_ + waitingCount_; }
  bool Empty() const { return Size() == 0; }
  /// Every record in list order (for inspection).
  std::vector<Customer> Records() const;

 private:
  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

  const Customer& Waiting(std::size_t position) const {
    return ring_[(ringFirst_ + position) & ringMask_];
  }
  Customer& Waiting(std::size_t position) { return ring_[(ringFirst_ + position) & ringMask_]; }
  /// Position in the line, when the id is there and the waiting ids run without a gap.
  std::size_t WaitingPositionAtOnce(int id) const;
  /// Window of a seated customer, when the seat remembered for its id holds it.
  std::size_t SeatAtOnce(int id) const;

  std::size_t FindServing(int id) const;
  std::size_t FindWaiting(int id) const;
  void Seat(const Customer& customer);
  void PushWaiting(const Customer& customer);
  void InsertWaiting(const Customer& customer);
  void EraseWaiting(std::size_t position);
  void GrowRing();
  void AddSlowly(const Customer& customer);
  void ChangeSlowly(int id, int window);
  void DelSlowly(int id);
  double SearchSlowly(int id) const;
  [[noreturn]] void Fail(const char* operation) const;

  RunDisplay& notices_;
  std::vector<Customer> seats_;      ///< by window; id 0 = nobody there
  std::vector<std::size_t> seatOf_;  ///< seat last taken by an id, by id & seatMask_
  std::size_t seatMask_;
  std::size_t serving_ = 0;
  std::vector<Customer> ring_;  ///< waiting customers, ids rising from ringFirst_
  std::size_t ringMask_;
  std::size_t ringFirst_ = 0;
  std::size_t waitingCount_ = 0;
};

inline std::size_t CustomerList::WaitingPositionAtOnce(int id) const {
  if (waitingCount_ == 0) {
    return kNotFound;
  }
  const auto distance = static_cast<std::size_t>(static_cast<long long>(id) - Waiting(0).id);
  return distance < waitingCount_ && Waiting(distance).id == id ? distance : kNotFound;
}

inline std::size_t CustomerList::SeatAtOnce(int id) const {
  const std::size_t w = seatOf_[static_cast<std::size_t>(id) & seatMask_];
  return id > 0 && seats_[w].id == id ? w : kNotFound;
}

inline void CustomerList::Add(const Customer& customer) {
  const auto w = static_cast<std::size_t>(customer.window);
  if (customer.window >= 0 && w < seats_.size() && seats_[w].id == 0) {
    seats_[w] = customer;
    seatOf_[static_cast<std::size_t>(customer.id) & seatMask_] = w;
    ++serving_;
  } else {
    AddSlowly(customer);
  }
}

inline void CustomerList::Change(int id, int window) {
  // The head of the line taking a free window.
  const auto w = static_cast<std::size_t>(window);
  if (waitingCount_ != 0 && Waiting(0).id == id && window >= 0 && w < seats_.size() &&
      seats_[w].id == 0) {
    seats_[w] = Waiting(0);
    seats_[w].window = window;
    seatOf_[static_cast<std::size_t>(id) & seatMask_] = w;
    ++serving_;
    ringFirst_ = (ringFirst_ + 1) & ringMask_;
    --waitingCount_;
  } else {
    ChangeSlowly(id, window);
  }
}

inline void CustomerList::Del(int id) {
  if (const std::size_t w = SeatAtOnce(id); w != kNotFound) {
    seats_[w] = Customer();
    --serving_;
  } else {
    DelSlowly(id);
  }
}

inline double CustomerList::Search(int id) const {
  if (const std::size_t w = SeatAtOnce(id); w != kNotFound) {
    return seats_[w].arrivalTime;
  }
  if (const std::size_t position = WaitingPositionAtOnce(id); position != kNotFound) {
    return Waiting(position).arrivalTime;
  }
  return SearchSlowly(id);
}

inline int CustomerList::Search_q() const {
  if (waitingCount_ == 0) {
    Fail("Search_q");
  }
  return Waiting(0).id;
}
