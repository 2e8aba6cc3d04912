#pragma once
// How a single run shows itself in the window: its charts on the results tab, the progress bar
// following the clock, the results table (or the notice of an empty run) at the end time, and
// the results tab brought to the front when the run is over. The window is repainted every
// tenth of a second of the run.

#include <QElapsedTimer>
#include <cstdint>

#include "engine/run_display.h"
#include "engine/run_parameters.h"

class ChartFeed;
class MainWindow;

class WindowRunDisplay : public RunDisplay {
 public:
  /// The results page must have begun the run (ResultsPage::beginRun).
  WindowRunDisplay(MainWindow& window, const RunParameters& parameters);

  void queueLengthChanged(double time, int length) override;
  void serviceStarted(int window, double start, double end) override;
  void clockAdvanced(double now) override;
  void endTimeReached(const RunTotals& totals) override;
  void runFinished() override;

  /// Once the run has returned: the charts show all it did, and the results tab comes to the
  /// front.
  void runReturned();

 private:
  /// Redraws the charts and the progress bar and lets the window take its events.
  void repaint(double now);

  MainWindow& window_;
  ChartFeed& feed_;
  RunParameters parameters_;
  QElapsedTimer sinceRepaint_;
  std::int64_t events_ = 0;
  double now_ = 0;
};

/// A progress-bar value for a time: truncated toward zero and kept within what the bar holds.
int progressValue(double time, int maximum);
