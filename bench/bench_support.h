#pragma once
// What the benchmarks share: the start-up model, the count of events that seeded runs handle,
// and the timed loop of a long run.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/simulation_run.h"

namespace bench {

inline constexpr std::uint32_t kSeed = 20261216;

/// The start-up settings (M/E2/4, μ = 0.25, unbounded) with the given λ and end time.
inline RunParameters startupModel(double lambda, double endTime) {
  RunParameters p;
  p.serviceModel = ServiceModel::Erlang;
  p.windowCount = 4;
  p.capacity = Capacity::unbounded();
  p.meanInterarrivalTime = 1 / lambda;
  p.meanServiceTime = 1 / 0.25;
  p.longestServiceTime = 1 / 0.15;
  p.shortestServiceTime = 1 / 0.35;
  p.arrivalOrder = 1;
  p.serviceOrder = 2;
  p.endTime = endTime;
  return p;
}

/// Events (arrivals, departures, phase ends) of `runs` runs in a row from kSeed.
inline std::int64_t countEvents(const RunParameters& p, int runs = 1) {
  UniformSource random(kSeed);
  std::int64_t events = 0;
  for (int i = 0; i < runs; ++i) {
    SimulationRun run(p, random);
    for (bool more = true; more; ++events) {
      more = run.step();
    }
  }
  return events;
}

/// The timed part of a long-run benchmark: the same seeded run, built and run each iteration.
inline void timeSeededRun(benchmark::State& state, const RunParameters& p) {
  for (auto _ : state) {
    UniformSource random(kSeed);
    SimulationRun run(p, random);
    benchmark::DoNotOptimize(run.run().totalSojourn);
  }
}

}  // namespace bench
