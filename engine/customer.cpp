#include "engine/customer.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/run_display.h"

namespace {
constexpr std::size_t kInitialSlots = 64;
}

CustomerList::CustomerList(RunDisplay& notices)
    : notices_(notices), slots_(kInitialSlots), mask_(kInitialSlots - 1) {}

void CustomerList::Grow() {
  std::vector<Customer> bigger(slots_.size() * 2);
  for (std::size_t i = 0; i < size_; ++i) {
    bigger[i] = At(i);
  }
  slots_ = std::move(bigger);
  mask_ = slots_.size() - 1;
  first_ = 0;
}

void CustomerList::Add(const Customer& customer) {
  assert(size_ == 0 || At(size_ - 1).id < customer.id);
  if (size_ == slots_.size()) {
    Grow();
  }
  Slot(size_) = customer;
  ++size_;
}

std::size_t CustomerList::Find(int id) const {
  if (size_ == 0) {
    return kNotFound;
  }
  // The waiting customers at the tail carry consecutive ids: try the position that gives.
  const int lastId = At(size_ - 1).id;
  if (id <= lastId) {
    const auto distance = static_cast<std::size_t>(static_cast<long long>(lastId) - id);
    if (distance < size_ && At(size_ - 1 - distance).id == id) {
      return size_ - 1 - distance;
    }
  }
  std::size_t low = 0;
  std::size_t high = size_;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (At(middle).id < id) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return (low < size_ && At(low).id == id) ? low : kNotFound;
}

void CustomerList::Change(int id, int window) {
  const std::size_t position = Find(id);
  if (position == kNotFound) {
    Fail("Change");
  }
  Slot(position).window = window;
}

void CustomerList::Del(int id) {
  const std::size_t position = Find(id);
  if (position == kNotFound) {
    Fail("Del");
  }
  if (position < size_ / 2) {
    for (std::size_t i = position; i > 0; --i) {
      Slot(i) = At(i - 1);
    }
    first_ = (first_ + 1) & mask_;
  } else {
    for (std::size_t i = position; i + 1 < size_; ++i) {
      Slot(i) = At(i + 1);
    }
  }
  --size_;
}

int CustomerList::Search_q() const {
  for (std::size_t i = 0; i < size_; ++i) {
    if (At(i).window < 0) {
      return At(i).id;
    }
  }
  Fail("Search_q");
}

double CustomerList::Search(int id) const {
  const std::size_t position = Find(id);
  if (position == kNotFound) {
    Fail("Search");
  }
  return At(position).arrivalTime;
}

void CustomerList::Fail(const char* operation) const {
  notices_.ShowNotice(std::string("指定されたデータがありません(") + operation + ")！");
  std::fflush(nullptr);
  std::_Exit(1);
}
