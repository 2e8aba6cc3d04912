#include "ui/results_page.h"

#include <QAction>
#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "engine/run_display.h"
#include "results/number_format.h"
#include "results/queue_model.h"
#include "results/run_report.h"
#include "results/table_copy.h"
#include "results/validated_error.h"
#include "results/wait_density.h"
#include "results/wait_distribution.h"
#include "results/wait_measures.h"
#include "ui/chart.h"
#include "ui/chart_export.h"
#include "ui/chart_feed.h"
#include "ui/chart_series.h"
#include "ui/handler_guard.h"
#include "ui/look.h"
#include "ui/method_words.h"
#include "ui/problem_display.h"
#include "ui/save_dialog.h"
#include "ui/text_grid.h"
#include "ui/texts.h"
#include "ui/wait_chart.h"

namespace {

// Small enough that the window's least size leaves the charts their room, large enough that
// their axes stay readable.
const QSize kChartMinimumSize(160, 120);

// Replays the last run with display for a zoom: its events go to a feed of the zoom's time,
// until the clock has passed it or the run comes to where the run on display ended.
class ReplayDisplay : public ChartFeedDisplay {
 public:
  ReplayDisplay(ChartFeed& feed, std::int64_t events, double until)
      : ChartFeedDisplay(feed), eventLimit_(events), until_(until) {}

  bool keepRunning() override { return events() < eventLimit_ && clock() <= until_; }

 private:
  std::int64_t eventLimit_;
  double until_;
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

// The wait grid's rows after its caption row: the share that waited, the four percentiles and
// the service level; shares in percent as in the other grids.
constexpr int kWaitRows = 6;
constexpr TheoryRow kWaitRowCaptions[kWaitRows] = {{"待つ割合(％)", true}, {"Wq 50%", false},
                                                   {"Wq 90%", false},      {"Wq 95%", false},
                                                   {"Wq 99%", false},      {"SL(％)", true}};

// The theory grid's columns: caption, steady-state value, its method; after a run, the expected
// value of a run of this length from empty, and the measured interval's while the run gives
// one, so that the charts keep their room otherwise.
constexpr int kTheoryColumns = 3;
constexpr int kRunLengthColumn = 3;
constexpr int kIntervalColumn = 4;

// The method column names the kind of method alone (methodKindText), so that the grid keeps to
// the room the charts leave it with both columns a run adds; the cell's tooltip says the rest.
QString methodText(const TheoryMethod& method) {
  switch (method.kind) {
    case TheoryMethod::Kind::Closed:
      return methodKindText(method);
    case TheoryMethod::Kind::Exact:
      return tx("%1（状態数 %2）").arg(methodKindText(method)).arg(method.stateCount);
    case TheoryMethod::Kind::Approximation:
      break;
  }
  QString name = coreText(method.name);
  if (method.name == "two-moment-MMsN") {
    name = tx("2次モーメント");
  } else if (method.name == "phase-type-fit") {
    name = tx("位相型分布の当てはめ、状態数 %1").arg(method.stateCount);
  } else if (method.name == "uniform-shape-fit") {
    name = tx("一様分布の形に合わせたアーラン混合、状態数 %1").arg(method.stateCount);
  } else if (method.name == "MD-MM-interpolation") {
    name = tx("M/D/s と M/M/s の間を c² で補間");
  } else if (method.name == "Erlang-extrapolation") {
    name = tx("アーラン次数からの外挿、状態数 %1").arg(method.stateCount);
  } else if (method.name == "low-order-Erlang-curve") {
    name = tx("アーラン次数 1・2・4 を通る c² の放物線、状態数 %1").arg(method.stateCount);
  } else if (method.name == "MGs-renormalised") {
    name = tx("容量なしの M/G/s の分布を N 未満で打ち切り、正規化");
  } else if (method.name == "Crommelin-renormalised") {
    name = tx("容量なしの待ち行列を D ごとに見た連鎖の分布を N 未満で打ち切り、正規化、状態数 %1")
               .arg(method.stateCount);
  } else if (method.name == "scaled-MGs") {
    name = tx("M/G/s の待ちを到着のばらつきで換算、P0 と全窓使用中は指数サービスの GI/M/s から");
  } else if (method.name == "exponential-wait") {
    name = tx("平均待ち時間と待つ割合は理論値、待つ人の待ち時間を指数分布とみなす");
  }
  QString text = tx("%1（%2）").arg(methodKindText(method), name);
  if (const auto record = validatedError(method.name)) {
    text += "\n" + tx("長い実行との比較（検証グリッドの %1 例）: Wq の差 5 %以内 %2 例、最大 %3 %")
                       .arg(record->models)
                       .arg(record->withinFive)
                       .arg(record->worstPercent);
  }
  return text;
}

QString runLengthMethodText(const TheoryMethod& method) {
  if (method.kind == TheoryMethod::Kind::Approximation) {
    return tx("近似（期待総量の比）: 長さ T の実行が空から始まるときの期待値");
  }
  const QString way = method.name == "uniformization" ? tx("一様化法") : tx("偏差行列");
  return tx("数値解（%1、状態数 %2）: 長さ T の実行が空から始まるときの期待値")
      .arg(way)
      .arg(method.stateCount);
}

}  // namespace

struct ResultsPage::Controls {
  /// The waiting-line chart and, on a tab beside it, the chart of this run's waits.
  QTabWidget* chartTabs;
  Chart* queueChart;
  AreaSeries* queueArea;
  /// The expected waiting line of a run of this length from empty, over the measured one.
  QCPGraph* expectedLine;
  BarSeries* queueEndMarker;
  Chart* ganttChart;
  GanttSeries* ganttBars;
  BarSeries* ganttEndMarker;
  /// Over the results grid: whose figures the grids hold while they are not the last run's.
  QLabel* resultsCaption;
  QLabel* seedLine;
  TextGrid* resultsGrid;
  TextGrid* theoryGrid;
  WaitChart* waitChart;
  /// The theory grid and, on a tab beside it, the spread of the waits measured beside theory.
  QTabWidget* theoryTabs;
  TextGrid* waitGrid;
  /// What the wait grid shows: the last run's waits and their theory, and the τ of its SL
  /// (none: the mean service time).
  std::optional<WaitHistogram> shownWaits;
  std::optional<WaitDistribution> shownTheory;
  double meanService = 1.0;
  std::optional<double> serviceLevelTarget;
  /// Under the theory grid: why a measured value's interval misses the steady state.
  QLabel* theoryVerdictLine;
  /// The column right of the charts: the results grid, and room for more tables under it.
  QVBoxLayout* gridColumn;

