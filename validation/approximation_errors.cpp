// How far the approximate theory is from simulation: over a grid of models without an exact
// method (uniform and constant service; s 1, 2, 4, 8, 16; ρ 0.3, 0.6, 0.9; unbounded or a
// capacity of 10 or 20; Poisson, Erlang-2 or Erlang-5 arrivals), each model's theory against the
// mean of independent long runs, and the worst error per method and region: Wq and Lq relative
// (or inside the runs' 95 % interval), the loss relative where above 10⁻³, P0 and all busy
// absolute.
//
//   taluvo_approximation_errors [replications=10] [customers per run=200000]

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/simulation_run.h"
#include "results/birth_death_theory.h"
#include "results/interval_estimate.h"
#include "results/measured_results.h"
#include "results/model_theory.h"
#include "results/queue_model.h"

namespace {

struct Service {
  const char* name;
  ServiceModel model;
  double shortest;  // times
  double longest;
};

constexpr Service kServices[] = {
    {"uniform narrow", ServiceModel::Uniform, 1 / 0.35, 1 / 0.15},
    {"uniform wide", ServiceModel::Uniform, 1, 13},
    {"constant", ServiceModel::Constant, 4, 4},
};

struct Errors {
  double wq = 0.0;  // relative, 0 where the interval holds the theory
  double lq = 0.0;
  double loss = 0.0;
  double p0 = 0.0;  // absolute
  double allBusy = 0.0;
  double formulaWq = 0.0;     // the two-moment formula's, where it differs
  double negligibleWq = 0.0;  // absolute, in mean service times, where the wait is negligible
  int models = 0;
  int withinFive = 0;
  std::string worstWq;
};

// Below this share of the mean service time a mean wait is too small for its relative error to
// say anything: six runs put ±20 % on it. Its absolute error is reported instead.
constexpr double kNegligibleWait = 0.01;

RunParameters model(const Service& service, int windows, double rho, int capacity, int r) {
  RunParameters p;
  p.arrivalOrder = r;
  p.serviceModel = service.model;
  p.shortestServiceTime = service.shortest;
  p.longestServiceTime = service.longest;
  const double mean = (service.shortest + service.longest) / 2;
  p.meanServiceTime = mean;
  p.windowCount = windows;
  p.capacity = Capacity::fromCount(capacity).value();
  p.meanInterarrivalTime = mean / (rho * windows);
  return p;
}

// Relative error of `theory` against the runs' mean, 0 when their interval holds it.
double relative(const IntervalEstimate& runs, double theory) {
  if (runs.halfWidth && std::abs(theory - runs.mean) <= *runs.halfWidth) {
    return 0.0;
  }
  return runs.mean > 0.0 ? std::abs(theory - runs.mean) / runs.mean : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
  const int replications = argc > 1 ? std::atoi(argv[1]) : 10;
  const double customers = argc > 2 ? std::atof(argv[2]) : 200000;
  if (replications < 2 || !(customers >= 1000)) {
    std::fprintf(stderr,
                 "usage: taluvo_approximation_errors [replications>=2] [customers>=1000]\n");
    return 2;
  }
  struct Job {
    RunParameters parameters;
    std::string name;
  };
  std::vector<Job> jobs;
  for (const Service& service : kServices) {
    for (const int s : {1, 2, 4, 8, 16}) {
      for (const double rho : {0.3, 0.6, 0.9}) {
        for (const int n : {-1, 10, 20}) {
          for (const int r : {1, 2, 5}) {
            if (n != -1 && n < s) {
              continue;
            }
            char name[128];
            std::snprintf(name, sizeof name, "%s r=%d s=%d rho=%.1f N=%s", service.name, r, s, rho,
                          n == -1 ? "inf" : std::to_string(n).c_str());
            RunParameters p = model(service, s, rho, n, r);
            p.endTime = std::ceil(customers * p.meanInterarrivalTime);
            jobs.push_back({p, name});
          }
        }
      }
    }
  }

  std::map<std::string, Errors> worst;  // by method and region
  std::mutex guard;
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      const Job& job = jobs[i];
      const ModelTheory theory = modelTheory(job.parameters);
      const auto& wq = theory[TheoryQuantity::MeanWait];
      if (!wq || wq->method.kind != TheoryMethod::Kind::Approximation) {
        continue;
      }
      IntervalAccumulator waits, lines, losses, empties, allBusy;
      for (int k = 0; k < replications; ++k) {
        UniformSource random = UniformSource::independentStream(20261217, i * 1000 + k);
        SimulationRun run(job.parameters, random);
        const MeasuredResults m = measureResults(run.run());
        waits.add(m.meanWait);
        lines.add(m.meanQueueLength);
        losses.add(m.lossPercent / 100);
        empties.add(m.emptyPercent / 100);
        allBusy.add(m.allBusyPercent / 100);
      }
      Errors e;
      const double meanService = job.parameters.meanServiceTime;
      const bool negligible = waits.estimate().mean < kNegligibleWait * meanService;
      if (negligible) {
        e.negligibleWq = std::abs(wq->value - waits.estimate().mean) / meanService;
      } else {
        e.wq = relative(waits.estimate(), wq->value);
        e.lq = relative(lines.estimate(), theory[TheoryQuantity::MeanQueueLength]->value);
      }
      const double lossTheory = theory[TheoryQuantity::LossProbability]->value;
      if (losses.estimate().mean > 1e-3) {
        e.loss = relative(losses.estimate(), lossTheory);
      }
      e.p0 = std::abs(empties.estimate().mean - theory[TheoryQuantity::EmptyProbability]->value);
      e.allBusy =
          std::abs(allBusy.estimate().mean - theory[TheoryQuantity::AllBusyProbability]->value);
      e.worstWq = job.name;
      // The two-moment formula beside it, for comparison.
      const QueueModel q = queueModelOf(job.parameters);
      const SteadyState formula = q.unbounded() ? allenCunneen(q) : twoMomentFiniteCapacity(q);
      const double formulaWait =
          formula.meanQueueLength / (q.arrivalRate * (1.0 - formula.lossProbability));
      e.formulaWq = negligible ? 0.0 : relative(waits.estimate(), formulaWait);
      const std::string key =
          wq->method.name + (job.parameters.windowCount <= 8 ? ", s <= 8" : ", s = 16");
      const std::lock_guard<std::mutex> lock(guard);
      std::printf(
          "%-45s %-22s Wq %9.5f sim %9.5f  err %5.1f%% (formula %5.1f%%)  loss err %5.1f%%  P0 "
          "%.4f\n",
          job.name.c_str(), wq->method.name.c_str(), wq->value, waits.estimate().mean, 100 * e.wq,
          100 * e.formulaWq, 100 * e.loss, e.p0);
      std::fflush(stdout);
      Errors& w = worst[key];
      if (e.wq >= w.wq) {
        w.wq = e.wq;
        w.worstWq = e.worstWq;
      }
      w.lq = std::max(w.lq, e.lq);
      w.loss = std::max(w.loss, e.loss);
      w.p0 = std::max(w.p0, e.p0);
      w.allBusy = std::max(w.allBusy, e.allBusy);
      w.formulaWq = std::max(w.formulaWq, e.formulaWq);
      w.negligibleWq = std::max(w.negligibleWq, e.negligibleWq);
      if (!negligible) {
        ++w.models;
        w.withinFive += e.wq <= 0.05 ? 1 : 0;
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t) {
    threads.emplace_back(work);
  }
  for (std::thread& t : threads) {
    t.join();
  }
  std::printf(
      "\nworst errors by method and region (relative; 0 inside the runs' 95 %% interval; Wq and Lq "
      "where the wait is above %.0f %% of the mean service time, 'tiny' the absolute Wq error in "
      "mean service times below it)\n",
      100 * kNegligibleWait);
  std::printf("%-36s %6s %8s %8s %8s %8s %8s %8s %9s  worst Wq at\n", "method", "in 5%", "Wq", "Lq",
              "loss", "P0", "allBusy", "tiny", "formula");
  for (const auto& [key, w] : worst) {
    std::printf("%-36s %3d/%-3d %7.1f%% %7.1f%% %7.1f%% %8.4f %8.4f %8.4f %8.1f%%  %s\n",
                key.c_str(), w.withinFive, w.models, 100 * w.wq, 100 * w.lq, 100 * w.loss, w.p0,
                w.allBusy, w.negligibleWq, 100 * w.formulaWq, w.worstWq.c_str());
  }
  return 0;
}
