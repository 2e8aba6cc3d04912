#include "ui/window_run_display.h"

#include <QCoreApplication>
#include <cmath>

#include "results/model_theory.h"
#include "results/run_report.h"
#include "ui/main_window.h"
#include "ui/results_page.h"

namespace {
// How often a long run lets the window repaint its charts and progress bar.
constexpr qint64 kRepaintMilliseconds = 100;
}  // namespace

int progressValue(double time, int maximum) {
  if (!(time > 0)) {
    return 0;
  }
  const double whole = std::trunc(time);
  return whole >= maximum ? maximum : static_cast<int>(whole);
}

WindowRunDisplay::WindowRunDisplay(MainWindow& window, const RunParameters& parameters)
    : window_(window), parameters_(parameters) {
  sinceRepaint_.start();
}

void WindowRunDisplay::queueLengthChanged(double /*time*/, int length) {
  window_.resultsPage().queueLengthChanged(length);
}

void WindowRunDisplay::serviceStarted(int window, double start, double end) {
  window_.resultsPage().serviceStarted(window, start, end);
}

void WindowRunDisplay::clockAdvanced(double now) {
  window_.resultsPage().clockAdvanced(now);
  window_.setProgress(progressValue(now, window_.progressMaximum()));
  if (sinceRepaint_.elapsed() >= kRepaintMilliseconds) {
    sinceRepaint_.restart();
    window_.resultsPage().refreshCharts();
    // Paint only: the window takes no input while a run is going on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}

void WindowRunDisplay::endTimeReached(const RunTotals& totals) {
  // The theory belongs to the model, not to what the run measured: shown for every run.
  window_.resultsPage().showModelTheory(modelTheory(parameters_));
  if (const auto table = reportRun(parameters_, totals)) {
    window_.resultsPage().showResultsTable(*table);
  } else {
    window_.messages().showNotice(kNobodyAdmittedNotice);
  }
}

void WindowRunDisplay::runFinished() {
  window_.resultsPage().refreshCharts();
  window_.showResultsPage();
}