  QMenu* queueChartMenu;
  QAction* copyQueueChartAction;
  QAction* saveQueueChartAction;
  QMenu* ganttChartMenu;
  QAction* copyGanttChartAction;
  QAction* saveGanttChartAction;
  QMenu* gridMenu;
  QAction* copyCellsAction;
  QMenu* theoryGridMenu;
  QAction* copyTheoryCellsAction;
  QMenu* waitChartMenu;
  QAction* copyWaitChartAction;
  QAction* saveWaitChartAction;
  QMenu* waitGridMenu;
  QAction* copyWaitCellsAction;
  QAction* serviceLevelTargetAction;
  SaveDialog* waitChartSaveDialog;
  /// Checked: the next run's intervals leave out the warm-up MSER-5 chooses.
  QAction* warmupAction;
  SaveDialog* queueChartSaveDialog;
  SaveDialog* ganttChartSaveDialog;

  AreaSeries* queueDetail;   ///< the waiting line of a zoom, replayed
  GanttSeries* ganttDetail;  ///< the services of a zoom, replayed
};

// What a zoom needs to replay the last run with display.
struct ResultsPage::Replay {
  RunParameters parameters;
  UniformSource random;  ///< the source as the run began
  std::int64_t events = 0;
};

ResultsPage::ResultsPage(HandlerGuard& guard, QWidget* parent)
    : QWidget(parent), guard_(guard), controls_(std::make_unique<Controls>()) {
  buildCharts();
  buildGrid();
  buildTheoryGrid();
  arrangeControls();
  buildMenus();
  nameControls();
}

ResultsPage::~ResultsPage() = default;

// A grid under the results table: a caption row and `rows` quantities, 19 pixels a row, as tall
// as the theory grid's caption and seven quantities (so that the tabs that hold them match) and
// all in view: nothing to scroll.
TextGrid* ResultsPage::theoryStyleGrid(int columns, int rows) {
  auto* grid = new TextGrid(columns, rows + 1, this);
  grid->setFont(look::gothic(12, true));
  for (int row = 0; row < grid->rowCount(); ++row) {
    grid->setRowHeight(row, 19);
  }
  grid->horizontalHeader()->setFixedHeight(19);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setFixedHeight(2 * grid->frameWidth() + 19 * (kTheoryQuantityCount + 1));
  return grid;
}

// At the start size the charts and the grid stand where the layout puts them; a larger window
// gives the charts the extra room and the grid more rows. The grid is as wide as its columns.
void ResultsPage::buildTheoryGrid() {
  Controls& c = *controls_;
  c.theoryGrid = theoryStyleGrid(kTheoryColumns, kTheoryQuantityCount);
  c.theoryGrid->setCellText(0, 0, tx("理論値（全モデル）"));
  c.theoryGrid->setCellText(2, 0, tx("方法"));
  for (int i = 0; i < kTheoryQuantityCount; ++i) {
    c.theoryGrid->setCellText(0, i + 1, tx(kTheoryRows[i].caption));
  }
  c.theoryGrid->setLayoutWidths(257, {62, 74, 60});

  c.waitGrid = theoryStyleGrid(4, kWaitRows);
  c.waitGrid->setCellText(1, 0, tx("計測値"));
  c.waitGrid->setCellText(2, 0, tx("理論値"));
  c.waitGrid->setCellText(3, 0, tx("方法"));
  for (int i = 0; i < kWaitRows; ++i) {
    c.waitGrid->setCellText(0, i + 1, tx(kWaitRowCaptions[i].caption));
  }
  c.waitGrid->setLayoutWidths(257, {86, 59, 59, 53});

  c.theoryTabs = new QTabWidget(this);
  c.theoryTabs->setDocumentMode(true);
  c.theoryTabs->addTab(c.theoryGrid, tx("理論値"));
  c.theoryTabs->addTab(c.waitGrid, tx("待ち時間の分布"));
  fitTheoryTabs();
}

// The tabs are as tall as their bar and a grid, and as wide as the wider grid: a grid that
// gains a column after a run widens them, so that it never scrolls sideways.
void ResultsPage::fitTheoryTabs() {
  Controls& c = *controls_;
  c.theoryTabs->setFixedHeight(c.theoryTabs->tabBar()->sizeHint().height() +
                               c.theoryGrid->height());
  c.theoryTabs->setFixedWidth(
      std::max(c.theoryGrid->sizeHint().width(), c.waitGrid->sizeHint().width()));
  if (layout() != nullptr) {
    layout()->activate();
  }
}

void ResultsPage::arrangeControls() {
  Controls& c = *controls_;
  constexpr int kGap = 7;
  auto* charts = new QVBoxLayout;
  charts->setContentsMargins(0, 1, 0, 0);
  charts->setSpacing(kGap);
  c.chartTabs = new QTabWidget(this);
  c.chartTabs->setDocumentMode(true);
  c.chartTabs->addTab(c.queueChart, tx("待ち行列"));
  c.chartTabs->addTab(c.waitChart, tx("待ち時間の分布"));
  charts->addWidget(c.chartTabs, 1);
  charts->addWidget(c.ganttChart, 1);

  c.gridColumn = new QVBoxLayout;
  c.gridColumn->setContentsMargins(0, 0, 0, 1);
  c.gridColumn->setSpacing(kGap);
  c.resultsCaption = new QLabel(this);
  c.resultsCaption->setWordWrap(true);
  c.resultsCaption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  c.resultsCaption->hide();
  c.gridColumn->addWidget(c.resultsCaption);
  c.seedLine = new QLabel(this);
  c.seedLine->setFont(look::gothic(12, false));
  c.seedLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
  c.seedLine->hide();
  c.gridColumn->addWidget(c.seedLine);
  c.gridColumn->addWidget(c.resultsGrid, 1);
  c.gridColumn->addWidget(c.theoryTabs);
  c.theoryVerdictLine = new QLabel(this);
  c.theoryVerdictLine->setWordWrap(true);
  // As wide as the grids above it, as tall as its words then need.
  c.theoryVerdictLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  c.theoryVerdictLine->hide();
  c.gridColumn->addWidget(c.theoryVerdictLine);

  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(8, 12, 12, 5);
  page->setSpacing(kGap);
  page->addLayout(charts, 1);
  page->addLayout(c.gridColumn);
}

void ResultsPage::buildCharts() {
  Controls& c = *controls_;
  c.queueChart = new Chart(this);
  c.queueChart->setMinimumSize(kChartMinimumSize);
  c.queueChart->setAxisTitles(tx("時間（t）"), tx("待ち行列数（人）"));
  c.queueChart->setFixedMinima(0, 0);
  c.queueArea = new AreaSeries(c.queueChart);
  c.expectedLine = c.queueChart->addGraph();
  c.expectedLine->setPen(QPen(QColor(0, 0, 160), 1.5));
  c.queueEndMarker = new BarSeries(c.queueChart);
  c.queueChart->setEnabled(false);

  c.waitChart = new WaitChart(this);
  c.waitChart->setMinimumSize(kChartMinimumSize);
  c.waitChart->setEnabled(false);

  c.ganttChart = new Chart(this);
  c.ganttChart->setMinimumSize(kChartMinimumSize);
  c.ganttChart->setAxisTitles(tx("時間（t）"), tx("窓口No."));
  c.ganttChart->setFixedMinima(0, 0.5);
  c.ganttBars = new GanttSeries(c.ganttChart);
  c.ganttEndMarker = new BarSeries(c.ganttChart);
  c.ganttChart->setEnabled(false);

  // What a zoom shows in detail, drawn instead of the whole run while the chart is zoomed.
  c.queueDetail = new AreaSeries(c.queueChart);
  c.queueDetail->setVisible(false);
  c.ganttDetail = new GanttSeries(c.ganttChart);
  c.ganttDetail->setVisible(false);
  for (Chart* chart : {c.queueChart, c.ganttChart}) {
    guard_.on(chart, &Chart::zoomedIn, [this, chart] { showDetail(chart); });
    guard_.on(chart, &Chart::zoomUndone, [this, chart] { hideDetail(chart); });
  }
}

void ResultsPage::buildGrid() {
  Controls& c = *controls_;
  c.resultsGrid = new TextGrid(3, 13, this);
  c.resultsGrid->setFont(look::gothic(12, true));
  const int heights[] = {20, 20, 21, 20, 19};
  for (int row = 0; row < c.resultsGrid->rowCount(); ++row) {
    c.resultsGrid->setRowHeight(row, row < 5 ? heights[row] : 20);
  }
  c.resultsGrid->horizontalHeader()->setFixedHeight(heights[0]);
  c.resultsGrid->setLayoutWidths(257, {122, 59, 53});
}

void ResultsPage::buildMenus() {
  Controls& c = *controls_;
  c.queueChartMenu = new QMenu(this);
  c.copyQueueChartAction = c.queueChartMenu->addAction("Copy to Clipboard");
  c.saveQueueChartAction = c.queueChartMenu->addAction("Save as Bitmap");
  attachMenu(c.queueChart, c.queueChartMenu);
  c.ganttChartMenu = new QMenu(this);
  c.copyGanttChartAction = c.ganttChartMenu->addAction("Copy to Clipboard");
  c.saveGanttChartAction = c.ganttChartMenu->addAction("Save as Bitmap");
  attachMenu(c.ganttChart, c.ganttChartMenu);
  c.gridMenu = new QMenu(this);
  c.copyCellsAction = c.gridMenu->addAction("Copy to Clipboard");
  attachMenu(c.resultsGrid, c.gridMenu);
  c.theoryGridMenu = new QMenu(this);
  c.copyTheoryCellsAction = c.theoryGridMenu->addAction("Copy to Clipboard");
  c.theoryGridMenu->addSeparator();
  // The results table is always the whole run's; only the intervals leave the start-up out.
  c.warmupAction =
      c.theoryGridMenu->addAction(tx("次の実行の95%区間からウォームアップを除く（MSER-5）"));
  c.warmupAction->setCheckable(true);
  attachMenu(c.theoryGrid, c.theoryGridMenu);

  c.waitChartMenu = new QMenu(this);
  c.copyWaitChartAction = c.waitChartMenu->addAction("Copy to Clipboard");
  c.saveWaitChartAction = c.waitChartMenu->addAction("Save as Bitmap");
  attachMenu(c.waitChart, c.waitChartMenu);
  c.waitGridMenu = new QMenu(this);
  c.copyWaitCellsAction = c.waitGridMenu->addAction("Copy to Clipboard");
  c.waitGridMenu->addSeparator();
  c.serviceLevelTargetAction = c.waitGridMenu->addAction(tx("SL の τ を変える…"));
  attachMenu(c.waitGrid, c.waitGridMenu);

  c.queueChartSaveDialog = new SaveDialog(this, tx("BMPファイル(*.bmp)|*.bmp"), false);
  c.waitChartSaveDialog = new SaveDialog(this, tx("BMPファイル(*.bmp)|*.bmp"), false);
  c.ganttChartSaveDialog = new SaveDialog(this, tx("BMPファイル(*.bmp)|*.bmp"), false);

  HandlerGuard& g = guard_;
  g.on(c.copyQueueChartAction, &QAction::triggered, [&c] { copyChart(c.queueChart); });
  g.on(c.saveQueueChartAction, &QAction::triggered,
       [&c] { saveChart(c.queueChart, *c.queueChartSaveDialog); });
  g.on(c.copyGanttChartAction, &QAction::triggered, [&c] { copyChart(c.ganttChart); });
  g.on(c.saveGanttChartAction, &QAction::triggered,
       [&c] { saveChart(c.ganttChart, *c.ganttChartSaveDialog); });
  g.on(c.copyCellsAction, &QAction::triggered, [&c] { copyGridCells(*c.resultsGrid); });
  g.on(c.copyTheoryCellsAction, &QAction::triggered, [&c] { copyGridCells(*c.theoryGrid); });
  g.on(c.copyWaitChartAction, &QAction::triggered, [&c] { copyChart(c.waitChart); });
  g.on(c.saveWaitChartAction, &QAction::triggered,
       [&c] { saveChart(c.waitChart, *c.waitChartSaveDialog); });
  g.on(c.copyWaitCellsAction, &QAction::triggered, [&c] { copyGridCells(*c.waitGrid); });
  g.on(c.serviceLevelTargetAction, &QAction::triggered, [this, &c] {
    bool chosen = false;
    const double tau = QInputDialog::getDouble(
        this, tx("SL の τ"), tx("待ち時間の目標 τ（t）。負の数なら平均サービス時間"),
        c.serviceLevelTarget.value_or(c.meanService), -1.0, 1e15, 6, &chosen);
    if (chosen) {
      setServiceLevelTarget(tau < 0.0 ? std::nullopt : std::optional(tau));
    }
  });
}

// The layout names of the controls: what the issues and the tests call them.
void ResultsPage::nameControls() {
  Controls& c = *controls_;
  const std::pair<QObject*, const char*> names[] = {
      {this, "TabSheet2"},
      {c.queueChart, "Chart1"},
      {c.queueArea, "Series1"},
      {c.expectedLine, "ExpectedLineSeries"},
      {c.queueEndMarker, "Series2"},
      {c.ganttChart, "Chart3"},
      {c.ganttBars, "Series102"},
      {c.ganttEndMarker, "Series3"},
      {c.queueDetail, "queueDetail"},
      {c.ganttDetail, "ganttDetail"},
      {c.resultsGrid, "StringGrid1"},
      {c.resultsCaption, "ResultsCaption"},
      {c.seedLine, "SeedLine"},
      {c.queueChartMenu, "PopupMenu1"},
      {c.copyQueueChartAction, "N1"},
      {c.saveQueueChartAction, "SaveasBitmap1"},
      {c.ganttChartMenu, "PopupMenu2"},
      {c.copyGanttChartAction, "CopytoClipboad1"},
      {c.saveGanttChartAction, "SaveasBitmap2"},
      {c.gridMenu, "PopupMenu3"},
      {c.copyCellsAction, "CopytoClipboad2"},
      {c.theoryGrid, "TheoryGrid"},
      {c.theoryVerdictLine, "TheoryVerdictLine"},
      {c.theoryGridMenu, "TheoryPopupMenu"},
      {c.copyTheoryCellsAction, "CopyTheoryCells"},
      {c.warmupAction, "WarmupAction"},
      {c.queueChartSaveDialog, "SaveDialog1"},
      {c.chartTabs, "ChartTabs"},
      {c.waitChart, "WaitChart"},
      {c.waitChart->measuredBars(), "WaitBars"},
      {c.waitChart->theoryLine(), "WaitTheoryLine"},
      {c.theoryTabs, "TheoryTabs"},
      {c.waitGrid, "WaitGrid"},
      {c.waitChartMenu, "WaitChartMenu"},
      {c.copyWaitChartAction, "CopyWaitChart"},
      {c.saveWaitChartAction, "SaveWaitChart"},
      {c.waitGridMenu, "WaitGridMenu"},
      {c.copyWaitCellsAction, "CopyWaitCells"},
      {c.serviceLevelTargetAction, "ServiceLevelTargetAction"},
      {c.waitChartSaveDialog, "WaitChartSaveDialog"},
      {c.ganttChartSaveDialog, "SaveDialog2"},
  };
  for (const auto& [control, name] : names) {
    control->setObjectName(name);
  }
}

std::vector<QWidget*> ResultsPage::tabOrder() const {
  const Controls& c = *controls_;
  return {c.chartTabs,   c.queueChart, c.waitChart,  c.ganttChart,
          c.resultsGrid, c.theoryTabs, c.theoryGrid, c.waitGrid};
}

void ResultsPage::prepareCharts() {
  Controls& c = *controls_;
  running_ = false;
  replay_.reset();
  c.queueChart->setEnabled(true);
  c.queueArea->clear();
  c.expectedLine->data()->clear();
  showIntervalVerdict(nullptr);
  c.queueEndMarker->clear();
  c.queueChart->undoZoom();
  c.ganttChart->setEnabled(true);
  c.ganttBars->clear();
  c.ganttEndMarker->clear();
  c.ganttChart->undoZoom();
  c.waitChart->setEnabled(true);
  c.waitChart->clearDensity();
  c.waitChart->undoZoom();
  if (holdsFigures_) {
    c.resultsGrid->setStale(true);
    c.theoryGrid->setStale(true);
    c.waitGrid->setStale(true);
    setResultsCaption(tx("灰色の値は前回の実行のものです（この実行の表はまだありません）"));
  }
}

void ResultsPage::showRunStopped() {
  setResultsCaption(holdsFigures_ ? tx("実行を中止しました。灰色の値は前回の実行のものです")
                                  : tx("実行を中止しました。この実行の表はありません"));
}

void ResultsPage::showRunSeed(std::uint32_t seed) {
  Controls& c = *controls_;
  c.seedLine->setText(tx("乱数の種 %1").arg(seed));
  c.seedLine->setToolTip(
      tx("同じ設定でこの種を設定タブの「乱数の種」に入れるか、taluvo-cli run --seed %1 "
         "で同じ実行になります")
          .arg(seed));
  c.seedLine->show();
}

void ResultsPage::hideRunSeed() {
  controls_->seedLine->hide();
}

void ResultsPage::setResultsCaption(const QString& text) {
  Controls& c = *controls_;
  c.resultsCaption->setText(text);
  c.resultsCaption->setVisible(!text.isEmpty());
}

void ResultsPage::beginRun(const RunParameters& parameters, const UniformSource& random) {
  Controls& c = *controls_;
  const int windowCount = parameters.windowCount;
  endTime_ = parameters.endTime;
  // Near-zero bars in the background colour at rows 0.5 and s + 0.5 frame the window rows.
  const QColor background = look::buttonFace();
  c.ganttBars->addBar(1.0, 1.0000001, 0.5, background);
  c.ganttBars->addBar(1.0, 1.0000001, windowCount + 0.5, background);
  c.ganttEndMarker->addPoint(endTime_, windowCount + 0.5);
  c.queueEndMarker->addPoint(endTime_, 1);
  running_ = true;
  replay_ = std::make_unique<Replay>(Replay{parameters, random, 0});
}

void ResultsPage::drawRun(const ChartBatch& batch) {
  Controls& c = *controls_;
  drawChartBatch(batch, c.queueArea, c.ganttBars);
  // The marker at the end time stands one above the longest line so far.
  c.queueEndMarker->addPoint(endTime_, batch.longestQueue + 1);
  c.queueChart->refresh();
  c.ganttChart->refresh();
}

void ResultsPage::endRun(std::int64_t events) {
  running_ = false;
  if (replay_) {
    replay_->events = events;
  }
}

void ResultsPage::showReport(const RunReport& report) {
  Controls& c = *controls_;
  c.theoryGrid->setStale(false);
  if (!report.table && holdsFigures_) {
    setResultsCaption(tx("この実行の来客数は0でした。灰色の値は前回の実行のものです"));
  }
  if (report.theory) {
    showModelTheory(*report.theory);
  }
  if (report.runLengthTheory) {
    showRunLengthTheory(*report.runLengthTheory);
  }
  if (report.runLengthTheory && !report.runLengthTheory->expectedLine.empty()) {
    showExpectedLine(report.parameters.endTime, report.runLengthTheory->expectedLine);
  }
  if (report.intervals) {
    showBatchMeans(*report.intervals, report.warmupTime);
  }
  if (report.table) {
    showResultsTable(*report.table);
  }
  showWaits(report);
  fitTheoryTabs();
  showIntervalVerdict(&report);
}

void ResultsPage::showWaits(const RunReport& report) {
  Controls& c = *controls_;
  c.shownTheory.reset();
  if (report.theory) {
    c.shownTheory = waitTheory(report.parameters, *report.theory).distribution;
  }
  c.shownWaits = report.measured && report.measured->waits ? report.waits : std::nullopt;
  if (report.waits) {
    c.waitChart->showDensity(waitDensity(*report.waits, c.shownTheory ? &*c.shownTheory : nullptr));
  }
  c.meanService = queueModelOf(report.parameters).meanService;
  fillWaitGrid();
}

void ResultsPage::setServiceLevelTarget(std::optional<double> tau) {
  controls_->serviceLevelTarget = tau;
  fillWaitGrid();
}

void ResultsPage::fillWaitGrid() {
  Controls& c = *controls_;
  const double target = c.serviceLevelTarget.value_or(c.meanService);
  const std::optional<WaitMeasures> measured =
      c.shownWaits ? std::optional(measureWaits(*c.shownWaits, target)) : std::nullopt;
  const std::optional<WaitDistribution>& theory = c.shownTheory;
  for (int i = 0; i < kWaitRows; ++i) {
    const auto valueText = [i](double value) {
      return QString::fromStdString(
          formatFixed(kWaitRowCaptions[i].percent ? value * 100 : value, 6, 4));
    };
    const auto pick = [i](double waited, const auto& percentile, double serviceLevel) {
      return i == 0 ? waited : i == kWaitRows - 1 ? serviceLevel : percentile(i - 1);
    };
    QString shown;
    if (measured) {
      shown = valueText(pick(
          measured->waitedShare,
          [&measured](int j) { return measured->percentiles[static_cast<std::size_t>(j)]; },
          measured->serviceLevel));
    }
    c.waitGrid->setCellText(1, i + 1, shown);
    QString expected;
    QString method;
    QString tip;
    if (theory) {
      expected = valueText(pick(
          theory->waitedShare(),
          [&theory](int j) {
            return theory->quantile(kWaitPercentiles[static_cast<std::size_t>(j)]);
          },
          theory->atMost(target)));
      method = methodKindText(theory->method());
      tip = methodText(theory->method());
    }
    c.waitGrid->setCellText(2, i + 1, expected);
    c.waitGrid->setCellText(3, i + 1, method);
    c.waitGrid->setCellToolTip(3, i + 1, tip);
  }
  c.waitGrid->setCellToolTip(
      0, kWaitRows,
      tx("SL：待ち時間が τ = %1 以内の割合（サービス水準）。τ は右クリックで変えられます%2")
          .arg(QString::fromStdString(formatFixed(target, 6, 4)))
          .arg(c.serviceLevelTarget ? QString() : tx("（いまは平均サービス時間）")));
  c.waitGrid->fitColumns();
  c.waitGrid->setStale(false);
}

void ResultsPage::showIntervalVerdict(const RunReport* report) {
  Controls& c = *controls_;
  // Each line short enough for the grid's width at the start size; the tooltip explains.
  QStringList lines;
  QStringList explanations;
  if (report != nullptr) {
    const std::string absence = report->intervalAbsence();
    if (absence.find("correlat") != std::string::npos) {
      lines << tx("95%区間なし：バッチ平均の相関が強すぎます");
      explanations << tx(
          "バッチ平均どうしの相関が強く、区間を信頼できません。実行を長くすると出ます");
    } else if (!absence.empty()) {
      lines << tx("95%区間なし：実行が短すぎます");
      explanations << tx("区間には %1 バッチそれぞれに %2 人以上が要ります")
                          .arg(kBatchCount)
                          .arg(kLeastBatchCustomers);
    }
    using Cause = RunReport::IntervalMiss::Cause;
    const struct {
      Cause cause;
      const char* line;
      const char* explanation;
    } causes[] = {
        {Cause::StartUp, "%1：空からの立ち上がりの偏り",
         "%1：定常値は95%区間の外、T での期待値は内側。空から始まる長さ T の実行の立ち上がり"
         "による偏りです（実行を長くすると縮みます）"},
        {Cause::Approximation, "%1：近似の理論値の誤差",
         "%1：理論値は95%区間の外。理論値は近似で、その誤差と考えられます"},
        {Cause::Chance, "%1：区間の外（偶然）",
         "%1：厳密な理論値が95%区間の外。95%区間は20回に1回ほど外れます"},
    };
    const std::vector<RunReport::IntervalMiss> misses = report->intervalMisses();
    for (const auto& cause : causes) {
      QStringList names;
      for (const RunReport::IntervalMiss& miss : misses) {
        if (miss.cause == cause.cause) {
          names << coreText(std::string(theoryKey(miss.quantity)));
        }
      }
      if (!names.isEmpty()) {
        const QString joined = names.join(tx("・"));
        lines << tx(cause.line).arg(joined);
        explanations << tx(cause.explanation).arg(joined);
      }
    }
  }
  c.theoryVerdictLine->setText(lines.join("\n"));
  c.theoryVerdictLine->setToolTip(explanations.join("\n"));
  c.theoryVerdictLine->setVisible(!lines.isEmpty());
}

void ResultsPage::showResultsTable(const ResultsTable& table) {
  Controls& c = *controls_;
  const int rows = table.rowCount();
  c.resultsGrid->resizeRows(rows);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < 3; ++column) {
      // The captions are words, translated as shown; the figures stay as the table writes them.
      const std::string& cell = table.cell(column, row);
      c.resultsGrid->setCellText(
          column, row, row == 0 || column == 0 ? coreText(cell) : QString::fromStdString(cell));
    }
  }
  // The table's theory column holds the six classic models only (its layout is fixed); the grid
  // below has the theory of every model.
  c.resultsGrid->setCellToolTip(
      2, 0,
      tx("M/M/1, M/M/1/N, M/M/s, M/M/s/N, M/E_k/1, M/D/1 の理論値。ほかのモデルの理論値は下の"
         "「理論値（全モデル）」にあります"));
  c.resultsGrid->fitColumns();
  c.resultsGrid->setStale(false);
  setResultsCaption({});
  holdsFigures_ = true;
  // The grid takes its new width now rather than at the next turn of the event loop, which a
  // run keeps waiting.
  layout()->activate();
  c.resultsGrid->showFromTop();
  c.resultsGrid->repaint();
}

