#pragma once
// The results tab: the waiting-line chart, the Gantt chart of the windows and the results
// grid, with their context menus to copy or save what they show.

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

#include "ui/chart.h"
#include "ui/chart_series.h"
#include "ui/save_dialog.h"
#include "ui/text_grid.h"

class HandlerGuard;
struct ResultsTable;

class ResultsPage : public QWidget {
  Q_OBJECT

 public:
  ResultsPage(HandlerGuard& guard, QWidget* parent = nullptr);

  /// Clears both charts and their zoom, and enables them.
  void prepareCharts();
  /// A run with display begins: the Gantt chart's rows are framed and the end time marked.
  void beginRun(int windowCount, double endTime);
  /// The waiting line of the run on display changed length.
  void queueLengthChanged(int length);
  /// A service of the run on display began.
  void serviceStarted(int window, double start, double end);
  /// The run on display handled an event at `now`: the waiting-line chart follows the clock.
  void clockAdvanced(double now);
  /// Redraws both charts with what they have been fed.
  void refreshCharts();
  /// Shows a finished results table in the grid.
  void showResultsTable(const ResultsTable& table);
  /// The page's controls in keyboard order.
  std::vector<QWidget*> tabOrder() const;

 private:
  void buildCharts();
  void buildGrid();
  void arrangeControls();
  void buildMenus();
  void nameControls();

  // Handlers of the context menus.
  void copyQueueChartClicked();
  void saveQueueChartClicked();
  void copyGanttChartClicked();
  void saveGanttChartClicked();
  void copyCellsClicked();

  HandlerGuard& guard_;

  Chart* queueChart_;
  AreaSeries* queueArea_;
  BarSeries* queueEndMarker_;
  Chart* ganttChart_;
  GanttSeries* ganttBars_;
  BarSeries* ganttEndMarker_;
  TextGrid* resultsGrid_;
  /// The column right of the charts: the results grid, and room for more tables under it.
  QVBoxLayout* gridColumn_;

  QMenu* queueChartMenu_;
  QAction* copyQueueChartAction_;
  QAction* saveQueueChartAction_;
  QMenu* ganttChartMenu_;
  QAction* copyGanttChartAction_;
  QAction* saveGanttChartAction_;
  QMenu* gridMenu_;
  QAction* copyCellsAction_;
  SaveDialog* queueChartSaveDialog_;
  SaveDialog* ganttChartSaveDialog_;

  // The run on display.
  double endTime_ = 0.0;
  int queueLength_ = 0;
  int fedQueueLength_ = 0;  ///< the length last fed to the waiting-line chart
  int longestQueue_ = 0;
};
