#include "engine/customer_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/broken_run_error.h"

namespace {

std::vector<CustomerId> ids(const CustomerList& list) {
  std::vector<CustomerId> found;
  for (const Customer& c : list.records()) {
    found.push_back(c.id);
  }
  return found;
}

TEST(CustomerList, AddOnEmptyListMakesTheFirstRecord) {
  CustomerList list;
  list.add(Customer(1, 0, 2.5));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.arrivalTimeOf(1), 2.5);
  EXPECT_EQ(list.records().at(0).window, 0);
}

TEST(CustomerList, HeadOfLineIsTheFirstWaitingRecord) {
  CustomerList list;
  list.add(Customer(4, 2, 1.0));
  list.add(Customer(5, -1, 2.0));
  list.add(Customer(6, -1, 3.0));
  EXPECT_EQ(list.headOfLine(), 5);
  list.assignWindow(5, 0);
  EXPECT_EQ(list.headOfLine(), 6);
}

TEST(CustomerList, RemoveKeepsTheOrderOfTheRest) {
  CustomerList list;
  for (int id = 1; id <= 5; ++id) {
    list.add(Customer(id, -1, id * 1.0));
  }
  list.remove(3);
  EXPECT_EQ(ids(list), (std::vector<CustomerId>{1, 2, 4, 5}));
  list.remove(1);
  list.remove(5);
  EXPECT_EQ(ids(list), (std::vector<CustomerId>{2, 4}));
  list.remove(2);
  list.remove(4);
  EXPECT_TRUE(list.empty());
}

// The list must behave like a plain first-match list walked from the head, through a long
// waiting line and its leaving first-come order: a seeded sequence of run-like operations
// (admissions, departures from windows, the head of the line taking a window, now and then a
// waiting customer leaving) checks it against one.
TEST(CustomerList, AgreesWithAPlainListThroughALongLineAndLeavingItsOrder) {
  constexpr int kWindows = 4;
  CustomerList list(kWindows);
  std::vector<Customer> plain;
  std::uint32_t state = 7;
  auto next = [&state](std::uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  };
  auto freeWindow = [&plain] {
    for (int w = 0; w < kWindows; ++w) {
      bool taken = false;
      for (const Customer& c : plain) {
        taken = taken || c.window == w;
      }
      if (!taken) {
        return w;
      }
    }
    return -1;
  };
  auto firstWaiting = [&plain]() -> int {
    for (std::size_t i = 0; i < plain.size(); ++i) {
      if (plain[i].window < 0) {
        return static_cast<int>(i);
      }
    }
    return -1;
  };
  int lastId = 0;
  for (int step = 0; step < 20000; ++step) {
    const std::uint32_t op = next(100);
    const int window = freeWindow();
    const int head = firstWaiting();
    if (op < (step < 10000 ? 55u : 40u)) {  // an arrival: the line grows, then shrinks
      const Customer c(++lastId, head < 0 ? window : -1, step * 0.5);
      list.add(c);
      plain.push_back(c);
    } else if (window >= 0 && head >= 0) {  // the head of the line takes a free window
      ASSERT_EQ(list.headOfLine(), plain[static_cast<std::size_t>(head)].id);
      list.assignWindow(plain[static_cast<std::size_t>(head)].id, window);
      plain[static_cast<std::size_t>(head)].window = window;
    } else if (!plain.empty()) {  // someone leaves, usually from a window
      std::size_t index = next(static_cast<std::uint32_t>(plain.size()));
      if (op < 97) {
        index = std::min<std::size_t>(index, static_cast<std::size_t>(kWindows - 1));
        if (plain[index].window < 0) {
          continue;
        }
      }
      ASSERT_EQ(list.arrivalTimeOf(plain[index].id), plain[index].arrivalTime);
      list.remove(plain[index].id);
      plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(index));
    }
    ASSERT_EQ(list.size(), plain.size());
    if (step % 97 == 0) {
      const std::vector<Customer> records = list.records();
      for (std::size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(records[i].id, plain[i].id) << step;
        ASSERT_EQ(records[i].window, plain[i].window) << step;
      }
    }
  }
}

// A long run admits more than 2³¹ customers: their ids must go on counting.
TEST(CustomerList, IdsBeyondThirtyTwoBitsKeepTheirOrder) {
  constexpr CustomerId kFar = CustomerId{1} << 33;
  CustomerList list(2);
  list.add(Customer(kFar, 0, 1.0));
  list.add(Customer(kFar + 1, -1, 2.0));
  list.add(Customer(kFar + 2, -1, 3.0));
  EXPECT_EQ(list.headOfLine(), kFar + 1);
  EXPECT_EQ(list.leaveWindow(0, kFar), 1.0);
  list.assignWindow(kFar + 1, 0);
  EXPECT_EQ(list.headOfLine(), kFar + 2);
  EXPECT_EQ(list.arrivalTimeOf(kFar + 2), 3.0);
  EXPECT_EQ(ids(list), (std::vector<CustomerId>{kFar + 1, kFar + 2}));
}

using ListOperation = std::function<void(CustomerList&)>;

// A missing record means the run is broken; the notice names the operation that missed it.
TEST(CustomerList, MissingRecordRaisesBrokenRunErrorNamingTheOperation) {
  const struct {
    const char* name;
    ListOperation operation;
    const char* message;
  } cases[] = {
      {"assign", [](CustomerList& l) { l.assignWindow(9, 0); }, "(Change)"},
      {"remove", [](CustomerList& l) { l.remove(9); }, "(Del)"},
      {"arrival time", [](CustomerList& l) { l.arrivalTimeOf(9); }, "(Search)"},
      {"head of an empty line", [](CustomerList& l) { l.headOfLine(); }, "(Search_q)"},
  };
  for (const auto& c : cases) {
    CustomerList list;
    list.add(Customer(1, 0, 1.0));
    list.add(Customer(2, 1, 1.5));
    try {
      c.operation(list);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const BrokenRunError& error) {
      EXPECT_EQ(error.what(), std::string("指定されたデータがありません") + c.message + "！")
          << c.name;
    }
  }
}

}  // namespace
