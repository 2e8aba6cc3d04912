#pragma once
// How a run shows itself in the window: the chart feed on the results tab's series, the
// progress bar, the results grid, notices, and the switch to the results tab.

#include <QElapsedTimer>

#include "engine/run_display.h"

class TForm1;

class WindowRunDisplay : public RunDisplay {
 public:
  explicit WindowRunDisplay(TForm1& form);

  void Series2Add(double x, double y, int labelValue) override;
  void Series3Add(double x, double y) override;
  void Series1Add(double x, int queueLength) override;
  void Series102AddBar(double start, double end, int row) override;
  void SetProgressPosition(double now) override;
  void ShowResultsPage() override;
  void ShowResultsTable(const ResultsTable& table) override;
  void ShowNotice(const std::string& text) override;

 private:
  TForm1& form_;
  QElapsedTimer sinceRepaint_;
};

/// A progress-bar value for a time: truncated toward zero and kept within what the bar holds.
int ProgressValue(double time, int maximum);
