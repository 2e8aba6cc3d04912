#include "ui/results_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <stdexcept>

#include "results/model_theory.h"
#include "results/number_format.h"
#include "results/results_table.h"
#include "results/table_copy.h"
#include "ui/handler_guard.h"
#include "ui/look.h"

namespace {

const QColor kServiceBlue(0, 0, 255);

void attachMenu(QWidget* widget, QMenu* menu) {
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
                   [widget, menu](const QPoint& at) { menu->popup(widget->mapToGlobal(at)); });
}

void copyChart(const Chart* chart) {
  QGuiApplication::clipboard()->setImage(chart->snapshot());
}

// The dialog's name always gets ".bmp"; a cancelled dialog writes nothing.
void saveChart(const Chart* chart, SaveDialog& dialog) {
  if (!dialog.execute()) {
    return;
  }
  const QString name = dialog.fileName() + ".bmp";
  if (!chart->snapshot().save(name, "BMP")) {
    throw std::runtime_error(("ファイル " + name + " を作成できません").toStdString());
  }
}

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
  buildMenus();
  nameControls();
}

void ResultsPage::buildCharts() {
  queueChart_ = new Chart(this);
  queueChart_->setGeometry(8, 13, 321, 177);
  queueChart_->setAxisTitles("時間（t）", "待ち行列数（人）");
  queueChart_->setFixedMinima(0, 0);
  queueArea_ = new AreaSeries(queueChart_);
  queueEndMarker_ = new BarSeries(queueChart_);
  queueChart_->setEnabled(false);

  ganttChart_ = new Chart(this);
  ganttChart_->setGeometry(8, 197, 321, 177);
  ganttChart_->setAxisTitles("時間（t）", "窓口No.");
  ganttChart_->setFixedMinima(0, 0.5);
  ganttBars_ = new GanttSeries(ganttChart_);
  ganttEndMarker_ = new BarSeries(ganttChart_);
  ganttChart_->setEnabled(false);
}

void ResultsPage::buildGrid() {
  resultsGrid_ = new TextGrid(3, 13, this);
  // The upper part of the column; the theory grid takes the lower part.
  resultsGrid_->setGeometry(336, 12, 257, 201);
  resultsGrid_->setFont(look::gothic(12, true));
  const int widths[] = {122, 59, 53};
  for (int column = 0; column < 3; ++column) {
    resultsGrid_->setColumnWidth(column, widths[column]);
  }
  const int heights[] = {20, 20, 21, 20, 19};
  for (int row = 0; row < resultsGrid_->rowCount(); ++row) {
    resultsGrid_->setRowHeight(row, row < 5 ? heights[row] : 20);
  }
}

void ResultsPage::buildTheoryGrid() {
  theoryGrid_ = new TextGrid(3, kTheoryQuantityCount + 1, this);
  theoryGrid_->setGeometry(336, 219, 257, 155);
  theoryGrid_->setFont(look::gothic(12, true));
  const int widths[] = {62, 74, 104};
  for (int column = 0; column < 3; ++column) {
    theoryGrid_->setColumnWidth(column, widths[column]);
  }
  for (int row = 0; row < theoryGrid_->rowCount(); ++row) {
    theoryGrid_->setRowHeight(row, 19);
  }
  theoryGrid_->setSpan(0, 0, 1, 2);
  theoryGrid_->setCellText(0, 0, "理論値（全モデル）");
  theoryGrid_->setCellText(2, 0, "方法");
  for (int i = 0; i < kTheoryQuantityCount; ++i) {
    theoryGrid_->setCellText(0, i + 1, kTheoryRows[i].caption);
  }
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
  queueChart_->setEnabled(true);
  queueArea_->clear();
  queueEndMarker_->clear();
  queueChart_->undoZoom();
  ganttChart_->setEnabled(true);
  ganttBars_->clear();
  ganttEndMarker_->clear();
  ganttChart_->undoZoom();
}

void ResultsPage::beginRun(int windowCount, double endTime) {
  // Near-zero bars in the background colour at rows 0.5 and s + 0.5 frame the window rows.
  const QColor background = look::buttonFace();
  ganttBars_->addBar(1.0, 1.0000001, 0.5, background);
  ganttBars_->addBar(1.0, 1.0000001, windowCount + 0.5, background);
  ganttEndMarker_->addPoint(endTime, windowCount + 0.5);
  endTime_ = endTime;
  queueLength_ = 0;
  fedQueueLength_ = 0;
  longestQueue_ = 0;
  queueEndMarker_->addPoint(endTime, 1);
}

void ResultsPage::queueLengthChanged(int length) {
  queueLength_ = length;
  if (length > longestQueue_) {
    longestQueue_ = length;
    // The marker at the end time stands one above the longest line so far.
    queueEndMarker_->addPoint(endTime_, longestQueue_ + 1);
  }
}

void ResultsPage::serviceStarted(int window, double start, double end) {
  ganttBars_->addBar(start, end, window + 1, kServiceBlue);
}

void ResultsPage::clockAdvanced(double now) {
  // The line is drawn as steps: the length before the event, then after it, at its time.
  queueArea_->addPoint(now, fedQueueLength_);
  queueArea_->addPoint(now, queueLength_);
  fedQueueLength_ = queueLength_;
}

void ResultsPage::refreshCharts() {
  queueChart_->refresh();
  ganttChart_->refresh();
}

void ResultsPage::showResultsTable(const ResultsTable& table) {
  const int rows = table.rowCount();
  resultsGrid_->resizeRows(rows);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < 3; ++column) {
      resultsGrid_->setCellText(column, row, QString::fromStdString(table.cell(column, row)));
    }
  }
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
  theoryGrid_->repaint();
}

void ResultsPage::clearModelTheory() {
  for (int i = 0; i < kTheoryQuantityCount; ++i) {
    theoryGrid_->setCellText(1, i + 1, QString());
    theoryGrid_->setCellText(2, i + 1, QString());
  }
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

void ResultsPage::copyCellsClicked() {
  copyGridCells(*resultsGrid_);
}

void ResultsPage::copyTheoryCellsClicked() {
  copyGridCells(*theoryGrid_);
}
