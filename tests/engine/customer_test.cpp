#include "engine/customer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "recording_display.h"

namespace {

std::vector<int> Ids(const CustomerList& list) {
  std::vector<int> ids;
  for (std::size_t i = 0; i < list.Size(); ++i) {
    ids.push_back(list.At(i).id);
  }
  return ids;
}

TEST(CustomerList, AddOnEmptyListMakesTheFirstRecord) {
  RecordingDisplay display;
  CustomerList list(display);
  list.Add(Customer(1, 0, 2.5));
  ASSERT_EQ(list.Size(), 1u);
  EXPECT_EQ(list.Search(1), 2.5);
  EXPECT_EQ(list.At(0).window, 0);
}

TEST(CustomerList, SearchQFindsTheFirstWaitingRecord) {
  RecordingDisplay display;
  CustomerList list(display);
  list.Add(Customer(4, 2, 1.0));
  list.Add(Customer(5, -1, 2.0));
  list.Add(Customer(6, -1, 3.0));
  EXPECT_EQ(list.Search_q(), 5);
  list.Change(5, 0);
  EXPECT_EQ(list.Search_q(), 6);
}

TEST(CustomerList, DelKeepsTheOrderOfTheRest) {
  RecordingDisplay display;
  CustomerList list(display);
  for (int id = 1; id <= 5; ++id) {
    list.Add(Customer(id, -1, id * 1.0));
  }
  list.Del(3);
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 4, 5}));
  list.Del(1);
  list.Del(5);
  EXPECT_EQ(Ids(list), (std::vector<int>{2, 4}));
  list.Del(2);
  list.Del(4);
  EXPECT_TRUE(list.Empty());
}

// The list must behave like a plain first-match list walked from the head, through wrap-around
// of its ring and growth; a seeded sequence of run-like operations checks it against one.
TEST(CustomerList, AgreesWithAPlainListThroughGrowthAndWrapAround) {
  RecordingDisplay display;
  CustomerList list(display);
  std::vector<Customer> plain;
  std::uint32_t state = 7;
  auto next = [&state](std::uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  };
  int lastId = 0;
  for (int step = 0; step < 20000; ++step) {
    const std::uint32_t op = next(10);
    if (plain.empty() || op < 5 || (step > 10000 && op < 4)) {
      const Customer c(++lastId, static_cast<int>(next(3)) - 1, step * 0.5);
      list.Add(c);
      plain.push_back(c);
    } else {
      const std::size_t index = next(static_cast<std::uint32_t>(plain.size()));
      const int id = plain[index].id;
      ASSERT_EQ(list.Search(id), plain[index].arrivalTime);
      if (op < 8) {
        list.Del(id);
        plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(index));
      } else {
        list.Change(id, 3);
        plain[index].window = 3;
      }
    }
    ASSERT_EQ(list.Size(), plain.size());
    if (step % 97 == 0) {
      for (std::size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(list.At(i).id, plain[i].id);
        ASSERT_EQ(list.At(i).window, plain[i].window);
      }
    }
  }
}

using ListOperation = std::function<void(CustomerList&)>;

struct FailureCase {
  const char* name;
  ListOperation operation;
  const char* message;
};

TEST(CustomerListDeathTest, MissingRecordShowsItsNoticeAndEndsWithCode1) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const FailureCase cases[] = {
      {"Change", [](CustomerList& l) { l.Change(9, 0); }, "\\(Change\\)"},
      {"Del", [](CustomerList& l) { l.Del(9); }, "\\(Del\\)"},
      {"Search", [](CustomerList& l) { l.Search(9); }, "\\(Search\\)"},
      {"Search_q", [](CustomerList& l) { l.Search_q(); }, "\\(Search_q\\)"},
  };
  for (const auto& c : cases) {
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
