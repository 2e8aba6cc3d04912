#pragma once
// The experiment tab: the batch switch, one sweep row (box, From, To, Step) per parameter, the
// batch's service model, the trials per setting and the result file; below or beside them, the
// sweep chart of the last batch or of a summary file opened here, with its choices.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "batch/batch_entries.h"
#include "batch/setting_summary.h"
#include "batch/sweep_chart_data.h"
#include "ui/entry_edit.h"
#include "ui/open_dialog.h"
#include "ui/radio_group.h"
#include "ui/save_dialog.h"
#include "ui/sweep_chart.h"

class HandlerGuard;

class ExperimentPage : public QWidget {
  Q_OBJECT

 public:
  ExperimentPage(HandlerGuard& guard, QWidget* parent = nullptr);

  /// Whether "START!" runs a batch rather than a single run.
  bool batchRequested() const;
  /// Whether the batch gives every run a stream of its own and makes them on every core.
  bool independentStreamsRequested() const;
  /// The batch as entered, beside the settings tab's fixed values.
  BatchEntries batchEntries(const SettingsEntries& settings) const;
  /// The page's controls in keyboard order.
  std::vector<QWidget*> tabOrder() const;
  /// Draws the sweep chart of a batch's settings; with none the chart stays as it was.
  void showSummaries(std::vector<SettingSummary> summaries);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  /// The controls of one swept parameter.
  struct SweepRow {
    SweepParameter parameter;
    QCheckBox* box;
    EntryEdit* from;
    EntryEdit* to;
    EntryEdit* step;
  };

  void buildControls();
  void buildSweepRows();
  void buildSweepChart();
  void nameControls();
  void bindHandlers();
  const SweepRow& row(SweepParameter parameter) const;
  /// The chart where the page has the most room for it beside or below the controls; none
  /// while the window is too small, and a hint says so instead.
  void placeSweepChart();
  /// New summaries: the quantities and swept parameters they offer, keeping what was chosen
  /// where they still offer it.
  void fillChartChoices();
  /// The series offer every swept parameter but the one along the axis.
  void fillSeriesChoices(std::optional<SweepParameter> preferred);
  void fillFixedChoices();
  SweepChartChoice chartChoice() const;
  void drawSweepChart();

  // Handlers.
  void batchModeClicked();
  void sweepBoxClicked(const SweepRow& row);
  void batchServiceChosen();
  void chooseResultFileClicked();
  void openSummaryClicked();
  void chartAxisChosen();
  void chartSeriesChosen();
  void copySweepChartClicked();
  void saveSweepChartClicked();

  HandlerGuard& guard_;

  QCheckBox* batchModeCheckBox_;
  QLabel* arrivalModelLabel_;
  QLabel* trialCountCaption_;
  std::array<QLabel*, 3> sweepHeadingLabels_;  ///< "From To Step" over the three blocks
  RadioGroup* batchServiceRadioGroup_;
  std::array<SweepRow, kSweepParameterCount> sweepRows_;
  EntryEdit* trialCountEdit_;
  EntryEdit* resultFileEdit_;
  QPushButton* chooseResultFileButton_;
  QCheckBox* independentStreamsCheckBox_;
  SaveDialog* resultFileSaveDialog_;

  QPushButton* openSummaryButton_;
  OpenDialog* summaryOpenDialog_;
  QLabel* sweepChartHint_;
  QWidget* sweepChartPanel_;  ///< the choices over the chart, and the chart
  QLabel* quantityCaption_;
  QComboBox* quantityComboBox_;
  QLabel* axisCaption_;
  QComboBox* axisComboBox_;
  QLabel* seriesCaption_;
  QComboBox* seriesComboBox_;
  QLabel* fixedCaption_;
  QComboBox* fixedComboBox_;
  SweepChart* sweepChart_;
  QMenu* sweepChartMenu_;
  QAction* copySweepChartAction_;
  QAction* saveSweepChartAction_;
  SaveDialog* sweepChartSaveDialog_;

  std::vector<SettingSummary> summaries_;  ///< what the chart is drawn from
  std::optional<SweepParameter> shownAxis_;
};
