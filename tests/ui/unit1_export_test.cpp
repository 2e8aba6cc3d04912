// Copying and saving the charts and copying table cells from their context menus.

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include "engine/uniform_source.h"
#include "form_fixture.h"
#include "ui/chart.h"

namespace {

// Gives the tests filled charts and a filled table. The seed makes the run repeatable, and the run
// has ended by the time click() returns, so callers can use the results at once.
std::unique_ptr<TForm1> FormAfterARun() {
  auto form = ShownForm();
  UniformSource::Seed(11);
  form->Button1->click();
  return form;
}

}  // namespace

class Unit1ExportTest : public QObject {
  Q_OBJECT

 private slots:
  // The extension is added without looking at the name, so old.bmp becomes old.bmp.bmp. The
  // result-file button of the experiment tab, by contrast, leaves a name containing .txt alone.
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
    auto form = FormAfterARun();
    // The answer has to be set before the action is triggered, since the dialog is asked for its
    // name during the trigger.
    form->SaveDialog1->AnswerNextWith(dir.filePath(chosen));
    form->SaveasBitmap1->trigger();
    // Comparing the whole folder listing checks the exact name and also that no second file was
    // written.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    QImageReader reader(dir.filePath(written));
    QCOMPARE(reader.format(), QByteArray("bmp"));
    QCOMPARE(reader.size(), form->Chart1->size());
  }

  void ganttChartSavesToo() {
    QTemporaryDir dir;
    auto form = FormAfterARun();
    form->SaveDialog2->AnswerNextWith(dir.filePath("gantt"));
    form->SaveasBitmap2->trigger();
    // A QImage that fails to load has size 0 by 0, so this comparison also fails when no file was
    // written.
    QCOMPARE(QImage(dir.filePath("gantt.bmp")).size(), form->Chart3->size());
  }

  // Cancelling is not treated as an error, so nothing is shown to the user either.
  void cancelledDialogWritesNothing() {
    QTemporaryDir dir;
    auto form = FormAfterARun();
    form->SaveDialog1->AnswerNextWith(std::nullopt);
    form->SaveasBitmap1->trigger();
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(form->Messages().Recorded().empty());
  }

  // The folder must not exist, which makes the write fail. The message names the path with .bmp
  // already added, so the extension is put on before the file is opened.
  void unwritableFileEndsInTheErrorDisplay() {
    auto form = FormAfterARun();
    form->SaveDialog1->AnswerNextWith("/nonexistent-folder/graph");
    form->SaveasBitmap1->trigger();
    QCOMPARE(Notices(*form).size(), 1);
    QVERIFY(Notices(*form).front().startsWith("error: "));
    QVERIFY(Notices(*form).front().contains("/nonexistent-folder/graph.bmp"));
  }

  // The two copy actions serve different charts: N1 copies Chart1 and CopytoClipboad1 copies
  // Chart3. The second copy replaces the first on the shared clipboard, so the size is compared
  // after each trigger.
  void copyPutsTheChartImageOnTheClipboard() {
    auto form = FormAfterARun();
    form->N1->trigger();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), form->Chart1->size());
    form->CopytoClipboad1->trigger();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), form->Chart3->size());
  }

  // In the copied text a tab follows each cell, including the last of a row, and a newline ends
  // each row. One cell holding x therefore gives "x\t\n".
  void tableCopyTakesTheSelectionOrTheCurrentCell() {
    auto form = FormAfterARun();
    StringGrid* grid = form->StringGrid1;

    form->CopytoClipboad2->trigger();  // nothing chosen yet: the first cell is current
    QCOMPARE(QGuiApplication::clipboard()->text(), grid->Cell(1, 1) + "\t\n");

    // The table widget takes row before column, while Cell takes column before row, so (2, 1) here
    // is Cell(1, 2) below.
    grid->setCurrentCell(2, 1);  // one cell: the total arrivals
    // Making a cell current also selects it. Clearing the selection leaves it merely current,
    // which exercises the fallback.
    grid->clearSelection();
    form->CopytoClipboad2->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), grid->Cell(1, 2) + "\t\n");

    // Two rows, measured and theory columns: the theory cells are empty.
    grid->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 2), true);
    // An empty cell still gets its tab, so a row with a value and no theory gives the value
    // followed by two tabs.
    form->CopytoClipboad2->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             grid->Cell(1, 1) + "\t\t\n" + grid->Cell(1, 2) + "\t\t\n");
  }
};

QTEST_MAIN(Unit1ExportTest)
#include "unit1_export_test.moc"
