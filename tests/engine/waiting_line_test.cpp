#include "engine/waiting_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<CustomerId> ids(const WaitingLine& line) {
  std::vector<CustomerId> ids;
  for (std::size_t i = 0; i < line.size(); ++i) {
    ids.push_back(line.at(i).id);
  }
  return ids;
}

}  // namespace

// A line kept as arrival times only must answer as whole records do, before and after an
// operation out of first-come order makes it keep records, and again once it has emptied.
TEST(WaitingLine, AnswersAlikeInFirstComeOrderAndOutOfIt) {
  WaitingLine line;
  for (CustomerId id = 10; id < 15; ++id) {
    line.push(Customer(id, -1, static_cast<double>(id) / 2));
  }
  EXPECT_EQ(line.frontId(), 10);
  EXPECT_EQ(line.find(13), 3U);
  EXPECT_EQ(line.find(9), WaitingLine::kNotFound);
  EXPECT_EQ(line.find(15), WaitingLine::kNotFound);
  EXPECT_EQ(line.arrivalTime(line.find(12)), 6.0);

  line.erase(line.find(12));  // one leaves from the middle
  EXPECT_EQ(ids(line), (std::vector<CustomerId>{10, 11, 13, 14}));
  EXPECT_EQ(line.find(12), WaitingLine::kNotFound);
  line.insert(Customer(12, -1, 6.0));  // and is put back at its place
  line.push(Customer(20, -1, 10.0));   // a gap in the ids
  EXPECT_EQ(ids(line), (std::vector<CustomerId>{10, 11, 12, 13, 14, 20}));
  EXPECT_EQ(line.arrivalTime(line.find(20)), 10.0);
  line.setWindow(line.find(14), -2);
  EXPECT_EQ(line.at(4).window, -2);

  line.popFront();
  EXPECT_EQ(line.frontId(), 11);
  while (!line.empty()) {
    line.popFront();
  }
  line.push(Customer(30, -1, 15.0));
  line.push(Customer(31, -1, 15.5));
  EXPECT_EQ(ids(line), (std::vector<CustomerId>{30, 31}));
  EXPECT_EQ(line.at(1).arrivalTime, 15.5);
  EXPECT_EQ(line.at(1).window, -1);
}