void ResultsPage::showModelTheory(const ModelTheory& theory) {
  Controls& c = *controls_;
  for (int i = 0; i < kTheoryQuantityCount; ++i) {
    const std::optional<TheoryValue>& v = theory.values[static_cast<std::size_t>(i)];
    QString value;
    const bool lostDigits = theory.noSteadyState == kLostDigits;
    QString method = lostDigits ? tx("解けない") : tx("定常状態なし");
    QString tip = lostDigits ? tx("λ と μ の桁が離れすぎていて、どの解法も精度を保てません")
                  : theory.density < 1.0 ? QString()
                                         : tx("定常状態なし（ρ≧1）");
    if (v) {
      const double shown = kTheoryRows[i].percent ? v->value * 100 : v->value;
      value = QString::fromStdString(formatFixed(shown, 6, 4));
      method = methodKindText(v->method);
      tip = methodText(v->method);
    }
    c.theoryGrid->setCellText(1, i + 1, value);
    c.theoryGrid->setCellText(2, i + 1, method);
    c.theoryGrid->setCellToolTip(2, i + 1, tip);
  }
  c.theoryGrid->fitColumns();
  layout()->activate();
  c.theoryGrid->repaint();
}

void ResultsPage::showExpectedLine(double endTime, const std::vector<double>& lengths) {
  Controls& c = *controls_;
  QVector<double> times;
  QVector<double> values;
  const auto last = static_cast<double>(lengths.size() - 1);
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    times.push_back(endTime * static_cast<double>(i) / last);
    values.push_back(lengths[i]);
  }
  c.expectedLine->setData(times, values, true);
  c.queueChart->refresh();
}

