#include "ui/window_run_display.h"

#include <QCoreApplication>
#include <cmath>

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
  // Paint only: the window takes no input while a run is going on.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  sinceRepaint_.restart();
}

void WindowRunDisplay::endTimeReached(const RunTotals& totals) {
  if (const auto table = reportRun(parameters_, totals)) {
    window_.resultsPage().showResultsTable(*table);
  } else {
    window_.messages().showNotice(kNobodyAdmittedNotice);
  }
}

// The run's end is shown by runReturned().
void WindowRunDisplay::runFinished() {}

void WindowRunDisplay::runReturned() {
  ResultsPage& page = window_.resultsPage();
  page.refreshCharts(now_);
  page.endRun(events_);
  window_.showResultsPage();
}
