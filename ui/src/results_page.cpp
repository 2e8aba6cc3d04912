#include "ui/results_page.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScopeGuard>
#include <algorithm>
#include <stdexcept>

#include "engine/run_display.h"
#include "engine/simulation_run.h"
#include "results/batch_means.h"
#include "results/model_theory.h"
#include "results/number_format.h"
#include "results/results_table.h"
#include "results/table_copy.h"
#include "ui/chart_export.h"
#include "ui/handler_guard.h"
#include "ui/look.h"

namespace {

// Small enough that the window's least size leaves the charts their room, large enough that
// their axes stay readable.
const QSize kChartMinimumSize(160, 120);

// Replays the last run with display for a zoom: its events go to a feed of the zoom's time,
// until the clock has passed it or the run comes to where the run on display ended.
class ReplayDisplay : public RunDisplay {
 public:
  ReplayDisplay(ChartFeed& feed, std::int64_t events, double until)
      : feed_(feed), eventLimit_(events), until_(until) {}

  void queueLengthChanged(double time, int length) override {
    feed_.queueLengthChanged(time, length);
  }
  void serviceStarted(int window, double start, double end) override {
    feed_.serviceStarted(window, start, end);
  }
  void clockAdvanced(double now) override {
    now_ = now;
    ++events_;
  }
  void endTimeReached(const RunTotals& /*totals*/) override {}
  void runFinished() override {}
  bool keepRunning() override { return events_ < eventLimit_ && now_ <= until_; }

  double clock() const { return now_; }