void ResultsPage::showRunLengthTheory(const RunLengthTheory& theory) {
  Controls& c = *controls_;
  c.theoryGrid->resizeColumns(std::max(c.theoryGrid->columnCount(), kRunLengthColumn + 1));
  c.theoryGrid->setCellText(kRunLengthColumn, 0, tx("T での期待値"));
  for (int i = 0; i < kTheoryQuantityCount; ++i) {
    const std::optional<TheoryValue>& v = theory.values[static_cast<std::size_t>(i)];
    QString value = tx("なし");
    QString tip = theory.absence ? coreText(*theory.absence) : QString();
    if (v) {
      const double shown = kTheoryRows[i].percent ? v->value * 100 : v->value;
      value = QString::fromStdString(formatFixed(shown, 6, 4));
      tip = runLengthMethodText(v->method);
    }
    c.theoryGrid->setCellText(kRunLengthColumn, i + 1, value);
    c.theoryGrid->setCellToolTip(kRunLengthColumn, i + 1, tip);
  }
  c.theoryGrid->fitColumns();
  layout()->activate();
  c.theoryGrid->repaint();
}

std::optional<Warmup> ResultsPage::intervalWarmup() const {
  if (controls_->warmupAction->isChecked()) {
    return Warmup{true, 0.0};
  }
  return std::nullopt;
}

