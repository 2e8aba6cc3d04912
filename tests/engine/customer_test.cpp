/*
 * Checks CustomerList as the record of who is in the system, kept in arrival order, with window −1
 * marking a customer who still waits. Small cases fix what each operation does to that order. A
 * long seeded sequence then applies the same steps to the list and to a plain vector and compares
 * them. The last test asks for records that do not exist, which ends the process, so each such
 * call runs in a child process.
 */
#include "engine/customer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "recording_display.h"

namespace {

std::vector<int> Ids(const CustomerList& list) {
  std::vector<int> ids;
  for (const Customer& c : list.Records()) {
    ids.push_back(c.id);
  }
  return ids;
}

TEST(CustomerList, AddOnEmptyListMakesTheFirstRecord) {
  RecordingDisplay display;
  CustomerList list(display);
  list.Add(Customer(1, 0, 2.5));
  ASSERT_EQ(list.Size(), 1u);
  // Search gives back the arrival time of the customer with that id, not a position.
  EXPECT_EQ(list.Search(1), 2.5);
  EXPECT_EQ(list.Records().at(0).window, 0);
}

TEST(CustomerList, SearchQFindsTheFirstWaitingRecord) {
  RecordingDisplay display;
  CustomerList list(display);
  list.Add(Customer(4, 2, 1.0));
  list.Add(Customer(5, -1, 2.0));
  list.Add(Customer(6, -1, 3.0));
  EXPECT_EQ(list.Search_q(), 5);
  // Giving customer 5 a window ends its wait without moving its record, so the next search passes
  // over it and finds 6.
  list.Change(5, 0);
  EXPECT_EQ(list.Search_q(), 6);
}

TEST(CustomerList, DelKeepsTheOrderOfTheRest) {
  RecordingDisplay display;
  CustomerList list(display);
  for (int id = 1; id <= 5; ++id) {
    list.Add(Customer(id, -1, id * 1.0));
  }
  // Removes from the middle, then the head and the tail, then down to nothing, so each kind of
  // position is covered.
  list.Del(3);
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 4, 5}));
  list.Del(1);
  list.Del(5);
  EXPECT_EQ(Ids(list), (std::vector<int>{2, 4}));
  list.Del(2);
  list.Del(4);
  EXPECT_TRUE(list.Empty());
}

// The list must behave like a plain first-match list walked from the head, through growth and
// wrap-around of its ring: a seeded sequence of run-like operations (admissions, departures from
// windows, the head of the line taking a window, now and then a waiting customer leaving)
// checks it against one.
TEST(CustomerList, AgreesWithAPlainListThroughGrowthAndWrapAround) {
  constexpr int kWindows = 4;
  RecordingDisplay display;
  CustomerList list(display, kWindows);
  std::vector<Customer> plain;
  std::uint32_t state = 7;
  auto next = [&state](std::uint32_t bound) {
    // A fixed start value makes every run of the test take the same steps. Unsigned arithmetic
    // wraps by definition, and the shift drops the low bits, which repeat soonest in such a
    // generator.
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  };
  // Gives the lowest window nobody holds, or −1 when all four are taken.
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
  // Gives an index into plain, not a customer id, or −1 when nobody waits.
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
    // Arrivals take 55 steps in 100 for the first half, then 40, so the line first builds up and
    // later drains.
    if (op < (step < 10000 ? 55u : 40u)) {  // an arrival: the line grows, then shrinks
      // A newcomer takes a window only if nobody waits. With all windows busy freeWindow gave −1,
      // so the customer starts the line.
      const Customer c(++lastId, head < 0 ? window : -1, step * 0.5);
      list.Add(c);
      plain.push_back(c);
    } else if (window >= 0 && head >= 0) {  // the head of the line takes a free window
      ASSERT_EQ(list.Search_q(), plain[static_cast<std::size_t>(head)].id);
      list.Change(plain[static_cast<std::size_t>(head)].id, window);
      plain[static_cast<std::size_t>(head)].window = window;
    } else if (!plain.empty()) {  // someone leaves, usually from a window
      std::size_t index = next(static_cast<std::uint32_t>(plain.size()));
      // For op below 97 the index is held to the first four records, where customers at windows
      // usually stand, and the step is skipped if that one is waiting. The remaining values, 97 to
      // 99, may take anyone out, even from the middle of the line.
      if (op < 97) {
        index = std::min<std::size_t>(index, static_cast<std::size_t>(kWindows - 1));
        if (plain[index].window < 0) {
          continue;
        }
      }
      // Asked before Del, while the record is still there: searching for a missing id ends the
      // process.
      ASSERT_EQ(list.Search(plain[index].id), plain[index].arrivalTime);
      list.Del(plain[index].id);
      plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(index));
    }
    ASSERT_EQ(list.Size(), plain.size());
    // Sizes are compared after every completed operation, but the full contents only now and then,
    // as Records builds a whole vector.
    if (step % 97 == 0) {
      const std::vector<Customer> records = list.Records();
      for (std::size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(records[i].id, plain[i].id) << step;
        ASSERT_EQ(records[i].window, plain[i].window) << step;
      }
    }
  }
}

using ListOperation = std::function<void(CustomerList&)>;

struct FailureCase {
  const char* name;
  ListOperation operation;
  // A piece of a regular expression, so the parentheses in the cases are escaped to match
  // literally.
  const char* message;
};

TEST(CustomerListDeathTest, MissingRecordShowsItsNoticeAndEndsWithCode1) {
  // In this style the child starts the test program afresh instead of going on from a fork, which
  // matters if other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Id 9 is never added, and both customers added below hold windows, so Search_q has nobody
  // waiting to find.
  const FailureCase cases[] = {
      {"Change", [](CustomerList& l) { l.Change(9, 0); }, "\\(Change\\)"},
      {"Del", [](CustomerList& l) { l.Del(9); }, "\\(Del\\)"},
      {"Search", [](CustomerList& l) { l.Search(9); }, "\\(Search\\)"},
      {"Search_q", [](CustomerList& l) { l.Search_q(); }, "\\(Search_q\\)"},
  };
  for (const auto& c : cases) {
    // The block runs in the child, so the list is built inside it, and the pattern is matched
    // against what the child writes to standard error.
    EXPECT_EXIT(
        {
          RecordingDisplay display;
          CustomerList list(display);
          list.Add(Customer(1, 0, 1.0));
          list.Add(Customer(2, 1, 1.5));
          c.operation(list);
        },
        ::testing::ExitedWithCode(1), std::string("指定されたデータがありません") + c.message)
        << c.name;
  }
}

}  // namespace
