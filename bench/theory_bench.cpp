// The theory of every model, timed for a table of models: the start-up model, a finite chain,
// a large finite chain whose capacity is out of reach, M/D/s, and a model too large to solve
// exactly. Each reports the state count of its solution (0 for a formula) and whether it was
// approximated, so that the work limits of results/theory_budget.h can be checked against time.

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "results/model_theory.h"
#include "results/run_length_theory.h"
#include "results/wait_distribution.h"
#include "results/wait_measures.h"

namespace {

// The capacity as a count: −1 is an unbounded line.
RunParameters model(int r, ServiceModel service, int k, int s, int capacity, double lambda) {
  RunParameters p = bench::startupModel(lambda, 1000);
  p.arrivalOrder = r;
  p.serviceModel = service;
  p.serviceOrder = k;
  p.windowCount = s;
  p.capacity = Capacity::fromCount(capacity).value();
  return p;
}

void timeTheory(benchmark::State& state, const RunParameters& p) {
  ModelTheory theory;
  for (auto _ : state) {
    theory = modelTheory(p);
    benchmark::DoNotOptimize(theory);
  }
  const TheoryMethod& method = theory[TheoryQuantity::MeanWait]->method;
  state.counters["states"] = static_cast<double>(method.stateCount);
  state.counters["approximated"] = method.kind == TheoryMethod::Kind::Approximation ? 1 : 0;
  state.SetLabel(methodKey(method) + " " + method.name);
}

// ρ = 0.8 throughout (μ = 0.25).
BENCHMARK_CAPTURE(timeTheory, startup_M_E2_4, bench::startupModel(0.8, 1000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeTheory, E2_E2_4_1000, model(2, ServiceModel::Erlang, 2, 4, 1000, 0.8))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeTheory, M_E2_100_1000, model(1, ServiceModel::Erlang, 2, 100, 1000, 20))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeTheory, M_D_10, model(1, ServiceModel::Constant, 1, 10, -1, 2))
    ->Unit(benchmark::kMillisecond);
// The largest finite chains within the work limit, and what lies beyond it.
BENCHMARK_CAPTURE(timeTheory, M_E3_10_1000, model(1, ServiceModel::Erlang, 3, 10, 1000, 2))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeTheory, E2_E2_4_100000_overloaded,
                  model(2, ServiceModel::Erlang, 2, 4, 100000, 2))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeTheory, M_E50_1000_1000000,
                  model(1, ServiceModel::Erlang, 50, 1000, 1000000, 200))
    ->Unit(benchmark::kMillisecond);

// The steady-state distribution of the wait (from its chain where it has one) and the four
// percentiles read from it, as the results page and `theory` show them.
void timeWaitDistribution(benchmark::State& state, const RunParameters& p) {
  const ModelTheory means = modelTheory(p);
  for (auto _ : state) {
    const WaitDistribution d = *waitTheory(p, means).distribution;
    for (const double share : kWaitPercentiles) {
      benchmark::DoNotOptimize(d.quantile(share));
    }
  }
  state.SetLabel(methodKey(waitTheory(p, means).distribution->method()));
}

BENCHMARK_CAPTURE(timeWaitDistribution, startup_M_E2_4, bench::startupModel(0.8, 1000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeWaitDistribution, M_E2_100, model(1, ServiceModel::Erlang, 2, 100, -1, 20))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeWaitDistribution, M_D_1_rho099,
                  model(1, ServiceModel::Constant, 1, 1, -1, 0.2475))
    ->Unit(benchmark::kMillisecond);

// The expected values of a run of length T from empty: by uniformization for short runs, by the
// deviation matrix once the chain settles within T.
void timeRunLength(benchmark::State& state, RunParameters p, double endTime) {
  p.endTime = endTime;
  RunLengthTheory theory;
  for (auto _ : state) {
    theory = runLengthTheory(p);
    benchmark::DoNotOptimize(theory);
  }
  if (const auto& l = theory[TheoryQuantity::MeanInSystem]) {
    state.counters["states"] = static_cast<double>(l->method.stateCount);
    state.SetLabel(l->method.name);
  } else {
    state.SetLabel(theory.absence.value_or(""));
  }
}

BENCHMARK_CAPTURE(timeRunLength, startup_T1000, bench::startupModel(0.8, 1000), 1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeRunLength, M_M_1_rho09_T1000, model(1, ServiceModel::Erlang, 1, 1, -1, 0.225),
                  1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeRunLength, M_M_1_rho09_T1e7, model(1, ServiceModel::Erlang, 1, 1, -1, 0.225),
                  1e7)
    ->Unit(benchmark::kMillisecond);
// Some 10⁴ states: twenty windows at ρ = 0.9, and a capacity of 1000 behind four.
BENCHMARK_CAPTURE(timeRunLength, M_E2_20_rho09_T1000,
                  model(1, ServiceModel::Erlang, 2, 20, -1, 4.5), 1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeRunLength, M_E2_20_rho09_T1e7, model(1, ServiceModel::Erlang, 2, 20, -1, 4.5),
                  1e7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeRunLength, E2_E2_4_1000_T1e7, model(2, ServiceModel::Erlang, 2, 4, 1000, 0.8),
                  1e7)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