 private:
  ChartFeed& feed_;
  std::int64_t eventLimit_;
  double until_;
  std::int64_t events_ = 0;
  double now_ = 0;
};

// The selected cells of a grid as text on the clipboard; the caption row and column are never
// copied.
void copyGridCells(const TextGrid& grid) {
  const QRect cells = grid.selectedCells();
  if (cells.isEmpty()) {
    return;
  }
  const CellRange range{std::max(cells.left(), 1), std::max(cells.top(), 1), cells.right(),
                        cells.bottom()};
  const std::string text = tableCopyText(
      range, [&grid](int column, int row) { return grid.cellText(column, row).toStdString(); });
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

// The theory grid's rows: caption, and whether the value is a probability shown in percent as
// in the results grid.
struct TheoryRow {
  const char* caption;
  bool percent;
};
constexpr TheoryRow kTheoryRows[kTheoryQuantityCount] = {
    {"P0(％)", true}, {"loss(％)", true}, {"all busy(％)", true}, {"L", false},
    {"Lq", false},    {"W", false},       {"Wq", false}};

// The theory grid's columns: caption, theory value, method; and the measured interval's, there
// only while a run gives one, so that the charts keep their room otherwise.
constexpr int kTheoryColumns = 3;
constexpr int kIntervalColumn = 3;

QString methodText(const TheoryMethod& method) {
  switch (method.kind) {
    case TheoryMethod::Kind::Closed:
      return "閉形式";
    case TheoryMethod::Kind::Exact:
      return QString("数値解（状態数 %1）").arg(method.stateCount);
    case TheoryMethod::Kind::Approximation:
      break;
  }
  const QString name = method.name == "two-moment-MMsN" ? QString("2次モーメント")
                                                        : QString::fromStdString(method.name);
  return "近似（" + name + "）";
}

}  // namespace

ResultsPage::ResultsPage(HandlerGuard& guard, QWidget* parent) : QWidget(parent), guard_(guard) {
  buildCharts();
  buildGrid();
  buildTheoryGrid();
  arrangeControls();
  buildMenus();
  nameControls();
}

// At the start size the charts and the grid stand where the layout puts them; a larger window
// gives the charts the extra room and the grid more rows. The grid is as wide as its columns.
void ResultsPage::buildTheoryGrid() {
  theoryGrid_ = new TextGrid(kTheoryColumns, kTheoryQuantityCount + 1, this);
  theoryGrid_->setFont(look::gothic(12, true));
  for (int row = 0; row < theoryGrid_->rowCount(); ++row) {
    theoryGrid_->setRowHeight(row, 19);
  }
  theoryGrid_->horizontalHeader()->setFixedHeight(19);
  theoryGrid_->setCellText(0, 0, "理論値（全モデル）");
  theoryGrid_->setCellText(2, 0, "方法");
  for (int i = 0; i < kTheoryQuantityCount; ++i) {
    theoryGrid_->setCellText(0, i + 1, kTheoryRows[i].caption);
  }
  // The caption row and the seven quantities, all in view: nothing to scroll.
  theoryGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  theoryGrid_->setFixedHeight(2 * theoryGrid_->frameWidth() + 19 * (kTheoryQuantityCount + 1));
  theoryGrid_->setLayoutWidths(257, {62, 74, 104});
}

void ResultsPage::arrangeControls() {
  constexpr int kGap = 7;
  auto* charts = new QVBoxLayout;
  charts->setContentsMargins(0, 1, 0, 0);
  charts->setSpacing(kGap);
  charts->addWidget(queueChart_, 1);
  charts->addWidget(ganttChart_, 1);

  gridColumn_ = new QVBoxLayout;
  gridColumn_->setContentsMargins(0, 0, 0, 1);
  gridColumn_->setSpacing(kGap);
  gridColumn_->addWidget(resultsGrid_, 1);
  gridColumn_->addWidget(theoryGrid_);

  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(8, 12, 12, 5);
  page->setSpacing(kGap);
  page->addLayout(charts, 1);
  page->addLayout(gridColumn_);
}

void ResultsPage::buildCharts() {
  queueChart_ = new Chart(this);
  queueChart_->setMinimumSize(kChartMinimumSize);
  queueChart_->setAxisTitles("時間（t）", "待ち行列数（人）");
  queueChart_->setFixedMinima(0, 0);
  queueArea_ = new AreaSeries(queueChart_);
  queueEndMarker_ = new BarSeries(queueChart_);
  queueChart_->setEnabled(false);

  ganttChart_ = new Chart(this);
  ganttChart_->setMinimumSize(kChartMinimumSize);
  ganttChart_->setAxisTitles("時間（t）", "窓口No.");
  ganttChart_->setFixedMinima(0, 0.5);
  ganttBars_ = new GanttSeries(ganttChart_);
  ganttEndMarker_ = new BarSeries(ganttChart_);
  ganttChart_->setEnabled(false);

  // What a zoom shows in detail, drawn instead of the whole run while the chart is zoomed.
  queueDetail_ = new AreaSeries(queueChart_);
  queueDetail_->setVisible(false);
  ganttDetail_ = new GanttSeries(ganttChart_);
  ganttDetail_->setVisible(false);
  for (Chart* chart : {queueChart_, ganttChart_}) {
    guard_.on(chart, &Chart::zoomedIn, [this, chart] { showDetail(chart); });
    guard_.on(chart, &Chart::zoomUndone, [this, chart] { hideDetail(chart); });
  }
}

void ResultsPage::buildGrid() {
  resultsGrid_ = new TextGrid(3, 13, this);
  resultsGrid_->setFont(look::gothic(12, true));
  const int heights[] = {20, 20, 21, 20, 19};
  for (int row = 0; row < resultsGrid_->rowCount(); ++row) {
    resultsGrid_->setRowHeight(row, row < 5 ? heights[row] : 20);
  }
  resultsGrid_->horizontalHeader()->setFixedHeight(heights[0]);
  resultsGrid_->setLayoutWidths(257, {122, 59, 53});
}

void ResultsPage::buildMenus() {
  queueChartMenu_ = new QMenu(this);
  copyQueueChartAction_ = queueChartMenu_->addAction("Copy to Clipboard");
  saveQueueChartAction_ = queueChartMenu_->addAction("Save as Bitmap");
  attachMenu(queueChart_, queueChartMenu_);
  ganttChartMenu_ = new QMenu(this);
  copyGanttChartAction_ = ganttChartMenu_->addAction("Copy to Clipboard");
  saveGanttChartAction_ = ganttChartMenu_->addAction("Save as Bitmap");
  attachMenu(ganttChart_, ganttChartMenu_);
  gridMenu_ = new QMenu(this);
  copyCellsAction_ = gridMenu_->addAction("Copy to Clipboard");
  attachMenu(resultsGrid_, gridMenu_);
  theoryGridMenu_ = new QMenu(this);
  copyTheoryCellsAction_ = theoryGridMenu_->addAction("Copy to Clipboard");
  attachMenu(theoryGrid_, theoryGridMenu_);

  queueChartSaveDialog_ = new SaveDialog(this, "BMPファイル(*.bmp)|*.bmp", false);
  ganttChartSaveDialog_ = new SaveDialog(this, "BMPファイル(*.bmp)|*.bmp", false);

  HandlerGuard& g = guard_;
  g.on(copyQueueChartAction_, &QAction::triggered, [this] { copyQueueChartClicked(); });
  g.on(saveQueueChartAction_, &QAction::triggered, [this] { saveQueueChartClicked(); });
  g.on(copyGanttChartAction_, &QAction::triggered, [this] { copyGanttChartClicked(); });
  g.on(saveGanttChartAction_, &QAction::triggered, [this] { saveGanttChartClicked(); });
  g.on(copyCellsAction_, &QAction::triggered, [this] { copyCellsClicked(); });
  g.on(copyTheoryCellsAction_, &QAction::triggered, [this] { copyTheoryCellsClicked(); });
}

// The layout names of the controls: what the issues and the tests call them.
void ResultsPage::nameControls() {
  const std::pair<QObject*, const char*> names[] = {
      {this, "TabSheet2"},
      {queueChart_, "Chart1"},
      {queueArea_, "Series1"},
      {queueEndMarker_, "Series2"},
      {ganttChart_, "Chart3"},
      {ganttBars_, "Series102"},
      {ganttEndMarker_, "Series3"},
      {queueDetail_, "queueDetail"},
      {ganttDetail_, "ganttDetail"},
      {resultsGrid_, "StringGrid1"},
      {queueChartMenu_, "PopupMenu1"},
      {copyQueueChartAction_, "N1"},
      {saveQueueChartAction_, "SaveasBitmap1"},
      {ganttChartMenu_, "PopupMenu2"},
      {copyGanttChartAction_, "CopytoClipboad1"},
      {saveGanttChartAction_, "SaveasBitmap2"},
      {gridMenu_, "PopupMenu3"},
      {copyCellsAction_, "CopytoClipboad2"},
      {theoryGrid_, "TheoryGrid"},
      {theoryGridMenu_, "TheoryPopupMenu"},
      {copyTheoryCellsAction_, "CopyTheoryCells"},
      {queueChartSaveDialog_, "SaveDialog1"},
      {ganttChartSaveDialog_, "SaveDialog2"},
  };
  for (const auto& [control, name] : names) {
    control->setObjectName(name);
  }
}

std::vector<QWidget*> ResultsPage::tabOrder() const {
  return {queueChart_, ganttChart_, resultsGrid_, theoryGrid_};
}

void ResultsPage::prepareCharts() {
  runFeed_.reset();
  replay_.reset();
  queueChart_->setEnabled(true);
  queueArea_->clear();
  queueEndMarker_->clear();
  queueChart_->undoZoom();
  ganttChart_->setEnabled(true);
  ganttBars_->clear();
  ganttEndMarker_->clear();
  ganttChart_->undoZoom();
}

void ResultsPage::beginRun(const RunParameters& parameters, const UniformSource& random) {
  const int windowCount = parameters.windowCount;
  endTime_ = parameters.endTime;
  // Near-zero bars in the background colour at rows 0.5 and s + 0.5 frame the window rows.
  const QColor background = look::buttonFace();
  ganttBars_->addBar(1.0, 1.0000001, 0.5, background);
  ganttBars_->addBar(1.0, 1.0000001, windowCount + 0.5, background);
  ganttEndMarker_->addPoint(endTime_, windowCount + 0.5);
  queueEndMarker_->addPoint(endTime_, 1);
  runFeed_ = ChartFeed::wholeRun(queueArea_, ganttBars_, windowCount, endTime_);
  replay_ = Replay{parameters, random, 0};
}

void ResultsPage::refreshCharts(double now) {
  if (runFeed_) {
    runFeed_->flush(now);
    // The marker at the end time stands one above the longest line so far.
    queueEndMarker_->addPoint(endTime_, runFeed_->longestQueue() + 1);
  }
  queueChart_->refresh();
  ganttChart_->refresh();
}

void ResultsPage::endRun(std::int64_t events) {
  runFeed_.reset();
  if (replay_) {
    replay_->events = events;
  }
}

void ResultsPage::showResultsTable(const ResultsTable& table) {
  const int rows = table.rowCount();
  resultsGrid_->resizeRows(rows);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < 3; ++column) {
      resultsGrid_->setCellText(column, row, QString::fromStdString(table.cell(column, row)));
    }
  }
  resultsGrid_->fitColumns();
  // The grid takes its new width now rather than at the next turn of the event loop, which a
  // run keeps waiting.
  layout()->activate();
  resultsGrid_->showFromTop();
  resultsGrid_->repaint();
}

