// Headless runs (no display) of three models, reported as events per second: arrivals,
// departures and phase ends.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_support.h"

namespace {

using bench::CountEvents;
using bench::StartupModel;

SimParameters SingleWindow(double endTime) {
  SimParameters p;
  p.serviceModel = ServiceModel::Exponential;
  p.windowCount = 1;
  p.meanInterarrivalTime = 1 / 0.8;
  p.meanServiceTime = 1.0;
  p.endTime = endTime;
  return p;
}

void RunModel(benchmark::State& state, const SimParameters& p) {
  const std::int64_t events = CountEvents(p);
  bench::TimeSeededRun(state, p);
  state.counters["events"] = static_cast<double>(events);
  state.counters["events_per_second"] = benchmark::Counter(
      static_cast<double>(events), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_StartupModel(benchmark::State& state) {
  RunModel(state, StartupModel(0.8, static_cast<double>(state.range(0))));
}
void BM_MM1(benchmark::State& state) {
  RunModel(state, SingleWindow(static_cast<double>(state.range(0))));
}
void BM_OverloadedStartupModel(benchmark::State& state) {
  RunModel(state, StartupModel(2.0, static_cast<double>(state.range(0))));
}

BENCHMARK(BM_StartupModel)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MM1)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverloadedStartupModel)->Arg(1'000'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
