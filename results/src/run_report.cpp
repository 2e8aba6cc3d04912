/*
 * Runs one simulation and gathers its measurements, theory and confidence intervals into a report,
 * then judges where theory and intervals disagree. makeRun attaches the checkpoints and histograms
 * that the requested contents need, runs, and passes the final and recorded totals to
 * reportTotals. The report's own methods compare its optional parts afterwards, and give an empty
 * answer when a part they need is absent.
 */
#include "results/run_report.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <new>
#include <utility>

#include "engine/simulation_run.h"
#include "results/queue_model.h"

RunReport reportTotals(const RunParameters& parameters, const RunTotals& totals,
                       const ReportContents& contents, const std::vector<RunTotals>& record) {
  RunReport report;
  report.parameters = parameters;
  report.totals = totals;
  report.reachedEndTime = !(totals.clock < parameters.endTime);
  report.endedAt = totals.clock;
  // A run that stopped early or admitted nobody has no measurements, so the table, which needs
  // them, stays absent too.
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
      // Values already computed for the table are handed on rather than computed a second time.
      report.theory = report.tableTheory ? modelTheory(parameters, *report.tableTheory)
                                         : modelTheory(parameters);
      // One more time than there are intervals, so the expected line covers both time 0 and the
      // end of the run.
      std::vector<double> times(kExpectedLinePoints + 1);
      for (int i = 0; i <= kExpectedLinePoints; ++i) {
        times[static_cast<std::size_t>(i)] = parameters.endTime * i / kExpectedLinePoints;
      }
      report.runLengthTheory = runLengthTheory(parameters, TransientMethod::Automatic, times);
    }
    if (contents.warmup) {
      // One cut for both: the intervals' equal batches, or the whole rest for a summary.
      report.warmup = contents.warmup;
      const std::optional<WarmupCut> cut = cutWarmup(*contents.warmup, record, parameters.endTime,
                                                     contents.intervals ? kBatchCount : 1);
      if (cut) {
        report.warmupTime = cut->time;
        // Subtracting the totals at the cut leaves what happened after it, so these measurements
        // exclude the start-up period.
        const RunTotals after = totalsBetween(cut->start, totals);
        if (after.admitted > 0 && after.clock > 0.0) {
          report.measuredAfterWarmup = measureResults(after);
        }
      }
      if (contents.intervals && cut) {
        report.intervals = batchMeans(cut->start, cut->batchEnds);
      } else if (contents.intervals) {
        report.intervals = BatchMeans{};
        // Every quantity gets the same reason, which lets intervalAbsence report the first one for
        // all of them.
        for (BatchMeansResult& result : report.intervals->results) {
          result.absence = "the warm-up leaves too little of the run for " +
                           std::to_string(kBatchCount) + " batches";
        }
      }
    } else if (contents.intervals) {
      report.intervals = batchMeans(record);
    }
  }
  return report;
}

// Finds quantities whose interval excludes the steady-state value but includes the one for a run
// of this length from empty. With 5 ± 0.5 measured, a steady 5.8 and a run-length 5.3 mark the
// quantity as biased. A warm-up cut gives an empty list, because the run-length theory still
// includes the start that the intervals leave out.
std::vector<TheoryQuantity> RunReport::startUpBiased() const {
  std::vector<TheoryQuantity> biased;
  if (!intervals || !theory || !runLengthTheory || warmupTime) {
    return biased;
  }
  for (const TheoryQuantity q : kBatchQuantities) {
    const std::optional<BatchMeansInterval>& interval = intervals->of(q)->interval;
    const std::optional<TheoryValue>& steady = (*theory)[q];
    const std::optional<TheoryValue>& fromEmpty = (*runLengthTheory)[q];
    if (!interval || !steady || !fromEmpty) {
      continue;
    }
    const auto inside = [&interval](double value) {
      return std::abs(value - interval->measured) <= interval->halfWidth;
    };
    if (!inside(steady->value) && inside(fromEmpty->value)) {
      biased.push_back(q);
    }
  }
  return biased;
}

std::vector<RunReport::IntervalMiss> RunReport::intervalMisses() const {
  std::vector<IntervalMiss> misses;
  if (!intervals || !theory || warmupTime) {
    return misses;
  }
  const std::vector<TheoryQuantity> biased = startUpBiased();
  for (const TheoryQuantity q : kBatchQuantities) {
    const std::optional<BatchMeansInterval>& interval = intervals->of(q)->interval;
    const std::optional<TheoryValue>& steady = (*theory)[q];
    // A value exactly on the interval's edge counts as inside, as it does in startUpBiased.
    if (!interval || !steady ||
        std::abs(steady->value - interval->measured) <= interval->halfWidth) {
      continue;
    }
    using Cause = IntervalMiss::Cause;
    // The order sets the priority: start-up bias wins even when the steady value is an
    // approximation, and chance is what remains when neither explains the miss.
    const Cause cause = std::find(biased.begin(), biased.end(), q) != biased.end() ? Cause::StartUp
                        : steady->method.kind == TheoryMethod::Kind::Approximation
                            ? Cause::Approximation
                            : Cause::Chance;
    misses.push_back({q, cause});
  }
  return misses;
}

std::string RunReport::intervalAbsence() const {
  if (!intervals) {
    return {};
  }
  // A single available interval is enough for an empty answer; a reason is returned only when all
  // quantities lack one.
  for (const BatchMeansResult& result : intervals->results) {
    if (result.interval) {
      return {};
    }
  }
  return intervals->results.front().absence;
}

Expected<RunReport> makeRun(const RunParameters& parameters, UniformSource& random,
                            const RunObservers& observers, ReportContents contents) {
  // The try block spans both the run and the report, so running out of memory in either comes back
  // as a Problem instead of an exception.
  try {
    SimulationRun run(parameters, random);
    RunObservers followed = observers;
    if (contents.intervals || contents.warmup) {
      // The intervals keep the totals at the ends of their batches, or on the warm-up's finer
      // grid: no other checkpoints.
      assert(observers.checkpoints.empty());
      followed.checkpoints = contents.warmup ? warmupCheckpoints(parameters.endTime)
                                             : batchEndTimes(parameters.endTime);
    }
    // The observers hold plain pointers to these histograms, so both must outlive the call to run.
    WaitHistogram waits;
    WaitHistogram sojourns;
    if (contents.waits) {
      followed.waits = &waits;
      followed.sojourns = &sojourns;
    }
    const RunTotals totals = run.run(followed);
    RunReport report = reportTotals(parameters, totals, contents, run.recordedTotals());
    report.endedAt = run.now();
    if (contents.waits && report.reachedEndTime) {
      if (report.measured) {
        // Without a service level target, the mean service time takes its place. This has to read
        // the waits before they are moved into the report below.
        report.measured->waits = measureWaits(
            waits, contents.serviceLevelTarget.value_or(queueModelOf(parameters).meanService));
      }
      // Histograms are kept only when waits were requested as well, since nothing fills them
      // otherwise.
      if (contents.histograms) {
        report.waits = std::move(waits);
        report.sojourns = std::move(sojourns);
      }
    }
    return report;
  } catch (const std::bad_alloc&) {
    return Problem{Problem::Kind::OutOfMemory, kOutOfMemoryNotice, {}};
  }
}

// The result is empty when the totals stop short of the end time or contain no admitted customer.
std::optional<ResultsTable> reportRun(const RunParameters& parameters, const RunTotals& totals) {
  return reportTotals(parameters, totals,
                      {true, false, false, std::nullopt, false, std::nullopt, false})
      .table;
}
