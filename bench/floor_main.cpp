// The floor as a program of its own, to time against `taluvo-cli run` as whole processes
// (bench/pair_with_floor.sh): the same options for the same run, its totals on standard output.
//
//   taluvo_floor [--heap] [--seed N] [--r R] [--k K] [--s S] [--lambda RATE] [--mu RATE] [--T T]
//
// Defaults are the command-line tool's (the start-up model); k = 1 is exponential service.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "floor_loop.h"

int main(int argc, char** argv) {
  RunParameters p;
  p.serviceModel = ServiceModel::Erlang;
  p.windowCount = 4;
  p.serviceOrder = 2;
  double lambda = 0.8;
  double mu = 0.25;
  std::uint32_t seed = 0;
  bool heap = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--heap") {
      heap = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "taluvo_floor: %s needs a value\n", option.c_str());
      return 2;
    }
    const char* value = argv[++i];
    if (option == "--seed") {
      seed = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
    } else if (option == "--r") {
      p.arrivalOrder = std::atoi(value);
    } else if (option == "--k") {
      p.serviceOrder = std::atoi(value);
    } else if (option == "--s") {
      p.windowCount = std::atoi(value);
    } else if (option == "--lambda") {
      lambda = std::strtod(value, nullptr);
    } else if (option == "--mu") {
      mu = std::strtod(value, nullptr);
    } else if (option == "--T") {
      p.endTime = std::strtod(value, nullptr);
    } else {
      std::fprintf(stderr, "taluvo_floor: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  if (p.arrivalOrder < 1 || p.serviceOrder < 1 || p.windowCount < 1 || !(lambda > 0) || !(mu > 0) ||
      !(p.endTime > 0)) {
    std::fprintf(stderr, "taluvo_floor: r, k, s, λ, μ and T must be positive\n");
    return 2;
  }
  p.meanInterarrivalTime = 1.0 / lambda;
  p.meanServiceTime = 1.0 / mu;
  UniformSource random(seed);
  const RunTotals totals = heap ? bench::heapFloorRun(p, random) : bench::floorRun(p, random);
  std::printf("arrivals\t%lld\nmaxQueueLength\t%d\ntotalWait\t%.17g\ntotalSojourn\t%.17g\n",
              static_cast<long long>(totals.arrivals), totals.maxQueueLength, totals.totalWait,
              totals.totalSojourn);
  return 0;
}
