#pragma once
// The results tab: the waiting-line chart, the Gantt chart of the windows and the results
// grid, with their context menus to copy or save what they show.

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/run_parameters.h"
#include "engine/uniform_source.h"
#include "ui/chart.h"
#include "ui/chart_feed.h"
#include "ui/chart_series.h"
#include "ui/save_dialog.h"
#include "ui/text_grid.h"

class HandlerGuard;
struct BatchMeans;
struct ModelTheory;
struct ResultsTable;

class ResultsPage : public QWidget {
  Q_OBJECT

 public:
  ResultsPage(HandlerGuard& guard, QWidget* parent = nullptr);

  /// Clears both charts and their zoom, and enables them.
  void prepareCharts();
  /// A run with display begins, drawing from `random` as it stands: the Gantt chart's rows are
  /// framed, the end time marked, and the run's events go to runFeed().
  void beginRun(const RunParameters& parameters, const UniformSource& random);
  /// Where the run on display reports its waiting line and services.
  ChartFeed& runFeed() { return *runFeed_; }
  /// Redraws both charts with what the run on display has been fed, its line drawn on to `now`.
  void refreshCharts(double now);
  /// The run on display ended, finished or stopped, after `events` events; a zoom replays it.
  void endRun(std::int64_t events);
  /// Shows a finished results table in the grid.
  void showResultsTable(const ResultsTable& table);
  /// Shows the theory of the run's model under the results table.
  void showModelTheory(const ModelTheory& theory);
  /// Shows the run's batch-means intervals of L, Lq, W and Wq beside the theory, in a column
  /// of their own that stays away while the run gives none.
  void showBatchMeans(const BatchMeans& means);
  /// Empties the theory grid and takes its intervals away (a batch shows no single model's
  /// theory).
  void clearModelTheory();
  /// The page's controls in keyboard order.
  std::vector<QWidget*> tabOrder() const;

 private:
  void buildCharts();
  void buildGrid();
  void buildTheoryGrid();
  void arrangeControls();
  void buildMenus();
  void nameControls();

  // Handlers of the context menus.
  void copyQueueChartClicked();
  void saveQueueChartClicked();
  void copyGanttChartClicked();
  void saveGanttChartClicked();
  void copyCellsClicked();
  void copyTheoryCellsClicked();
  /// A chart was zoomed into: the last run is replayed over the time it shows, so that its
  /// detail is drawn from every event rather than from the run's columns.
  void showDetail(Chart* chart);
  /// Back from a zoom: the chart shows the whole run again.
  void hideDetail(Chart* chart);

  HandlerGuard& guard_;

  Chart* queueChart_;
  AreaSeries* queueArea_;
  BarSeries* queueEndMarker_;
  Chart* ganttChart_;
  GanttSeries* ganttBars_;
  BarSeries* ganttEndMarker_;
  TextGrid* resultsGrid_;
  TextGrid* theoryGrid_;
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
  QMenu* theoryGridMenu_;
  QAction* copyTheoryCellsAction_;
  SaveDialog* queueChartSaveDialog_;
  SaveDialog* ganttChartSaveDialog_;

  // The last run with display: what its charts were fed, and what a zoom needs to replay it.
  struct Replay {
    RunParameters parameters;
    UniformSource random;  ///< the source as the run began
    std::int64_t events = 0;
  };
  AreaSeries* queueDetail_;   ///< the waiting line of a zoom, replayed
  GanttSeries* ganttDetail_;  ///< the services of a zoom, replayed
  std::optional<ChartFeed> runFeed_;
  std::optional<Replay> replay_;
  double endTime_ = 0.0;
};
