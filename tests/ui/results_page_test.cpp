// The results tab's context menus: copying and saving the charts, copying table cells.

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImageReader>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "engine/run_display.h"
#include "engine/simulation_run.h"
#include "input/single_run_plan.h"
#include "support/window_fixture.h"
#include "ui/chart.h"
#include "ui/chart_feed.h"
#include "ui/chart_series.h"
#include "ui/save_dialog.h"
#include "ui/text_grid.h"

namespace {

std::unique_ptr<MainWindow> windowAfterARun() {
  auto w = shownWindow();
  useSeed(*w, 11);
  pressStart(*w);
  return w;
}

void trigger(const MainWindow& w, const char* action) {
  control<QAction>(w, action)->trigger();
}

SaveDialog* dialog(const MainWindow& w, const char* name) {
  return w.findChild<SaveDialog*>(name);
}

// Every step of a run: the waiting line's changes and the services of each window.
class StepRecorder : public RunDisplay {
 public:
  std::vector<std::pair<double, int>> line;
  std::vector<std::vector<std::pair<double, double>>> services;

  void queueLengthChanged(double time, int length) override { line.emplace_back(time, length); }
  void serviceStarted(int window, double start, double end) override {
    services.resize(std::max(services.size(), static_cast<std::size_t>(window) + 1));
    services[static_cast<std::size_t>(window)].emplace_back(start, end);
  }
  void clockAdvanced(double) override {}
  void endTimeReached(const RunTotals&) override {}
  void runFinished() override {}
};

// The run START! makes of the start-up settings from a seed, step by step.
StepRecorder stepsOfARun(std::uint32_t seed) {
  const RunParameters p = planSingleRun(convertEntries(SettingsEntries{})).value();
  UniformSource random(seed);
  SimulationRun run(p, random);
  StepRecorder steps;
  RunObservers observers;
  observers.display = &steps;
  run.run(observers);
  return steps;
}

// The user drags a rectangle over a chart, from one time to another across its middle.
void dragAcross(Chart& chart, double from, double to) {
  const int middle = chart.axisRect()->rect().center().y();
  const QPoint start(static_cast<int>(chart.xAxis->coordToPixel(from)), middle - 10);
  const QPoint end(static_cast<int>(chart.xAxis->coordToPixel(to)), middle + 10);
  QTest::mousePress(&chart, Qt::LeftButton, {}, start);
  QTest::mouseMove(&chart, end);
  QTest::mouseRelease(&chart, Qt::LeftButton, {}, end);
}

QString text(const std::vector<QPointF>& points) {
  QStringList parts;
  for (const QPointF& p : points) {
    parts << QString("(%1, %2)").arg(p.x(), 0, 'g', 17).arg(p.y());
  }
  return parts.join(' ');
}

// The file types a save dialog lists when it opens; the dialog is then cancelled.
QStringList typesListedBy(const std::function<void()>& open) {
  QStringList listed;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      listed = shown->nameFilters();
      shown->reject();
    }
  });
  poll.start(10);
  open();
  return listed;
}

}  // namespace

class ResultsPageTest : public QObject {
  Q_OBJECT

