#pragma once
// The sweep chart of a batch with its choices: which quantity over which swept parameter, a
// series per value of another and the values the rest are held at. It draws the summaries of a
// batch just run, or of a summary file it opens, and copies or saves its chart.

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "batch/setting_summary.h"
#include "batch/sweep_chart_data.h"

class HandlerGuard;

class SweepChartViewer : public QWidget {
  Q_OBJECT

 public:
  SweepChartViewer(HandlerGuard& guard, QWidget* parent);
  ~SweepChartViewer() override;

  /// Draws the sweep chart of a batch's settings; with none the chart stays as it was.
  void showSummaries(std::vector<SettingSummary> summaries);
  /// Asks for a summary file, starting at `suggested` when it is not empty, and draws its
  /// chart; a file that cannot be read, or holds no setting, is named in a notice.
  void openSummary(const QString& suggested);
  /// The viewer's controls in keyboard order.
  std::vector<QWidget*> tabOrder() const;

 private:
  struct Controls;

  void buildControls();
  void nameControls();
  void bindHandlers();
  /// New summaries: the quantities and swept parameters they offer, keeping what was chosen
  /// where they still offer it.
  void fillChartChoices();
  /// The series offer every swept parameter but the one along the axis.
  void fillSeriesChoices(std::optional<SweepParameter> preferred);
  void fillFixedChoices();
  SweepChartChoice chartChoice() const;
  void drawSweepChart();
  void chartAxisChosen();
  void chartSeriesChosen();

  HandlerGuard& guard_;
  std::unique_ptr<Controls> controls_;
  std::vector<SettingSummary> summaries_;  ///< what the chart is drawn from
  std::optional<SweepParameter> shownAxis_;
};
