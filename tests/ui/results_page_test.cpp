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

#include "support/window_fixture.h"
#include "ui/chart.h"
#include "ui/save_dialog.h"
#include "ui/text_grid.h"

namespace {

std::unique_ptr<MainWindow> windowAfterARun() {
  auto w = shownWindow();
  w->randomSource().seed(11);
  control<QPushButton>(*w, "Button1")->click();
  return w;
}

void trigger(const MainWindow& w, const char* action) {
  control<QAction>(w, action)->trigger();
}

SaveDialog* dialog(const MainWindow& w, const char* name) {
  return w.findChild<SaveDialog*>(name);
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

    w->randomSource().seed(12);
    control<QPushButton>(*w, "Button1")->click();
    QCOMPARE(grid->verticalScrollBar()->value(), 0);
    QVERIFY(grid->selectedRanges().isEmpty());
    QCOMPARE(grid->selectedCells(), QRect(1, 1, 1, 1));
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
