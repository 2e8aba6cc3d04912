/*
 * Checks the results table from two sides: scripted runs whose measured figures can be worked out
 * by hand, and tables built directly from hand-filled MeasuredResults together with computeTheory.
 * The scripted tests pass a DrawScript to SimulationRun and turn its totals into a report with
 * reportRun or reportTotals. Cells are addressed as column, then row: column 0 holds the labels, 1
 * the measured values, 2 the theory, and row 0 the header. Row numbers below the window rows
 * depend on the number of windows, so the expected indices hold for one layout only.
 */
#include "results/results_table.h"

#include <gtest/gtest.h>

#include "engine/draw_script.h"
#include "engine/simulation_run.h"
#include "results/run_report.h"
#include "results/theoretical_values.h"
#include "support/parameters.h"

namespace {

// The table of a scripted run, or none.
std::optional<ResultsTable> scriptedTable(const RunParameters& p, DrawScript script) {
  SimulationRun run(p, script);
  return reportRun(p, run.run());
}

// One window, T = 10, a single customer arriving at 2.0 and served for 3.0.
TEST(MeasuredResults, OneServedCustomer) {
  const auto table =
      scriptedTable(Parameters().rates(0.5, 1).endTime(10), DrawScript{{2.0}, {3.0}});
  // The table is optional, so this must stop the test before the dereference below.
  ASSERT_TRUE(table);
  const ResultsTable& t = *table;
  ASSERT_EQ(t.rowCount(), 18);
  // The window is busy from 2 to 5, three of ten units: 30.0000 in rows 7 and 8, and a mean of 0.3
  // present in row 12. Row 4 counts the two empty units before the arrival, giving 20.0000, and
  // not the stretch after the departure at 5.
  const struct {
    int row;
    const char* measured;
  } cells[] = {{1, "10"},      {2, "1"},       {4, "20.0000"}, {7, "30.0000"}, {8, "30.0000"},
               {10, "0"},      {11, "0"},      {12, "0.3"},    {13, "1"},      {14, "0.0000"},
               {15, "0.0000"}, {16, "3.0000"}, {17, "3.0000"}};
  for (const auto& c : cells) {
    EXPECT_EQ(t.cell(1, c.row), c.measured) << "row " << c.row;
  }
}

TEST(MeasuredResults, CustomersStillPresentAtTheEndRaiseTheDivisor) {
  // The second waits from 2 until 7, after T = 5.
  const auto table =
      scriptedTable(Parameters().rates(0.5, 1).endTime(5), DrawScript{{1.0, 1.0}, {6.0, 1.0}});
  ASSERT_TRUE(table);
  const ResultsTable& t = *table;
  EXPECT_EQ(t.cell(1, 14), "0.0000");  // nobody left the line before T
  EXPECT_EQ(t.cell(1, 16), "0.0000");  // nobody departed before T
  EXPECT_EQ(t.cell(1, 7), "80.0000");  // all busy from 1 to 5, closed at T
  EXPECT_EQ(t.cell(1, 10), "0");       // the stretch 2 … 5 with one waiting is left out
}

// Only an arrival before T is admitted: one at T itself finds the arrivals stopped. A run without
// anybody admitted has no table and says so; one stopped before T has measured nothing at all.
TEST(ReportRun, ARunThatAdmittedNobodyByItsEndTimeHasNoTable) {
  const struct {
    const char* name;
    double arrival;
    bool stoppedBeforeT;
    bool table;
    bool nobodyAdmitted;
  } cases[] = {
      {"an arrival just before T", 4.999, false, true, false},
      {"an arrival at T", 5.0, false, false, true},
      {"no arrival before T", 7.0, false, false, true},
      {"stopped before T", 1.0, true, false, false},
  };
  for (const auto& c : cases) {
    const RunParameters p = Parameters().endTime(5);
    DrawScript script{{c.arrival}, {1.0}};
    SimulationRun run(p, script);
    RunTotals totals = run.run();
    // The scripted run itself goes to its end; setting the clock back to 3, before T = 5, imitates
    // a run stopped early.
    if (c.stoppedBeforeT) {
      totals.clock = 3.0;
    }
    const RunReport report =
        reportTotals(p, totals, {true, false, false, std::nullopt, false, std::nullopt, false});
    EXPECT_EQ(report.reachedEndTime, !c.stoppedBeforeT) << c.name;
    EXPECT_EQ(report.table.has_value(), c.table) << c.name;
    EXPECT_EQ(report.measured.has_value(), c.table) << c.name;
    // A missing table has two causes that must stay distinct: the stopped run has none either, but
    // may not claim that nobody was admitted.
    EXPECT_EQ(report.nobodyAdmitted(), c.nobodyAdmitted) << c.name;
  }
}

TEST(ResultsTable, SingleWindowUnboundedLayoutWithTheory) {
  const RunParameters p = Parameters().rates(0.8, 1).endTime(10);
  MeasuredResults m;
  // The tests that build a table by hand give one entry for each window of the parameters.
  m.windowBusyPercent = {80};
  const ResultsTable t = buildResultsTable(p, m, computeTheory(p));
  ASSERT_EQ(t.rowCount(), 18);
  EXPECT_EQ(t.rows[0], (ResultsTable::Row{"系=M/M/s(∞)", "計測値", "理論値"}));
  // Row 5 is where the loss goes when there is a capacity; without one it stays blank instead of
  // moving the rows below it up. Row 9 is the gap after the single window's row.
  for (const int empty : {5, 6, 9}) {
    EXPECT_EQ(t.rows[static_cast<std::size_t>(empty)], ResultsTable::Row{}) << empty;
  }
  // With ρ = 0.8 the system is empty 20% of the time and the mean line is 0.64/0.2 = 3.2. Adding
  // 0.8 in service gives 4 present; the wait is 3.2/0.8 = 4, and one service time more gives 5.
  const struct {
    int row;
    const char* theory;
  } theory[] = {{4, "20.0000"}, {7, "80.0000"}, {10, "3.2000"},
                {12, "4.0000"}, {14, "4.0000"}, {16, "5.0000"}};
  for (const auto& c : theory) {
    EXPECT_EQ(t.cell(2, c.row), c.theory) << c.row;
  }
  for (const int row : {1, 2, 3, 8, 11, 13, 15, 17}) {
    EXPECT_EQ(t.cell(2, row), "") << row;
  }
  // Nothing set in m supplies this figure; it follows from the rates, 0.8 over 1.
  EXPECT_EQ(t.cell(1, 3), "0.8000");
}

TEST(ResultsTable, ThreeWindowsWithCapacityLayout) {
  const RunParameters p = Parameters().windows(3).capacity(10).rates(2, 1).endTime(10);
  MeasuredResults m;
  m.windowBusyPercent = {50, 40, 30};
  m.lossPercent = 1.5;
  m.meanQueueLength = 0.25;
  const ResultsTable t = buildResultsTable(p, m, computeTheory(p));
  // Two more windows than in the single layout add two rows: the windows take rows 8 to 10, the
  // gap moves from 9 to 11, and the mean line from 10 to 12.
  ASSERT_EQ(t.rowCount(), 20);
  EXPECT_EQ(t.cell(0, 0), "系=M/M/s(N)");
  EXPECT_EQ(t.cell(0, 5), "呼損率(％)");
  EXPECT_EQ(t.cell(1, 5), "1.5000");
  EXPECT_NE(t.cell(2, 5), "");
  EXPECT_EQ(t.cell(0, 8), "窓口1の閉塞率(％)");
  EXPECT_EQ(t.cell(0, 10), "窓口3の閉塞率(％)");
  EXPECT_EQ(t.cell(1, 10), "30.0000");
  EXPECT_EQ(t.rows[11], ResultsTable::Row{});
  EXPECT_EQ(t.cell(0, 12), "平均待ち行列長(人)");
  // Measured mean lengths are printed without padding zeros, whereas the percentages above carry
  // four decimals.
  EXPECT_EQ(t.cell(1, 12), "0.25");
  EXPECT_EQ(t.cell(0, 19), "最大滞在時間 (t)");
}

TEST(ResultsTable, UniformServiceHasNoTheoryAndItsOwnNotation) {
  const RunParameters p = Parameters()
                              .windows(2)
                              .capacity(5)
                              .service(ServiceModel::Uniform)
                              .rates(0.5, 1)
                              .arrivalOrder(2);
  MeasuredResults m;
  m.windowBusyPercent = {1, 2};
  const ResultsTable t = buildResultsTable(p, m, computeTheory(p));
  EXPECT_EQ(t.cell(0, 0), "系=Er/GI/s(N)");
  // Starts below the header, whose third cell is a column title; even the loss row stays blank in
  // spite of the capacity.
  for (int row = 1; row < t.rowCount(); ++row) {
    EXPECT_EQ(t.cell(2, row), "") << row;
  }
}

TEST(ResultsTable, HeaderNotationByModel) {
  const struct {
    ServiceModel model;
    int r;
    int capacity;
    // Arrival order 1 is written M and higher orders Er, with the letters r and k kept in place of
    // their numbers. A capacity of -1 stands for none and gives (∞).
    const char* text;
  } cases[] = {{ServiceModel::Erlang, 1, -1, "系=M/Ek/s(∞)"},
               {ServiceModel::Constant, 3, 4, "系=Er/D/s(N)"},
               {ServiceModel::Exponential, 2, -1, "系=Er/M/s(∞)"}};
  for (const auto& c : cases) {
    EXPECT_EQ(
        headerNotation(Parameters().service(c.model, 2).arrivalOrder(c.r).capacity(c.capacity)),
        c.text);
  }
}

}  // namespace
