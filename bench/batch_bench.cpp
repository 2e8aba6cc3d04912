// A batch against a single long run, both headless, in events per second (arrivals,
// departures and phase ends): the batch's own cost per trial (a fresh Q_base, the statistics
// and table, the trial line in cp932) shows as the gap between the two. Two further cases
// take that cost apart: the same runs without the batch around them, and the table alone.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "batch/tmyexp.h"
#include "bench/bench_support.h"

namespace {

using bench::CountEvents;
using bench::kSeed;
using bench::SilentDisplay;
using bench::StartupModel;

constexpr int kBatchRuns = 10'000;

double MaxResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void SetRates(benchmark::State& state, std::int64_t events, int runs) {
  state.counters["events"] = static_cast<double>(events);
  state.counters["events_per_second"] = benchmark::Counter(
      static_cast<double>(events), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["runs_per_second"] =
      benchmark::Counter(runs, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["max_rss_MB"] = MaxResidentMegabytes();
}

// Figure (a): one run of T = 10^6 (about 1.6 million events).
void BM_SingleLongRun(benchmark::State& state) {
  const SimParameters p = StartupModel(0.8, 1'000'000);
  const std::int64_t events = CountEvents(p, 1);
  bench::TimeSeededRun(state, p);
  SetRates(state, events, 1);
}

// 10,000 trials of the start-up settings at T = 1000, written to a result file.
void BM_Batch(benchmark::State& state) {
  const std::int64_t events = CountEvents(StartupModel(0.8, 1000), kBatchRuns);
  const std::string file =
      (std::filesystem::temp_directory_path() / "taluvo_batch_bench.txt").string();
  BatchEntries entries;
  entries.trials = std::to_string(kBatchRuns);
  entries.fileName = file;
  SilentDisplay display;
  NoBatchProgress progress;
  for (auto _ : state) {
    UniformSource::Seed(kSeed);
    Tmyexp experiment;
    if (experiment.RunBatch(entries, display, progress) != BatchOutcome::Done) {
      state.SkipWithError("the batch did not run");
      break;
    }
  }
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  std::filesystem::remove(file);
  SetRates(state, events, kBatchRuns);
}

// The same 10,000 runs, each with its statistics and table, without the batch around them.
void BM_RunsWithoutBatch(benchmark::State& state) {
  const SimParameters p = StartupModel(0.8, 1000);
  const std::int64_t events = CountEvents(p, kBatchRuns);
  SilentDisplay display;
  for (auto _ : state) {
    UniformSource::Seed(kSeed);
    for (int i = 0; i < kBatchRuns; ++i) {
      Q_base run(p, display);
      run.Run(false);
      benchmark::DoNotOptimize(run.totalSojourn);
    }
  }
  SetRates(state, events, kBatchRuns);
}

// The statistics moment of one finished T = 1000 run: measurement, theory and table texts.
void BM_TableOfOneRun(benchmark::State& state) {
  SilentDisplay display;
  UniformSource::Seed(kSeed);
  Q_base run(StartupModel(0.8, 1000), display);
  run.Run(false);
  for (auto _ : state) {
    run.Statistics();
  }
}

BENCHMARK(BM_SingleLongRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Batch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunsWithoutBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableOfOneRun)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