void ResultsPage::showModelTheory(const ModelTheory& theory) {
  for (int i = 0; i < kTheoryQuantityCount; ++i) {
    const std::optional<TheoryValue>& v = theory.values[static_cast<std::size_t>(i)];
    QString value;
    QString method = "定常状態なし（ρ≧1）";
    if (v) {
      const double shown = kTheoryRows[i].percent ? v->value * 100 : v->value;
      value = QString::fromStdString(formatFixed(shown, 6, 4));
      method = methodText(v->method);
    } else if (theory.density < 1.0) {
      method = "定常状態なし";
    }
    theoryGrid_->setCellText(1, i + 1, value);
    theoryGrid_->setCellText(2, i + 1, method);
  }
  theoryGrid_->fitColumns();
  layout()->activate();
  theoryGrid_->repaint();
}

void ResultsPage::showBatchMeans(const BatchMeans& means) {
  const bool any = std::any_of(means.results.begin(), means.results.end(),
                               [](const BatchMeansResult& r) { return r.interval.has_value(); });
  theoryGrid_->resizeColumns(any ? kIntervalColumn + 1 : kTheoryColumns);
  if (any) {
    theoryGrid_->setCellText(kIntervalColumn, 0, "実測 95%区間");
    for (int i = 0; i < kTheoryQuantityCount; ++i) {
      const BatchMeansResult* result = means.of(static_cast<TheoryQuantity>(i));
      const bool shown = result != nullptr && result->interval;
      theoryGrid_->setCellText(
          kIntervalColumn, i + 1,
          shown ? QString::fromStdString(intervalText(*result->interval)) : QString());
    }
  }
  theoryGrid_->fitColumns();
  layout()->activate();
  theoryGrid_->repaint();
}

