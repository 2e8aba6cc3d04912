#pragma once
// How a single run shows itself in the window: its charts on the results tab, the progress bar
// following the clock, the results table (or the notice of an empty run) at the end time, and
// the results tab brought to the front when the run is over. The window is repainted, and the
// user's STOP seen, every tenth of a second of the run.

#include <QElapsedTimer>
#include <cstdint>

#include "engine/run_display.h"
#include "engine/run_parameters.h"

class ChartFeed;
class MainWindow;
class SimulationRun;

/// The notice of a single run stopped before its end time.
inline constexpr const char* kRunStoppedNotice = "シミュレーションを中止しました";

class WindowRunDisplay : public RunDisplay {
 public:
  /// The results page must have begun the run (ResultsPage::beginRun).
  WindowRunDisplay(MainWindow& window, const RunParameters& parameters);

  /// The run shown, asked to record its totals at batchEndTimes(T): at the end time its batch
  /// means give the intervals shown beside the theory, so it must last until then; null once
  /// it is gone. Without it none are shown.
  void measureBatchesOf(const SimulationRun* run) { run_ = run; }

  void queueLengthChanged(double time, int length) override;
  void serviceStarted(int window, double start, double end) override;
  void clockAdvanced(double now) override;
  void endTimeReached(const RunTotals& totals) override;
  void runFinished() override;
  bool keepRunning() override;

  /// Once the run has returned, finished or stopped: the charts show all it did. A finished
  /// run, or one stopped after its end time (its table already shown), brings the results tab
  /// to the front; one stopped before shows the notice that it was stopped.
  void runReturned();

 private:
  /// Redraws the charts and the progress bar and lets the window take its events.
  void repaint(double now);

  MainWindow& window_;
  ChartFeed& feed_;
  RunParameters parameters_;
  const SimulationRun* run_ = nullptr;
  QElapsedTimer sinceRepaint_;
  std::int64_t events_ = 0;
  double now_ = 0;
  bool endTimeReached_ = false;
};

/// A progress-bar value for a time: truncated toward zero and kept within what the bar holds.
int progressValue(double time, int maximum);
