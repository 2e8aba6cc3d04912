#pragma once
// The results tab: the waiting-line chart, the Gantt chart of the windows and the results
// grid, with their context menus to copy or save what they show, and the grid of the theory of
// every model under it.

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/run_parameters.h"
#include "engine/uniform_source.h"
#include "results/warmup.h"

class HandlerGuard;
class Chart;
class TextGrid;
struct BatchMeans;
struct ChartBatch;
struct ModelTheory;
struct ResultsTable;
struct RunLengthTheory;
enum class TheoryQuantity : int;
struct RunReport;

class ResultsPage : public QWidget {
  Q_OBJECT

 public:
  ResultsPage(HandlerGuard& guard, QWidget* parent = nullptr);
  ~ResultsPage() override;

  /// Clears both charts and their zoom, and enables them, as a run or batch starts; the figures
  /// of the run before are greyed, with a caption that says so, until new ones are shown.
  void prepareCharts();
  /// A run with display begins, drawing from `random` as it stands: the Gantt chart's rows are
  /// framed and the end time marked; a zoom replays the run from there once it has ended.
  void beginRun(const RunParameters& parameters, const UniformSource& random);
  /// Draws what the run has fed its charts since the last batch (its line already drawn on to
  /// the clock it was taken at).
  void drawRun(const ChartBatch& batch);
  /// The run on display ended, finished or stopped, after `events` events; a zoom replays it.
  void endRun(std::int64_t events);
  /// The run on display was stopped before its end time: said where its table would stand.
  void showRunStopped();
  /// Shows what a run that reached its end time reports: its table (if it admitted somebody),
  /// the theory of its model and its intervals.
  void showReport(const RunReport& report);
  /// Above the table: the seed of the run it shows, to make the run again.
  void showRunSeed(std::uint32_t seed);
  void hideRunSeed();
  /// Shows a finished results table in the grid.
  void showResultsTable(const ResultsTable& table);
  /// Empties the theory grid and takes its intervals away (a batch shows no single model's
  /// theory).
  void clearModelTheory();
  /// What the next run's intervals leave out at its start, as chosen under the theory grid.
  std::optional<Warmup> intervalWarmup() const;
  /// The τ of the wait grid's service level P(wait ≤ τ); none is the mean service time.
  void setServiceLevelTarget(std::optional<double> tau);
  /// The page's controls in keyboard order.
  std::vector<QWidget*> tabOrder() const;

 private:
  struct Controls;
  struct Replay;

  void buildCharts();
  void buildGrid();
  void buildTheoryGrid();
  TextGrid* theoryStyleGrid(int columns, int rows);
  void arrangeControls();
  void fitTheoryTabs();
  void buildMenus();
  void nameControls();
  void showModelTheory(const ModelTheory& theory);
  /// The chart of the run's waits and the grid of their spread, beside the theory's.
  void showWaits(const RunReport& report);
  void fillWaitGrid();
  /// The caption over the results grid; hidden when empty.
  void setResultsCaption(const QString& text);
  void showRunLengthTheory(const RunLengthTheory& theory);
  void showExpectedLine(double endTime, const std::vector<double>& lengths);
  /// Says under the theory grid why the run has no intervals, and which intervals miss the
  /// steady state with the likely cause: the start-up, an approximation, or chance. Nothing for
  /// no report.
  void showIntervalVerdict(const RunReport* report);
  /// The run's batch-means intervals of L, Lq, W and Wq beside the theory, in a column of their
  /// own that stays away while the run gives none.
  /// With a warm-up, the time they left out (their tooltips say so).
  void showBatchMeans(const BatchMeans& means, std::optional<double> warmupTime);
  /// A chart was zoomed into: the last run is replayed over the time it shows, so that its
  /// detail is drawn from every event rather than from the run's columns.
  void showDetail(Chart* chart);
  /// Back from a zoom: the chart shows the whole run again.
  void hideDetail(Chart* chart);

  HandlerGuard& guard_;
  std::unique_ptr<Controls> controls_;
  std::unique_ptr<Replay> replay_;  ///< the last run with display; none before the first
  bool running_ = false;            ///< a run with display is under way
  bool holdsFigures_ = false;       ///< the grids hold a run's figures
  double endTime_ = 0.0;
};
