// Headless runs (no display) of three models, reported as events per second: arrivals,
// departures and phase ends.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "bench_support.h"
#include "floor_loop.h"

namespace {

using bench::countEvents;
using bench::startupModel;

RunParameters singleWindow(double endTime) {
  RunParameters p;
  p.serviceModel = ServiceModel::Exponential;
  p.windowCount = 1;
  p.meanInterarrivalTime = 1 / 0.8;
  p.meanServiceTime = 1.0;
  p.endTime = endTime;
  return p;
}

// The events a run of `p` handles, and their rate, beside the time.
void countEventsOf(benchmark::State& state, const RunParameters& p) {
  const std::int64_t events = countEvents(p);
  state.counters["events"] = static_cast<double>(events);
  state.counters["events_per_second"] = benchmark::Counter(
      static_cast<double>(events), benchmark::Counter::kIsIterationInvariantRate);
}

void runModel(benchmark::State& state, const RunParameters& p) {
  bench::timeSeededRun(state, p);
  countEventsOf(state, p);
}

// The floor's runs of the same models, beside the engine's: a floor that counted anything
// other than the engine's totals would measure other work, so each first proves it does not.
template <class Floor>
void runFloor(benchmark::State& state, const RunParameters& p, Floor floor) {
  UniformSource checkRandom(bench::kSeed);
  const RunTotals counted = floor(p, checkRandom);
  UniformSource engineRandom(bench::kSeed);
  SimulationRun run(p, engineRandom);
  while (run.step()) {
  }
  if (counted != run.totals()) {
    state.SkipWithError("the floor's totals differ from the engine's");
    return;
  }
  for (auto _ : state) {
    UniformSource random(bench::kSeed);
    benchmark::DoNotOptimize(floor(p, random).totalSojourn);
  }
  countEventsOf(state, p);
}

void BM_StartupModel(benchmark::State& state) {
  runModel(state, startupModel(0.8, static_cast<double>(state.range(0))));
}
// The start-up model drawing from a run's independent stream (Philox) instead of the classic one.
void BM_StartupModelIndependent(benchmark::State& state) {
  const RunParameters p = startupModel(0.8, static_cast<double>(state.range(0)));
  for (auto _ : state) {
    UniformSource random = UniformSource::independentStream(bench::kSeed, 0);
    SimulationRun run(p, random);
    benchmark::DoNotOptimize(run.run().totalSojourn);
  }
}
// The start-up model counting every wait and stay in its histograms, as the window's runs and
// a batch's do: beside BM_StartupModel, what the histograms cost.
void BM_StartupModelWithWaits(benchmark::State& state) {
  const RunParameters p = startupModel(0.8, static_cast<double>(state.range(0)));
  for (auto _ : state) {
    UniformSource random(bench::kSeed);
    SimulationRun run(p, random);
    WaitHistogram waits;
    WaitHistogram stays;
    RunObservers observers;
    observers.waits = &waits;
    observers.sojourns = &stays;
    benchmark::DoNotOptimize(run.run(observers).totalSojourn);
    benchmark::DoNotOptimize(waits.count());
  }
}
void BM_MM1(benchmark::State& state) {
  runModel(state, singleWindow(static_cast<double>(state.range(0))));
}
void BM_OverloadedStartupModel(benchmark::State& state) {
  runModel(state, startupModel(2.0, static_cast<double>(state.range(0))));
}

void BM_FloorStartupModel(benchmark::State& state) {
  runFloor(state, startupModel(0.8, static_cast<double>(state.range(0))), bench::floorRun);
}
void BM_FloorMM1(benchmark::State& state) {
  runFloor(state, singleWindow(static_cast<double>(state.range(0))), bench::floorRun);
}
void BM_FloorOverloadedStartupModel(benchmark::State& state) {
  runFloor(state, startupModel(2.0, static_cast<double>(state.range(0))), bench::floorRun);
}

// The start-up model's service (Erlang 2, μ = 0.25) at s windows and ρ = 0.8, with an end
// time that gives about a million events whatever s: the cost of an event as s grows.
RunParameters windowsModel(int s) {
  RunParameters p = startupModel(0.8 * s * 0.25, 2.5e6 / s);
  p.windowCount = s;
  return p;
}
void BM_Windows(benchmark::State& state) {
  runModel(state, windowsModel(static_cast<int>(state.range(0))));
}
// The same against the floor that keeps its busy windows in a binary heap.
void BM_HeapFloorWindows(benchmark::State& state) {
  runFloor(state, windowsModel(static_cast<int>(state.range(0))), bench::heapFloorRun);
}

// A thousand windows at other loads (ρ in percent) and service models: the calendar of
// departures must not depend on the load or the spread of the services to stay fast.
void BM_ThousandWindowsAtLoad(benchmark::State& state) {
  constexpr int kWindows = 1024;
  const double rho = static_cast<double>(state.range(0)) / 100;
  RunParameters p = startupModel(rho * kWindows * 0.25, 2.5e6 / kWindows / std::min(rho, 1.0));
  p.windowCount = kWindows;
  p.serviceModel = static_cast<ServiceModel>(state.range(1));
  runModel(state, p);
}

BENCHMARK(BM_Windows)
    ->RangeMultiplier(4)
    ->Range(1, 4096)
    ->Arg(8)
    ->Arg(12)
    ->Arg(24)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeapFloorWindows)
    ->RangeMultiplier(4)
    ->Range(16, 4096)
    ->Arg(24)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandWindowsAtLoad)
    ->ArgsProduct({{5, 80, 150},
                   {static_cast<int>(ServiceModel::Exponential),
                    static_cast<int>(ServiceModel::Uniform),
                    static_cast<int>(ServiceModel::Constant)}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupModel)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupModelIndependent)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupModelWithWaits)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MM1)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverloadedStartupModel)->Arg(1'000'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorStartupModel)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorMM1)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorOverloadedStartupModel)
    ->Arg(1'000'000)
    ->Arg(2'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
