// Are the batch summary's 95 % intervals honest? For two models with exact theory, runs many
// replicate batches of a few trials each, exactly as a batch summarizes a setting, and counts
// how often each interval holds the theory: about 95 % if the intervals are right. The pooled
// mean of every trial against the theory shows the bias of a finite end time (the runs start
// empty), which no interval over trials can remove; beside it, the same against the expected
// value of a run of this length from empty, which the intervals should hold about 95 % of the
// time whatever T is.
//
//   taluvo_interval_coverage [replicates=400] [trials=10] [streams=independent|classic]

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/simulation_run.h"
#include "results/measured_results.h"
#include "results/model_theory.h"
#include "results/trial_summary.h"

namespace {

struct Model {
  const char* name;
  RunParameters parameters;
};

// The capacity as a count: −1 is an unbounded line.
RunParameters parameters(ServiceModel service, int serviceOrder, int windows, int capacity,
                         double lambda, double mu, double endTime) {
  RunParameters p;
  p.serviceModel = service;
  p.serviceOrder = serviceOrder;
  p.windowCount = windows;
  p.capacity = Capacity::fromCount(capacity).value();
  p.meanInterarrivalTime = 1.0 / lambda;
  p.meanServiceTime = 1.0 / mu;
  p.endTime = endTime;
  return p;
}

struct Replicate {
  std::vector<QuantitySummary> quantities;
  std::vector<MeasuredResults> trials;
};

Replicate replicate(const RunParameters& p, int trials, std::uint32_t seed, std::int64_t first,
                    UniformSource* classic) {
  TrialSummary summary(p);
  Replicate r;
  for (int t = 0; t < trials; ++t) {
    UniformSource own = UniformSource::independentStream(seed, first + t);
    SimulationRun run(p, classic != nullptr ? *classic : own);
    const RunTotals totals = run.run();
    if (totals.admitted > 0) {
      r.trials.push_back(measureResults(totals));
      summary.addTrial(r.trials.back());
    }
  }
  r.quantities = summary.quantities();
  return r;
}

void check(const Model& model, int replicates, int trials, bool independent) {
  const std::uint32_t seed = 20261216;
  std::vector<Replicate> results(static_cast<std::size_t>(replicates));
  if (independent) {
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < threads; ++w) {
      workers.emplace_back([&, w] {
        for (int i = static_cast<int>(w); i < replicates; i += static_cast<int>(threads)) {
          results[static_cast<std::size_t>(i)] = replicate(
              model.parameters, trials, seed, static_cast<std::int64_t>(i) * trials, nullptr);
        }
      });
    }
    for (std::thread& worker : workers) {
      worker.join();
    }
  } else {
    // As a batch would: one continuing stream through every run.
    UniformSource classic(seed);
    for (int i = 0; i < replicates; ++i) {
      results[static_cast<std::size_t>(i)] = replicate(model.parameters, trials, seed, 0, &classic);
    }
  }

  const ModelTheory theory = modelTheory(model.parameters);
  std::printf("\n%s, T = %g: %d replicate batches of %d trials, %s streams\n", model.name,
              model.parameters.endTime, replicates, trials,
              independent ? "independent" : "classic");
  std::printf("  %-8s %10s %10s %9s %14s %12s %19s %10s %10s\n", "quantity", "theory", "coverage",
              "missed", "pooled mean", "bias", "", "theory_T", "coverage");
  for (const char* key : {"P0", "loss", "allBusy", "L", "Lq", "W", "Wq"}) {
    int held = 0;
    int heldT = 0;
    std::optional<double> valueT;
    int counted = 0;
    double sum = 0.0;
    double squares = 0.0;
    std::int64_t n = 0;
    std::optional<double> value;
    std::string method;
    for (const Replicate& r : results) {
      for (const QuantitySummary& q : r.quantities) {
        if (q.key != key || !q.theory || !q.estimate.halfWidth) {
          continue;
        }
        value = q.theory;
        method = q.method;
        ++counted;
        held += *q.estimate.halfWidthsFrom(*q.theory) <= 1.0 ? 1 : 0;
        if (q.theoryT) {
          valueT = q.theoryT;
          heldT += *q.estimate.halfWidthsFrom(*q.theoryT) <= 1.0 ? 1 : 0;
        }
        // The pooled mean over every trial, from the replicate means.
        const auto c = static_cast<double>(q.estimate.count);
        sum += q.estimate.mean * c;
        const double sd = *q.estimate.standardDeviation;
        squares += (c - 1) * sd * sd + c * q.estimate.mean * q.estimate.mean;
        n += q.estimate.count;
      }
    }
    if (counted == 0) {
      continue;
    }
    const double mean = sum / static_cast<double>(n);
    const double variance =
        (squares - static_cast<double>(n) * mean * mean) / static_cast<double>(n - 1);
    const double standardError = std::sqrt(variance / static_cast<double>(n));
    std::printf("  %-8s %10.6f %9.1f%% %9d %14.6f %+8.3f%% (%+6.1f se)", key, *value,
                100.0 * held / counted, counted - held, mean, 100.0 * (mean - *value) / *value,
                (mean - *value) / standardError);
    if (valueT) {
      std::printf(" %10.6f %9.1f%% (%+6.1f se)", *valueT, 100.0 * heldT / counted,
                  (mean - *valueT) / standardError);
    }
    std::printf(" %s\n", method.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int replicates = argc > 1 ? std::atoi(argv[1]) : 400;
  const int trials = argc > 2 ? std::atoi(argv[2]) : 10;
  const bool independent = argc <= 3 || std::string(argv[3]) != "classic";
  if (replicates < 1 || trials < 2) {
    std::fprintf(stderr,
                 "usage: taluvo_interval_coverage [replicates>=1] [trials>=2] "
                 "[independent|classic]\n");
    return 2;
  }
  const Model models[] = {
      {"M/M/2/5, lambda = 1.5, mu = 1",
       parameters(ServiceModel::Exponential, 1, 2, 5, 1.5, 1.0, 1e4)},
      {"start-up model M/E2/4, lambda = 0.8, mu = 0.25",
       parameters(ServiceModel::Erlang, 2, 4, -1, 0.8, 0.25, 1e4)},
      {"start-up model M/E2/4, lambda = 0.8, mu = 0.25",
       parameters(ServiceModel::Erlang, 2, 4, -1, 0.8, 0.25, 1e3)},
  };
  for (const Model& model : models) {
    check(model, replicates, trials, independent);
  }
  return 0;
}