void ResultsPage::showBatchMeans(const BatchMeans& means, std::optional<double> warmupTime) {
  Controls& c = *controls_;
  const bool any = std::any_of(means.results.begin(), means.results.end(),
                               [](const BatchMeansResult& r) { return r.interval.has_value(); });
  c.theoryGrid->resizeColumns(any ? kIntervalColumn + 1
                                  : std::min(c.theoryGrid->columnCount(), kIntervalColumn));
  if (any) {
    c.theoryGrid->setCellText(kIntervalColumn, 0, tx("実測 95%区間"));
    // After a warm-up the measured value is that of the rest of the run, not the table's.
    const QString from = warmupTime
                             ? tx("t = %1 から T までの %2 バッチの平均から（ウォームアップ除外）")
                                   .arg(QString::fromStdString(formatGeneral(*warmupTime, 6)))
                                   .arg(kBatchCount)
                             : tx("実行全体の %1 バッチの平均から").arg(kBatchCount);
    for (int i = 0; i < kTheoryQuantityCount; ++i) {
      const BatchMeansResult* result = means.of(static_cast<TheoryQuantity>(i));
      const bool shown = result != nullptr && result->interval;
      c.theoryGrid->setCellText(
          kIntervalColumn, i + 1,
          shown ? QString::fromStdString(intervalText(*result->interval)) : QString());
      c.theoryGrid->setCellToolTip(kIntervalColumn, i + 1, shown ? from : QString());
    }
  }
  c.theoryGrid->fitColumns();
  layout()->activate();
  c.theoryGrid->repaint();
}