void ResultsPage::clearModelTheory() {
  for (int i = 0; i < kTheoryQuantityCount; ++i) {
    theoryGrid_->setCellText(1, i + 1, QString());
    theoryGrid_->setCellText(2, i + 1, QString());
  }
  theoryGrid_->resizeColumns(kTheoryColumns);
}

void ResultsPage::copyQueueChartClicked() {
  copyChart(queueChart_);
}

void ResultsPage::saveQueueChartClicked() {
  saveChart(queueChart_, *queueChartSaveDialog_);
}

void ResultsPage::copyGanttChartClicked() {
  copyChart(ganttChart_);
}

void ResultsPage::saveGanttChartClicked() {
  saveChart(ganttChart_, *ganttChartSaveDialog_);
}

void ResultsPage::showDetail(Chart* chart) {
  const bool queue = chart == queueChart_;
  if (queue) {
    queueDetail_->clear();
  } else {
    ganttDetail_->clear();
  }
  if (!replay_ || runFeed_) {
    return;  // nothing to replay, or the run is still going
  }
  const QCPRange shown = chart->xAxis->range();
  ChartFeed feed =
      ChartFeed::timeRange(queue ? queueDetail_ : nullptr, queue ? nullptr : ganttDetail_,
                           replay_->parameters.windowCount, shown.lower, shown.upper);
  {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    ReplayDisplay display(feed, replay_->events, shown.upper);
    UniformSource random = replay_->random;
    SimulationRun run(replay_->parameters, random);
    RunObservers observers;
    observers.display = &display;
    run.run(observers);
    feed.flush(display.clock());
  }
  if (queue) {
    queueArea_->setVisible(false);
    queueDetail_->setVisible(true);
  } else {
    ganttBars_->setVisible(false);
    ganttDetail_->setVisible(true);
  }
}

void ResultsPage::hideDetail(Chart* chart) {
  const bool queue = chart == queueChart_;
  if (queue) {
    queueDetail_->clear();
    queueDetail_->setVisible(false);
    queueArea_->setVisible(true);
  } else {
    ganttDetail_->clear();
    ganttDetail_->setVisible(false);
    ganttBars_->setVisible(true);
  }
}

void ResultsPage::copyCellsClicked() {
  copyGridCells(*resultsGrid_);
}

void ResultsPage::copyTheoryCellsClicked() {
  copyGridCells(*theoryGrid_);
}
