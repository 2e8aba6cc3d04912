#pragma once
// What the benchmarks share: a display that shows nothing, the start-up model, and the count
// of events that seeded runs handle.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/customer.h"
#include "engine/q_base.h"
#include "engine/run_display.h"
#include "engine/uniform_source.h"

namespace bench {

class SilentDisplay : public RunDisplay {
 public:
  void ShowResultsTable(const ResultsTable&) override {}
  void ShowNotice(const std::string&) override {}
};

inline constexpr std::uint32_t kSeed = 20261216;

/// The start-up settings (M/E2/4, μ = 0.25, unbounded) with the given λ and end time.
inline SimParameters StartupModel(double lambda, double endTime) {
  SimParameters p;
  p.serviceModel = ServiceModel::Erlang;
  p.windowCount = 4;
  p.capacity = -1;
  p.meanInterarrivalTime = 1 / lambda;
  p.meanServiceTime = 1 / 0.25;
  p.longestServiceTime = 1 / 0.15;
  p.shortestServiceTime = 1 / 0.35;
  p.arrivalOrder = 1;
  p.serviceOrder = 2;
  p.endTime = endTime;
  return p;
}

/// Events (arrivals, departures, phase ends) of `runs` runs in a row from kSeed, stepped
/// through the operations Run uses; the statistics draw nothing, so the stream is the same.
inline std::int64_t CountEvents(const SimParameters& p, int runs = 1) {
  SilentDisplay display;
  UniformSource::Seed(kSeed);
  std::int64_t events = 0;
  for (int i = 0; i < runs; ++i) {
    Q_base run(p, display);
    CustomerList list(display, p.windowCount);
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
  }
  return events;
}

/// The timed part of a long-run benchmark: the same seeded run, built and run each iteration.
inline void TimeSeededRun(benchmark::State& state, const SimParameters& p) {
  SilentDisplay display;
  for (auto _ : state) {
    UniformSource::Seed(kSeed);
    Q_base run(p, display);
    run.Run(false);
    benchmark::DoNotOptimize(run.totalSojourn);
  }
}

}  // namespace bench