 private slots:
  void savedNameAlwaysGetsBmp_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "graph"
                           << "graph.bmp";
    QTest::newRow("with extension") << "old.bmp"
                                    << "old.bmp.bmp";
  }

  void savedNameAlwaysGetsBmp() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QTemporaryDir dir;
    auto w = windowAfterARun();
    dialog(*w, "SaveDialog1")->answerNextWith(dir.filePath(chosen));
    trigger(*w, "SaveasBitmap1");
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    QImageReader reader(dir.filePath(written));
    QCOMPARE(reader.format(), QByteArray("bmp"));
    QCOMPARE(reader.size(), control(*w, "Chart1")->size());
  }

  void ganttChartSavesToo() {
    QTemporaryDir dir;
    auto w = windowAfterARun();
    dialog(*w, "SaveDialog2")->answerNextWith(dir.filePath("gantt"));
    trigger(*w, "SaveasBitmap2");
    QCOMPARE(QImage(dir.filePath("gantt.bmp")).size(), control(*w, "Chart3")->size());
  }

  void cancelledDialogWritesNothing() {
    QTemporaryDir dir;
    auto w = windowAfterARun();
    dialog(*w, "SaveDialog1")->answerNextWith(std::nullopt);
    trigger(*w, "SaveasBitmap1");
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(w->messages().recorded().empty());
  }

  // Each dialog lists its file type with the pattern once.
  void saveDialogsListTheirPatternOnce_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("listed");
    QTest::newRow("waiting-line chart") << "SaveasBitmap1"
                                        << "BMPファイル(*.bmp)";
    QTest::newRow("Gantt chart") << "SaveasBitmap2"
                                 << "BMPファイル(*.bmp)";
    QTest::newRow("result file") << "Button3"
                                 << "Text File (*.txt)";
  }

  void saveDialogsListTheirPatternOnce() {
    QFETCH(QString, opener);
    QFETCH(QString, listed);
    auto w = windowAfterARun();
    control<QCheckBox>(*w, "CheckBox3")->click();
    const QByteArray name = opener.toLatin1();
    const QStringList types = typesListedBy([&] {
      if (auto* action = w->findChild<QAction*>(opener)) {
        action->trigger();
      } else {
        control<QPushButton>(*w, name.constData())->click();
      }
    });
    QCOMPARE(types, QStringList{listed});
  }

  void unwritableFileEndsInTheErrorDisplay() {
    auto w = windowAfterARun();
    dialog(*w, "SaveDialog1")->answerNextWith("/nonexistent-folder/graph");
    trigger(*w, "SaveasBitmap1");
    QCOMPARE(notices(*w).size(), 1);
    QVERIFY(notices(*w).front().startsWith("error: "));
    QVERIFY(notices(*w).front().contains("/nonexistent-folder/graph.bmp"));
  }

  // Each chart's menu copies its own chart.
  void copyPutsTheChartImageOnTheClipboard() {
    auto w = windowAfterARun();
    const QSize queue = control(*w, "Chart1")->size();
    control(*w, "Chart3")->resize(queue.width() + 20, queue.height());
    trigger(*w, "N1");
    QCOMPARE(QGuiApplication::clipboard()->image().size(), queue);
    trigger(*w, "CopytoClipboad1");
    QCOMPARE(QGuiApplication::clipboard()->image().size(), control(*w, "Chart3")->size());
  }

  void tableCopyTakesTheSelectionOrTheCurrentCell() {
    auto w = windowAfterARun();
    auto* grid = control<TextGrid>(*w, "StringGrid1");

    trigger(*w, "CopytoClipboad2");  // nothing chosen yet: the first cell is current
    QCOMPARE(QGuiApplication::clipboard()->text(), grid->cellText(1, 1) + "\t\n");

    grid->setCurrentCell(2, 1);  // one cell: the total arrivals
    grid->clearSelection();
    trigger(*w, "CopytoClipboad2");
    QCOMPARE(QGuiApplication::clipboard()->text(), grid->cellText(1, 2) + "\t\n");

    // Two rows, measured and theory columns: the theory cells are empty.
    grid->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 2), true);
    trigger(*w, "CopytoClipboad2");
    QCOMPARE(QGuiApplication::clipboard()->text(),
             grid->cellText(1, 1) + "\t\t\n" + grid->cellText(1, 2) + "\t\t\n");
  }

  // Scrolled to its last rows, the grid still shows the captions of its columns above them.
  void captionRowStaysInViewWhileRowsScroll() {
    auto w = windowAfterARun();
    auto* grid = control<TextGrid>(*w, "StringGrid1");
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QVERIFY(grid->verticalScrollBar()->value() > 0);
    const QHeaderView* header = grid->horizontalHeader();
    QVERIFY(header->isVisible());
    QVERIFY(header->geometry().bottom() < grid->viewport()->geometry().top());
    for (int column = 0; column < 3; ++column) {
      QCOMPARE(header->model()->headerData(column, Qt::Horizontal).toString(),
               grid->cellText(column, 0));
    }
    QCOMPARE(grid->cellText(1, 0), QString("計測値"));
  }

  // Whatever the user did with the last table, the next one starts at its first rows with
  // nothing selected and its first value cell current.
  void newTableStartsAtTheTopWithNothingSelected() {
    auto w = windowAfterARun();
    auto* grid = control<TextGrid>(*w, "StringGrid1");
    grid->setRangeSelected(QTableWidgetSelectionRange(15, 1, 18, 2), true);
    grid->setCurrentCell(18, 2, QItemSelectionModel::NoUpdate);
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QVERIFY(grid->verticalScrollBar()->value() > 0);

    useSeed(*w, 12);
    pressStart(*w);
    QCOMPARE(grid->verticalScrollBar()->value(), 0);
    QVERIFY(grid->selectedRanges().isEmpty());
    QCOMPARE(grid->selectedCells(), QRect(1, 1, 1, 1));
  }

  // A zoom shows every step of the run within the time it shows, however coarse the whole
  // run's columns were; taking the zoom back shows the whole run again.
  void zoomShowsEveryStepOfTheRun() {
    auto w = windowAfterARun();
    const StepRecorder steps = stepsOfARun(11);
    auto* chart = control<Chart>(*w, "Chart1");
    auto* overview = control<AreaSeries>(*w, "Series1");
    auto* detail = w->findChild<AreaSeries*>("queueDetail");
    dragAcross(*chart, 400, 440);
    QVERIFY(chart->isZoomed());
    QVERIFY(!overview->visible() && detail->visible());

    // The steps within the time shown, as a chart keeps them, from the length at its start.
    const QCPRange shown = chart->xAxis->range();
    Chart expectedChart;
    auto* expected = new AreaSeries(&expectedChart);
    int length = 0;
    bool started = false;
    for (const auto& [time, next] : steps.line) {
      if (time > shown.upper) {
        break;
      }
      if (time >= shown.lower) {
        if (!started) {
          expected->addPoint(shown.lower, length);
          started = true;
        }
        expected->addPoint(time, length);
        expected->addPoint(time, next);
      }
      length = next;
    }
    expected->addPoint(shown.upper, length);
    QVERIFY(expected->count() > 10);
    QCOMPARE(text(detail->points()), text(expected->points()));

    dragAcross(*chart, shown.upper, shown.lower);
    QVERIFY(!chart->isZoomed());
    QVERIFY(overview->visible() && !detail->visible());
    QCOMPARE(detail->count(), 0);
  }

  // Zoomed, the Gantt chart shows each window's services within the time shown: services
  // that meet within a 4096th of that time read as one bar, reaching over 16 such columns at
  // most and carrying the share of its time the window was busy, and no other.
  void ganttZoomShowsEveryService() {
    auto w = windowAfterARun();
    const StepRecorder steps = stepsOfARun(11);
    auto* chart = control<Chart>(*w, "Chart3");
    auto* detail = w->findChild<GanttSeries*>("ganttDetail");
    dragAcross(*chart, 600, 660);
    QVERIFY(chart->isZoomed());
    const QCPRange shown = chart->xAxis->range();
    const double column = shown.size() / ChartFeed::kColumns;
    std::vector<GanttBar> expected;
    for (std::size_t window = 0; window < steps.services.size(); ++window) {
      std::vector<GanttBar> row;
      std::vector<double> busy;
      for (const auto& [start, end] : steps.services[window]) {
        if (end < shown.lower || start > shown.upper) {
          continue;
        }
        if (!row.empty() && start - row.back().end < column &&
            end - row.back().start <= ChartFeed::kSpanColumns * column) {
          busy.back() += std::max(0.0, end - std::max(start, row.back().end));
          row.back().end = std::max(row.back().end, end);
        } else {
          row.push_back({start, end, static_cast<double>(window + 1), QColor(0, 0, 255)});
          busy.push_back(end - start);
        }
      }
      for (std::size_t i = 0; i < row.size(); ++i) {
        const double length = row[i].end - row[i].start;
        row[i].busyShare =
            static_cast<float>(length > 0 ? std::clamp(busy[i] / length, 0.0, 1.0) : 1.0);
      }
      expected.insert(expected.end(), row.begin(), row.end());
    }
    QVERIFY(expected.size() > 4);
    QCOMPARE(detail->bars(), expected);
  }

  // The right button opens the menu over the selection; it must not replace it.
  void rightClickKeepsTheSelection() {
    auto w = windowAfterARun();
    auto* grid = control<TextGrid>(*w, "StringGrid1");
    grid->setRangeSelected(QTableWidgetSelectionRange(1, 1, 3, 1), true);
    const QRect elsewhere = grid->visualRect(grid->model()->index(6, 2));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, elsewhere.center());
    control<QMenu>(*w, "PopupMenu3")->close();
    QCOMPARE(grid->selectedCells(), QRect(QPoint(1, 1), QPoint(1, 3)));
  }
};

QTEST_MAIN(ResultsPageTest)
#include "results_page_test.moc"
