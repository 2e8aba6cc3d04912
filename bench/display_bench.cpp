// The window's display path beside a headless run. The start-up model (M/E2/4, λ = 0.8,
// μ = 0.25) runs at T = 10⁵, 10⁶ and 10⁷ from "START!" of an offscreen window, until the window
// has painted its results, and without display from the same seed. Reported per T: the CPU
// seconds of both (the process's, so that whatever Qt does on the side counts), their ratio,
// and the process's peak resident memory after the display runs (the window's own share is
// that less baseline_MB, the memory of the window before any run).
//
//   taluvo_display_bench [Google Benchmark options]   (QT_QPA_PLATFORM defaults to offscreen)

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <ctime>

#include "bench_support.h"
#include "ui/look.h"
#include "ui/main_window.h"

namespace {

using bench::kSeed;
using bench::startupModel;

double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double peakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double baselineMegabytes = 0;

// The least CPU time of a few headless runs of the same model and seed.
double headlessSeconds(double endTime, int repeats) {
  double best = 1e300;
  for (int i = 0; i < repeats; ++i) {
    UniformSource random(kSeed);
    SimulationRun run(startupModel(0.8, endTime), random);
    const double start = cpuSeconds();
    benchmark::DoNotOptimize(run.run().totalSojourn);
    best = std::min(best, cpuSeconds() - start);
  }
  return best;
}

void BM_DisplayRun(benchmark::State& state) {
  const double endTime = static_cast<double>(state.range(0));
  const double headless = headlessSeconds(endTime, 3);

  MainWindow window;
  window.messages().recordInsteadOfShowing();
  window.show();
  QApplication::processEvents();
  window.findChild<QLineEdit*>("Edit6")->setText(QString::number(endTime, 'f', 0));
  auto* start = window.findChild<QPushButton*>("Button1");
  // Every run takes the seed given on the settings tab.
  window.findChild<QAbstractButton*>("SeedFromClockCheckBox")->click();
  window.findChild<QLineEdit*>("SeedEdit")->setText(QString::number(kSeed));

  double total = 0;
  for (auto _ : state) {
    const double before = cpuSeconds();
    start->click();
    window.waitUntilIdle();
    QApplication::processEvents();  // the results page painted
    const double seconds = cpuSeconds() - before;
    state.SetIterationTime(seconds);
    total += seconds;
  }
  const double display = total / static_cast<double>(state.iterations());
  state.counters["headless_s"] = headless;
  state.counters["display_s"] = display;
  state.counters["ratio"] = display / headless;
  state.counters["peak_MB"] = peakResidentMegabytes();
  state.counters["baseline_MB"] = baselineMegabytes;
  if (!window.messages().recorded().empty()) {
    state.SkipWithError("the run showed a notice");
  }
}

BENCHMARK(BM_DisplayRun)
    ->Arg(100'000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayRun)
    ->Arg(1'000'000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayRun)
    ->Arg(10'000'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  QApplication::setFont(look::gothic(12, false));
  {
    MainWindow window;
    window.show();
    QApplication::processEvents();
    baselineMegabytes = peakResidentMegabytes();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
