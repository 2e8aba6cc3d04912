// Runs of random small models: every run ends, counts what it should, and its table has its
// rows; nothing in it is broken.

#include "engine/simulation_run.h"
#include "fuzz_input.h"
#include "results/measured_results.h"
#include "results/run_report.h"

// The order of the reads decides what an input means, so moving one changes the model a saved
// input stands for. Empty input reads as zeros and gives the low ends: one window, unbounded
// capacity, end time 1.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  RunParameters p;
  p.serviceModel = static_cast<ServiceModel>(in.whole(0, 3));
  p.arrivalOrder = in.whole(1, 8);
  p.serviceOrder = in.whole(1, 8);
  p.windowCount = in.whole(1, 48);
  p.capacity = in.whole(0, 3) == 0 ? Capacity::unbounded() : Capacity::limitedTo(in.whole(1, 30));
  p.meanInterarrivalTime = 1.0 / in.spread(0.05, 20.0);
  p.meanServiceTime = 1.0 / in.spread(0.05, 20.0);
  p.shortestServiceTime = in.spread(0.01, 5.0);
  // The added part is at least 0.001, so the longest time stays above the shortest.
  p.longestServiceTime = p.shortestServiceTime + in.spread(0.001, 5.0);
  p.endTime = in.spread(1.0, 60.0);
  UniformSource random(static_cast<std::uint32_t>(in.bits(4)));

  SimulationRun run(p, random);
  const RunTotals t = run.run();
  FUZZ_CHECK(t.clock == p.endTime);
  FUZZ_CHECK(t.admitted + t.lost == t.arrivals);
  FUZZ_CHECK(!p.capacity.isUnbounded() || t.lost == 0);
  FUZZ_CHECK(p.capacity.isUnbounded() || t.maxInSystem <= p.capacity.limit());
  FUZZ_CHECK(t.maxQueueLength <= t.maxInSystem);
  // Customers still present at the end time must be gone from the run once run() returns.
  FUZZ_CHECK(run.inSystem() == 0 && run.queueLength() == 0);
  // Measured results are asked for only when someone was admitted; reportRun is called either way
  // and must then give no table.
  if (t.admitted > 0) {
    const MeasuredResults m = measureResults(t);
    FUZZ_CHECK(m.emptyPercent >= 0 && m.emptyPercent <= 100 + 1e-9);
    for (const double busy : m.windowBusyPercent) {
      FUZZ_CHECK(busy >= 0 && busy <= 100 + 1e-9);
    }
    FUZZ_CHECK(m.meanWait >= 0 && m.maxWait <= m.maxSojourn + 1e-9);
  }
  const auto table = reportRun(p, t);
  FUZZ_CHECK(table.has_value() == (t.admitted > 0));
  if (table) {
    // One row for each window and 17 others: 3 windows make 20 rows.
    FUZZ_CHECK(table->rowCount() == p.windowCount + 17);
  }
  return 0;
}
