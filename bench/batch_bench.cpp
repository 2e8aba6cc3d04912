// A batch against a single long run, both headless, in events per second (arrivals,
// departures and phase ends): the batch's own cost per trial (a fresh run, the statistics
// and table, the trial line in cp932) shows as the gap between the two. Two further cases
// take that cost apart: the same runs without the batch around them, and the table alone.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "batch/batch_experiment.h"
#include "bench_support.h"
#include "results/run_report.h"

namespace {

using bench::countEvents;
using bench::kSeed;
using bench::startupModel;

// Shows nothing: the batch's tables are in its file.
class SilentDisplay : public BatchDisplay {
 public:
  void trialMeasured(const ResultsTable&) override {}
  void showNotice(const std::string&) override {}
};

constexpr int kBatchRuns = 10'000;

double maxResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void setRates(benchmark::State& state, std::int64_t events, int runs) {
  state.counters["events"] = static_cast<double>(events);
  state.counters["events_per_second"] = benchmark::Counter(
      static_cast<double>(events), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["runs_per_second"] =
      benchmark::Counter(runs, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["max_rss_MB"] = maxResidentMegabytes();
}

// Figure (a): one run of T = 10^6 (about 1.6 million events).
void BM_SingleLongRun(benchmark::State& state) {
  const RunParameters p = startupModel(0.8, 1'000'000);
  const std::int64_t events = countEvents(p, 1);
  bench::timeSeededRun(state, p);
  setRates(state, events, 1);
}

// 10,000 trials of the start-up settings at T = 1000, written to a result file.
void BM_Batch(benchmark::State& state) {
  const std::int64_t events = countEvents(startupModel(0.8, 1000), kBatchRuns);
  const std::string file =
      (std::filesystem::temp_directory_path() / "taluvo_batch_bench.txt").string();
  BatchEntries entries;
  entries.trials = std::to_string(kBatchRuns);
  entries.fileName = file;
  SilentDisplay display;
  NoBatchProgress progress;
  for (auto _ : state) {
    UniformSource random(kSeed);
    if (runBatch(entries, random, display, progress) != BatchOutcome::Done) {
      state.SkipWithError("the batch did not run");
      break;
    }
  }
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  std::filesystem::remove(file);
  std::filesystem::remove(file + ".summary.csv");
  setRates(state, events, kBatchRuns);
}

// The same batch with a stream of its own per run, on 1, 2, … threads: the runs per second
// should grow with the cores while the file stays the same bytes. Wall-clock time, as the
// threads share the work.
void BM_BatchIndependent(benchmark::State& state) {
  const int jobs = static_cast<int>(state.range(0));
  const std::string file =
      (std::filesystem::temp_directory_path() / "taluvo_batch_bench_independent.txt").string();
  BatchEntries entries;
  entries.trials = std::to_string(kBatchRuns);
  entries.fileName = file;
  SilentDisplay display;
  NoBatchProgress progress;
  for (auto _ : state) {
    BatchExperiment experiment(readBatchPlan(entries).value(), IndependentStreams{kSeed, jobs, {}});
    if (experiment.run(display, progress) != BatchOutcome::Done) {
      state.SkipWithError("the batch did not run");
      break;
    }
  }
  std::filesystem::remove(file);
  std::filesystem::remove(file + ".summary.csv");
  state.counters["runs_per_second"] =
      benchmark::Counter(kBatchRuns, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["max_rss_MB"] = maxResidentMegabytes();
}

// The same 10,000 runs, each with its statistics and table, without the batch around them.
void BM_RunsWithoutBatch(benchmark::State& state) {
  const RunParameters p = startupModel(0.8, 1000);
  const std::int64_t events = countEvents(p, kBatchRuns);
  for (auto _ : state) {
    UniformSource random(kSeed);
    for (int i = 0; i < kBatchRuns; ++i) {
      SimulationRun run(p, random);
      benchmark::DoNotOptimize(reportRun(p, run.run()));
    }
  }
  setRates(state, events, kBatchRuns);
}

// The statistics moment of one finished T = 1000 run: measurement, theory and table texts.
void BM_TableOfOneRun(benchmark::State& state) {
  const RunParameters p = startupModel(0.8, 1000);
  UniformSource random(kSeed);
  SimulationRun run(p, random);
  const RunTotals totals = run.run();
  for (auto _ : state) {
    benchmark::DoNotOptimize(reportRun(p, totals));
  }
}

BENCHMARK(BM_SingleLongRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Batch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchIndependent)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunsWithoutBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableOfOneRun)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
