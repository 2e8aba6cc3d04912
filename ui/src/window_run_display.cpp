#include "ui/window_run_display.h"

#include <QCoreApplication>
#include <cmath>

#include "engine/simulation_run.h"
#include "results/batch_means.h"
#include "results/model_theory.h"
#include "results/run_report.h"
#include "ui/chart_feed.h"
#include "ui/main_window.h"
#include "ui/results_page.h"

namespace {
// How long the window goes without a repaint while a run is going, counted from the end of the
// last repaint: however long a repaint takes, the run gets at least this much time between two.
constexpr qint64 kRepaintMilliseconds = 100;
// Reading the clock costs more than handling an event: it is read every this many events.
constexpr std::int64_t kEventsBetweenClockReadings = 256;
}  // namespace

int progressValue(double time, int maximum) {
  if (!(time > 0)) {
    return 0;
  }
  const double whole = std::trunc(time);
  return whole >= maximum ? maximum : static_cast<int>(whole);
}

WindowRunDisplay::WindowRunDisplay(MainWindow& window, const RunParameters& parameters)
    : window_(window), feed_(window.resultsPage().runFeed()), parameters_(parameters) {
  sinceRepaint_.start();
}

void WindowRunDisplay::queueLengthChanged(double time, int length) {
  feed_.queueLengthChanged(time, length);
}

void WindowRunDisplay::serviceStarted(int window, double start, double end) {
  feed_.serviceStarted(window, start, end);
}

void WindowRunDisplay::clockAdvanced(double now) {
  now_ = now;
  if (++events_ % kEventsBetweenClockReadings == 0 &&
      sinceRepaint_.elapsed() >= kRepaintMilliseconds) {
    repaint(now);
  }
}

void WindowRunDisplay::repaint(double now) {
  window_.resultsPage().refreshCharts(now);
  window_.setProgress(progressValue(now, window_.progressMaximum()));
  // The user's input is taken too, so that STOP, Esc and closing the window reach the run;
  // the window keeps every other control still meanwhile.
  QCoreApplication::processEvents();
  sinceRepaint_.restart();
}

void WindowRunDisplay::endTimeReached(const RunTotals& totals) {
  endTimeReached_ = true;
  // The theory belongs to the model, not to what the run measured: shown for every run.
  window_.resultsPage().showModelTheory(modelTheory(parameters_));
  window_.resultsPage().showBatchMeans(run_ != nullptr ? batchMeans(run_->recordedTotals())
                                                       : BatchMeans{});
  if (const auto table = reportRun(parameters_, totals)) {
    window_.resultsPage().showResultsTable(*table);
  } else if (!window_.closing()) {
    window_.messages().showNotice(kNobodyAdmittedNotice);
  }
}

// A finished run and a stopped one end alike, in runReturned().
void WindowRunDisplay::runFinished() {}

bool WindowRunDisplay::keepRunning() {
  return !window_.stopRequested();
}

void WindowRunDisplay::runReturned() {
  ResultsPage& page = window_.resultsPage();
  page.refreshCharts(now_);
  page.endRun(events_);
  if (window_.closing()) {
    return;
  }
  if (endTimeReached_) {
    window_.showResultsPage();
  } else {
    window_.messages().showNotice(kRunStoppedNotice);
  }
}
