/*
 * Holds the general paths behind the short inline ones of CustomerList: lookups that fall back to
 * a scan or a bisection, moves between seats and ring, and growth of both. Each operation looks
 * among the seated customers first, then in the waiting line, and ends in Fail if neither has the
 * id. The bisection relies on the ring staying in rising id order, which the insert and erase
 * steps preserve.
 */
#include "engine/customer.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/run_display.h"

namespace {
// Must be a power of two, since positions wrap by masking with the size minus one.
constexpr std::size_t kInitialRing = 64;
}

// At least one seat is made because a fresh seatOf_ entry is 0 and gets used as an index. With 100
// windows the table has 512 entries (400 rounded up).
CustomerList::CustomerList(RunDisplay& notices, int windowCount)
    : notices_(notices),
      seats_(static_cast<std::size_t>(std::max(windowCount, 1))),
      // Seated ids are recent ids, so a table a few times the window count rarely collides.
      seatOf_(std::bit_ceil(std::max<std::size_t>(64, 4 * seats_.size())), 0),
      seatMask_(seatOf_.size() - 1),
      ring_(kInitialRing),
      ringMask_(kInitialRing - 1) {}

std::size_t CustomerList::FindServing(int id) const {
  if (const std::size_t w = SeatAtOnce(id); w != kNotFound) {
    return w;
  }
  // The remembered seat is lost when a later id shares its table entry, as 5 and 69 do with 64
  // entries, so every seat is compared. Empty seats carry id 0, hence the test for a positive id.
  for (std::size_t w = 0; w < seats_.size(); ++w) {
    if (id > 0 && seats_[w].id == id) {
      return w;
    }
  }
  return kNotFound;
}

// Waiting ids rise; bisection finds one however they run.
std::size_t CustomerList::FindWaiting(int id) const {
  if (const std::size_t position = WaitingPositionAtOnce(id); position != kNotFound) {
    return position;
  }
  // Finds the first id not below the one sought. For 3, 5, 9 and id 5, the direct guess lands on
  // 9; bisection then narrows to position 1.
  std::size_t low = 0;
  std::size_t high = waitingCount_;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (Waiting(middle).id < id) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return (low < waitingCount_ && Waiting(low).id == id) ? low : kNotFound;
}

void CustomerList::GrowRing() {
  std::vector<Customer> bigger(ring_.size() * 2);
  for (std::size_t i = 0; i < waitingCount_; ++i) {
    bigger[i] = Waiting(i);
  }
  // The copy above reads through the old mask and head, so these change only afterwards. The line
  // now starts at slot 0, and doubling keeps the size a power of two.
  ring_ = std::move(bigger);
  ringMask_ = ring_.size() - 1;
  ringFirst_ = 0;
}

void CustomerList::PushWaiting(const Customer& customer) {
  // In a full ring the next slot wraps round to the head and would overwrite it.
  if (waitingCount_ == ring_.size()) {
    GrowRing();
  }
  Waiting(waitingCount_) = customer;
  ++waitingCount_;
}

// Keeps the waiting records in id order when one goes back from a window to the line.
void CustomerList::InsertWaiting(const Customer& customer) {
  PushWaiting(customer);
  for (std::size_t i = waitingCount_ - 1; i > 0 && Waiting(i - 1).id > customer.id; --i) {
    std::swap(Waiting(i - 1), Waiting(i));
  }
}

// Closes the gap from the shorter side: erasing position 1 of 10 moves one record and advances the
// head. The position must be below waitingCount_.
void CustomerList::EraseWaiting(std::size_t position) {
  if (position < waitingCount_ / 2) {
    for (std::size_t i = position; i > 0; --i) {
      Waiting(i) = Waiting(i - 1);
    }
    ringFirst_ = (ringFirst_ + 1) & ringMask_;
  } else {
    for (std::size_t i = position; i + 1 < waitingCount_; ++i) {
      Waiting(i) = Waiting(i + 1);
    }
  }
  --waitingCount_;
}

// The window must not be negative; callers check this before the cast. Seats only ever grow, so
// indices remembered in seatOf_ stay in range.
void CustomerList::Seat(const Customer& customer) {
  const auto w = static_cast<std::size_t>(customer.window);
  if (w >= seats_.size()) {
    seats_.resize(w + 1);
  }
  assert(seats_[w].id == 0 && "one customer per window");
  seats_[w] = customer;
  seatOf_[static_cast<std::size_t>(customer.id) & seatMask_] = w;
  ++serving_;
}

void CustomerList::AddSlowly(const Customer& customer) {
  if (customer.window >= 0) {
    Seat(customer);
  } else {
    assert(waitingCount_ == 0 || Waiting(waitingCount_ - 1).id < customer.id);
    PushWaiting(customer);
  }
}

void CustomerList::ChangeSlowly(int id, int window) {
  if (const std::size_t w = FindServing(id); w != kNotFound) {
    Customer customer = seats_[w];
    // Emptied before reseating, so that a customer given the window it already has finds the seat
    // free.
    seats_[w] = Customer();
    --serving_;
    customer.window = window;
    if (window >= 0) {
      Seat(customer);
    } else {
      InsertWaiting(customer);
    }
    return;
  }
  const std::size_t position = FindWaiting(id);
  if (position == kNotFound) {
    Fail("Change");
  }
  if (window < 0) {
    Waiting(position).window = window;
    return;
  }
  // Copied out first, because erasing shifts other records over this position.
  Customer customer = Waiting(position);
  customer.window = window;
  EraseWaiting(position);
  Seat(customer);
}

void CustomerList::DelSlowly(int id) {
  if (const std::size_t w = FindServing(id); w != kNotFound) {
    seats_[w] = Customer();
    --serving_;
    return;
  }
  const std::size_t position = FindWaiting(id);
  if (position == kNotFound) {
    Fail("Del");
  }
  EraseWaiting(position);
}

double CustomerList::SearchSlowly(int id) const {
  if (const std::size_t w = FindServing(id); w != kNotFound) {
    return seats_[w].arrivalTime;
  }
  const std::size_t position = FindWaiting(id);
  if (position == kNotFound) {
    Fail("Search");
  }
  return Waiting(position).arrivalTime;
}

std::vector<Customer> CustomerList::Records() const {
  std::vector<Customer> records;
  for (const Customer& seated : seats_) {
    if (seated.id != 0) {
      records.push_back(seated);
    }
  }
  // Seats are in window order, so they need sorting; the waiting records already rise by id.
  std::sort(records.begin(), records.end(),
            [](const Customer& a, const Customer& b) { return a.id < b.id; });
  for (std::size_t i = 0; i < waitingCount_; ++i) {
    records.push_back(Waiting(i));
  }
  return records;
}

void CustomerList::Fail(const char* operation) const {
  notices_.ShowNotice(std::string("指定されたデータがありません(") + operation + ")！");
  // _Exit runs no destructors or exit handlers and need not flush streams, so buffered output is
  // written out first.
  std::fflush(nullptr);
  std::_Exit(1);
}
