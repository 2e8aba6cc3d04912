#include "results/run_report.h"

#include <cassert>
#include <new>

#include "engine/broken_run_error.h"
#include "engine/simulation_run.h"

RunReport reportTotals(const RunParameters& parameters, const RunTotals& totals,
                       ReportContents contents, const std::vector<RunTotals>& batchEnds) {
  RunReport report;
  report.parameters = parameters;
  report.totals = totals;
  report.reachedEndTime = !(totals.clock < parameters.endTime);
  report.endedAt = totals.clock;
  if (report.reachedEndTime && totals.admitted > 0) {
    report.measured = measureResults(totals);
  }
  if (contents.table) {
    report.tableTheory = computeTheory(parameters);
    if (report.measured) {
      report.table = buildResultsTable(parameters, *report.measured, *report.tableTheory);
    }
  }
  if (report.reachedEndTime) {
    if (contents.modelTheory) {
      report.theory = report.tableTheory ? modelTheory(parameters, *report.tableTheory)
                                         : modelTheory(parameters);
    }
    if (contents.intervals) {
      report.intervals = batchMeans(batchEnds);
    }
  }
  return report;
}

Expected<RunReport> makeRun(const RunParameters& parameters, UniformSource& random,
                            const RunObservers& observers, ReportContents contents) {
  try {
    SimulationRun run(parameters, random);
    RunTotals totals;
    if (contents.intervals) {
      // The intervals keep the totals at the ends of their batches: no other checkpoints.
      assert(observers.checkpoints.empty());
      RunObservers withBatchEnds = observers;
      withBatchEnds.checkpoints = batchEndTimes(parameters.endTime);
      totals = run.run(withBatchEnds);
    } else {
      totals = run.run(observers);
    }
    RunReport report = reportTotals(parameters, totals, contents, run.recordedTotals());
    report.endedAt = run.now();
    return report;
  } catch (const std::bad_alloc&) {
    return Problem{Problem::Kind::OutOfMemory, kOutOfMemoryNotice, {}};
  } catch (const BrokenRunError& error) {
    return Problem{Problem::Kind::BrokenRun, error.what(), {}};
  }
}

std::optional<ResultsTable> reportRun(const RunParameters& parameters, const RunTotals& totals) {
  return reportTotals(parameters, totals, {true, false, false}).table;
}
