#pragma once
// How a batch shows itself in the window: the progress bar follows the runs, notices are shown,
// the results grid shows the last trial's table, and each setting's summary is kept for the
// sweep chart drawn when the batch is over.

#include <QElapsedTimer>
#include <optional>
#include <vector>

#include "batch/batch_display.h"
#include "batch/batch_progress.h"
#include "batch/setting_summary.h"
#include "results/results_table.h"

class MainWindow;

class WindowBatchDisplay : public BatchDisplay, public BatchProgress {
 public:
  explicit WindowBatchDisplay(MainWindow& window);
  /// Shows the last trial's table if it is still waiting to be shown.
  ~WindowBatchDisplay() override;
  WindowBatchDisplay(const WindowBatchDisplay&) = delete;
  WindowBatchDisplay& operator=(const WindowBatchDisplay&) = delete;

  void trialMeasured(const ResultsTable& table) override;
  void settingSummarized(const SettingSummary& summary) override;
  void showNotice(const std::string& text) override;
  void showProblem(const Problem& problem) override;
  void setRange(int maximum) override;
  void advance() override;
  /// True once the user pressed STOP or Esc, or closed the window.
  bool stopRequested() override;
  /// The summaries of the settings run so far, in plan order.
  std::vector<SettingSummary> takeSummaries() { return std::move(summaries_); }

 private:
  void showPendingTable();

  MainWindow& window_;
  QElapsedTimer sinceRepaint_;
  // Only the last trial's table stays visible, so the grid is written when the window
  // repaints and once at the end rather than after every trial.
  std::optional<ResultsTable> pending_;
  std::vector<SettingSummary> summaries_;
};
