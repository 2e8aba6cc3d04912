// Headless runs (no display) of three models, reported as events per second: arrivals,
// departures and phase ends.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/q_base.h"
#include "engine/run_display.h"
#include "engine/uniform_source.h"

namespace {

class SilentDisplay : public RunDisplay {
 public:
  void ShowResultsTable(const ResultsTable&) override {}
  void ShowNotice(const std::string&) override {}
};

constexpr std::uint32_t kSeed = 20261216;

SimParameters StartupModel(double lambda, double endTime) {
  SimParameters p;
  p.serviceModel = ServiceModel::Erlang;
  p.windowCount = 4;
  p.capacity = -1;
  p.meanInterarrivalTime = 1 / lambda;
  p.meanServiceTime = 1 / 0.25;
  p.arrivalOrder = 1;
  p.serviceOrder = 2;
  p.endTime = endTime;
  return p;
}

SimParameters SingleWindow(double endTime) {
  SimParameters p;
  p.serviceModel = ServiceModel::Exponential;
  p.windowCount = 1;
  p.meanInterarrivalTime = 1 / 0.8;
  p.meanServiceTime = 1.0;
  p.endTime = endTime;
  return p;
}

// Counts the events of the seeded run by stepping it through the same operations Run uses.
std::int64_t CountEvents(const SimParameters& p) {
  SilentDisplay display;
  UniformSource::Seed(kSeed);
  Q_base run(p, display);
  CustomerList list(display, p.windowCount);
  std::int64_t events = 0;
  for (int code = 0; code > -2; ++events) {
    code = run.NextEvent();
    if (code == -1) {
      code = run.EndOfPhase();
    } else if (code == 0) {
      run.Arrival(list);
    } else {
      run.Departure(code, list);
    }
  }
  return events;
}

void RunModel(benchmark::State& state, const SimParameters& p) {
  const std::int64_t events = CountEvents(p);
  SilentDisplay display;
  for (auto _ : state) {
    UniformSource::Seed(kSeed);
    Q_base run(p, display);
    run.Run(false);
    benchmark::DoNotOptimize(run.totalSojourn);
  }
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
