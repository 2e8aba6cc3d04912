#pragma once
// How a single run shows itself in the window: its charts on the results tab, the progress bar
// following the clock, the results table (or the notice of an empty run) at the end time, and
// the results tab brought to the front when the run is over.

#include <QElapsedTimer>

#include "engine/run_display.h"
#include "engine/run_parameters.h"

class MainWindow;

class WindowRunDisplay : public RunDisplay {
 public:
  WindowRunDisplay(MainWindow& window, const RunParameters& parameters);

  void queueLengthChanged(double time, int length) override;
  void serviceStarted(int window, double start, double end) override;
  void clockAdvanced(double now) override;
  void endTimeReached(const RunTotals& totals) override;
  void runFinished() override;

 private:
  MainWindow& window_;
  RunParameters parameters_;
  QElapsedTimer sinceRepaint_;
};

/// A progress-bar value for a time: truncated toward zero and kept within what the bar holds.
int progressValue(double time, int maximum);
