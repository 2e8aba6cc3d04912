#include "results/results_table.h"

#include <gtest/gtest.h>

#include "engine/draw_script.h"
#include "engine/q_base.h"
#include "recording_display.h"

namespace {

SimParameters Model(int s, int capacity, ServiceModel model, double lambda, double mu) {
  SimParameters p;
  p.windowCount = s;
  p.capacity = capacity;
  p.serviceModel = model;
  p.meanInterarrivalTime = 1 / lambda;
  p.meanServiceTime = 1 / mu;
  p.endTime = 10;
  return p;
}

// One window, T = 10, a single customer arriving at 2.0 and served for 3.0.
TEST(MeasuredResults, OneServedCustomer) {
  RecordingDisplay display;
  DrawScript script{{2.0}, {3.0}};
  Q_base run(Model(1, -1, ServiceModel::Exponential, 0.5, 1), display, script);
  run.Run(false);

  ASSERT_EQ(display.tables.size(), 1u);
  const ResultsTable& t = display.tables[0];
  ASSERT_EQ(t.RowCount(), 18);
  const struct {
    int row;
    const char* measured;
  } cells[] = {{1, "10"},      {2, "1"},       {4, "20.0000"}, {7, "30.0000"}, {8, "30.0000"},
               {10, "0"},      {11, "0"},      {12, "0.3"},    {13, "1"},      {14, "0.0000"},
               {15, "0.0000"}, {16, "3.0000"}, {17, "3.0000"}};
  for (const auto& c : cells) {
    EXPECT_EQ(t.Cell(1, c.row), c.measured) << "row " << c.row;
  }
}

TEST(MeasuredResults, CustomersStillPresentAtTheEndRaiseTheDivisor) {
  RecordingDisplay display;
  DrawScript script{{1.0, 1.0}, {6.0, 1.0}};  // the second waits from 2 until 7, after T = 5
  SimParameters p = Model(1, -1, ServiceModel::Exponential, 0.5, 1);
  p.endTime = 5;
  Q_base run(p, display, script);
  run.Run(false);
  ASSERT_EQ(display.tables.size(), 1u);
  const ResultsTable& t = display.tables[0];
  EXPECT_EQ(t.Cell(1, 14), "0.0000");  // nobody left the line before T
  EXPECT_EQ(t.Cell(1, 16), "0.0000");  // nobody departed before T
  EXPECT_EQ(t.Cell(1, 7), "80.0000");  // all busy from 1 to 5, closed at T
  EXPECT_EQ(t.Cell(1, 10), "0");       // the stretch 2 … 5 with one waiting is left out
  EXPECT_EQ(run.windowBusyTimeAtEnd[0], 4.0);
  EXPECT_EQ(run.allBusyTimeAtEnd, 4.0);
}

TEST(ResultsTable, SingleWindowUnboundedLayoutWithTheory) {
  const SimParameters p = Model(1, -1, ServiceModel::Exponential, 0.8, 1);
  MeasuredResults m;
  m.windowBusyPercent = {80};
  const ResultsTable t = BuildResultsTable(p, m, ComputeTheory(p));
  ASSERT_EQ(t.RowCount(), 18);
  EXPECT_EQ(t.rows[0], (ResultsTable::Row{"系=M/M/s(∞)", "計測値", "理論値"}));
  for (const int empty : {5, 6, 9}) {
    EXPECT_EQ(t.rows[static_cast<std::size_t>(empty)], ResultsTable::Row{}) << empty;
  }
  const struct {
    int row;
    const char* theory;
  } theory[] = {{4, "20.0000"}, {7, "80.0000"}, {10, "3.2000"},
                {12, "4.0000"}, {14, "4.0000"}, {16, "5.0000"}};
  for (const auto& c : theory) {
    EXPECT_EQ(t.Cell(2, c.row), c.theory) << c.row;
  }
  for (const int row : {1, 2, 3, 8, 11, 13, 15, 17}) {
    EXPECT_EQ(t.Cell(2, row), "") << row;
  }
  EXPECT_EQ(t.Cell(1, 3), "0.8000");
}

TEST(ResultsTable, ThreeWindowsWithCapacityLayout) {
  const SimParameters p = Model(3, 10, ServiceModel::Exponential, 2, 1);
  MeasuredResults m;
  m.windowBusyPercent = {50, 40, 30};
  m.lossPercent = 1.5;
  m.meanQueueLength = 0.25;
  const ResultsTable t = BuildResultsTable(p, m, ComputeTheory(p));
  ASSERT_EQ(t.RowCount(), 20);
  EXPECT_EQ(t.Cell(0, 0), "系=M/M/s(N)");
  EXPECT_EQ(t.Cell(0, 5), "呼損率(％)");
  EXPECT_EQ(t.Cell(1, 5), "1.5000");
  EXPECT_NE(t.Cell(2, 5), "");
  EXPECT_EQ(t.Cell(0, 8), "窓口1の閉塞率(％)");
  EXPECT_EQ(t.Cell(0, 10), "窓口3の閉塞率(％)");
  EXPECT_EQ(t.Cell(1, 10), "30.0000");
  EXPECT_EQ(t.rows[11], ResultsTable::Row{});
  EXPECT_EQ(t.Cell(0, 12), "平均待ち行列長(人)");
  EXPECT_EQ(t.Cell(1, 12), "0.25");
  EXPECT_EQ(t.Cell(0, 19), "最大滞在時間 (t)");
}

TEST(ResultsTable, UniformServiceHasNoTheoryAndItsOwnNotation) {
  SimParameters p = Model(2, 5, ServiceModel::Uniform, 0.5, 1);
  p.arrivalOrder = 2;
  MeasuredResults m;
  m.windowBusyPercent = {1, 2};
  const ResultsTable t = BuildResultsTable(p, m, ComputeTheory(p));
  EXPECT_EQ(t.Cell(0, 0), "系=Er/GI/s(N)");
  for (int row = 1; row < t.RowCount(); ++row) {
    EXPECT_EQ(t.Cell(2, row), "") << row;
  }
}

TEST(ResultsTable, HeaderNotationByModel) {
  const struct {
    ServiceModel model;
    int r;
    int capacity;
    const char* text;
  } cases[] = {{ServiceModel::Erlang, 1, -1, "系=M/Ek/s(∞)"},
               {ServiceModel::Constant, 3, 4, "系=Er/D/s(N)"},
               {ServiceModel::Exponential, 2, -1, "系=Er/M/s(∞)"}};
  for (const auto& c : cases) {
    SimParameters p;
    p.serviceModel = c.model;
    p.arrivalOrder = c.r;
    p.capacity = c.capacity;
    EXPECT_EQ(HeaderNotation(p), c.text);
  }
}

}  // namespace