void ResultsPage::clearModelTheory() {
  Controls& c = *controls_;
  for (int i = 0; i < kTheoryQuantityCount; ++i) {
    c.theoryGrid->setCellText(1, i + 1, QString());
    c.theoryGrid->setCellText(2, i + 1, QString());
  }
  c.theoryGrid->resizeColumns(kTheoryColumns);
  for (int row = 1; row <= kWaitRows; ++row) {
    for (int column = 1; column < 4; ++column) {
      c.waitGrid->setCellText(column, row, QString());
    }
  }
  c.shownWaits.reset();
  c.shownTheory.reset();
  c.waitChart->clearDensity();
  c.waitChart->refresh();
  fitTheoryTabs();
}

void ResultsPage::showDetail(Chart* chart) {
  Controls& c = *controls_;
  const bool queue = chart == c.queueChart;
  if (queue) {
    c.queueDetail->clear();
  } else {
    c.ganttDetail->clear();
  }
  if (!replay_ || running_) {
    return;  // nothing to replay, or the run is still going
  }
  const QCPRange shown = chart->xAxis->range();
  ChartFeed feed = ChartFeed::timeRange(replay_->parameters.windowCount, shown.lower, shown.upper,
                                        queue, !queue);
  {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    ReplayDisplay display(feed, replay_->events, shown.upper);
    UniformSource random = replay_->random;
    RunObservers observers;
    observers.display = &display;
    // The replay only draws: what the run reports was shown when it ended.
    const Expected<RunReport> replayed =
        makeRun(replay_->parameters, random, observers,
                {false, false, false, std::nullopt, false, std::nullopt, false});
    if (!replayed) {
      showProblem(guard_.messages(), replayed.problem());
      return;
    }
    feed.flush(display.clock());
  }
  drawChartBatch(feed.takeBatch(), c.queueDetail, c.ganttDetail);
  if (queue) {
    c.queueArea->setVisible(false);
    c.queueDetail->setVisible(true);
  } else {
    c.ganttBars->setVisible(false);
    c.ganttDetail->setVisible(true);
  }
}

void ResultsPage::hideDetail(Chart* chart) {
  Controls& c = *controls_;
  const bool queue = chart == c.queueChart;
  if (queue) {
    c.queueDetail->clear();
    c.queueDetail->setVisible(false);
    c.queueArea->setVisible(true);
  } else {
    c.ganttDetail->clear();
    c.ganttDetail->setVisible(false);
    c.ganttBars->setVisible(true);
  }
}
