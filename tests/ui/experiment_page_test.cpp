// The experiment tab: the batch switch and sweep boxes, the result-file button, the keyboard
// order, and a batch started from the window compared byte for byte with the command line.

#include <QCheckBox>
#include <QFile>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sstream>

#include "cli/taluvo_cli.h"
#include "support/window_fixture.h"
#include "ui/radio_group.h"
#include "ui/save_dialog.h"
#include "ui/text_grid.h"

namespace {

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QCheckBox* box(const MainWindow& w, const char* name) {
  return control<QCheckBox>(w, name);
}

// The command line's batch of the start-up settings at T = 1000, written to `file`.
void cliBatch(const QString& file, const char* seed, const char* trials) {
  const std::string out = file.toStdString();
  const char* argv[] = {"taluvo-cli", "batch",    "--seed", seed,    "--T",
                        "1000",       "--trials", trials,   "--out", out.c_str()};
  std::ostringstream sink;
  QCOMPARE(taluvoCliMain(static_cast<int>(std::size(argv)), argv, sink, sink), 0);
}

}  // namespace

class ExperimentPageTest : public QObject {
  Q_OBJECT

 private slots:
  void batchSwitchRestoresTheTabWithEverySweepOff() {
    auto w = shownWindow();
    QVERIFY(!box(*w, "CheckBox5")->isEnabled());
    box(*w, "CheckBox3")->click();
    QVERIFY(box(*w, "CheckBox5")->isEnabled() && field(*w, "Edit35")->isEnabled());
    QVERIFY(!box(*w, "CheckBox8")->isEnabled() && !box(*w, "CheckBox9")->isEnabled());
    box(*w, "CheckBox5")->click();
    QVERIFY(field(*w, "Edit14")->isEnabled());
    QCOMPARE(look::colorOf(field(*w, "Edit14")), look::windowColor());
    field(*w, "Edit15")->setText("0.70");

    box(*w, "CheckBox3")->click();
    QVERIFY(!box(*w, "CheckBox5")->isChecked() && !field(*w, "Edit14")->isEnabled());
    QCOMPARE(look::colorOf(field(*w, "Edit14")), look::buttonFace());
    box(*w, "CheckBox3")->click();
    QVERIFY(!box(*w, "CheckBox5")->isChecked() && !field(*w, "Edit15")->isEnabled());
    QCOMPARE(field(*w, "Edit15")->text(), QString("0.70"));
  }

  // Every sweep box works its own row of fields, and only its own.
  void eachSweepBoxWorksItsOwnRow_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("serviceModel");
    QTest::newRow("r") << "CheckBox4" << QStringList{"Edit11", "Edit12", "Edit13"} << 0;
    QTest::newRow("λ") << "CheckBox5" << QStringList{"Edit14", "Edit15", "Edit16"} << 0;
    QTest::newRow("k") << "CheckBox6" << QStringList{"Edit23", "Edit24", "Edit25"} << 0;
    QTest::newRow("μ") << "CheckBox7" << QStringList{"Edit26", "Edit27", "Edit28"} << 0;
    QTest::newRow("Min") << "CheckBox8" << QStringList{"Edit29", "Edit30", "Edit31"} << 1;
    QTest::newRow("Max") << "CheckBox9" << QStringList{"Edit32", "Edit33", "Edit34"} << 1;
    QTest::newRow("s") << "CheckBox10" << QStringList{"Edit17", "Edit18", "Edit19"} << 0;
    QTest::newRow("N") << "CheckBox11" << QStringList{"Edit20", "Edit21", "Edit22"} << 0;
  }

  void eachSweepBoxWorksItsOwnRow() {
    QFETCH(QString, box);
    QFETCH(QStringList, fields);
    QFETCH(int, serviceModel);
    auto w = shownWindow();
    ::box(*w, "CheckBox3")->click();
    control<RadioGroup>(*w, "RadioGroup1")->item(serviceModel)->click();
    ::box(*w, box.toLatin1().constData())->click();
    int enabled = 0;
    for (EntryEdit* edit : w->findChildren<EntryEdit*>()) {
      const bool inRow = fields.contains(edit->objectName());
      if (edit->objectName() == "Edit35" || edit->objectName() == "Edit36" ||
          edit->parentWidget() != control(*w, "TabSheet3")) {
        continue;
      }
      QCOMPARE(edit->isEnabled(), inRow);
      enabled += edit->isEnabled() ? 1 : 0;
    }
    QCOMPARE(enabled, 3);
  }

  void serviceModelEnablesItsSweepBoxes() {
    auto w = shownWindow();
    auto* group = control<RadioGroup>(*w, "RadioGroup1");
    box(*w, "CheckBox3")->click();
    box(*w, "CheckBox6")->click();
    group->item(1)->click();
    QVERIFY(!box(*w, "CheckBox6")->isEnabled() && box(*w, "CheckBox6")->isChecked());
    QVERIFY(field(*w, "Edit23")->isEnabled());
    QVERIFY(box(*w, "CheckBox8")->isEnabled() && !box(*w, "CheckBox8")->isChecked());
    box(*w, "CheckBox8")->click();
    group->item(0)->click();
    QVERIFY(!box(*w, "CheckBox8")->isEnabled() && box(*w, "CheckBox8")->isChecked());

    // Switching the batch on again applies the row of the selected model.
    group->item(2)->click();
    box(*w, "CheckBox3")->click();
    box(*w, "CheckBox3")->click();
    QVERIFY(!box(*w, "CheckBox6")->isEnabled() && box(*w, "CheckBox7")->isEnabled());
  }

  void resultFileButton_data() {
    QTest::addColumn<QString>("answer");  // "-" = cancelled
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("with .txt") << "result.txt"
                               << ""
                               << "result.txt";
    QTest::newRow("no extension") << "data"
                                  << ""
                                  << "data.txt";
    QTest::newRow("upper case") << "data.TXT"
                                << ""
                                << "data.TXT.txt";
    QTest::newRow("inside") << "run.txt.old"
                            << ""
                            << "run.txt.old";
    QTest::newRow("cancelled, empty") << "-"
                                      << ""
                                      << ".txt";
    QTest::newRow("cancelled, typed") << "-"
                                      << "mine"
                                      << "mine.txt";
  }

  void resultFileButton() {
    QFETCH(QString, answer);
    QFETCH(QString, before);
    QFETCH(QString, after);
    auto w = shownWindow();
    box(*w, "CheckBox3")->click();
    field(*w, "Edit36")->setText(before);
    w->findChild<SaveDialog*>("SaveDialog3")
        ->answerNextWith(answer == "-" ? std::nullopt : std::optional(answer));
    control<QPushButton>(*w, "Button3")->click();
    QCOMPARE(field(*w, "Edit36")->text(), after);
  }

  // With the batch on, Tab walks the boxes, the model's item, the sweep fields in reading
  // order (upper block left, then right, then the service block) and the batch's own fields.
  void tabWalksTheTabInItsOrder() {
    auto w = shownWindow();
    control<QTabWidget>(*w, "PageControl1")->setCurrentWidget(control(*w, "TabSheet3"));
    box(*w, "CheckBox3")->click();
    for (const char* name :
         {"CheckBox4", "CheckBox5", "CheckBox10", "CheckBox11", "CheckBox6", "CheckBox7"}) {
      box(*w, name)->click();
    }
    box(*w, "CheckBox3")->setFocus(Qt::TabFocusReason);
    QStringList order;
    for (int i = 0; i < 29; ++i) {
      pressTab(QApplication::focusWidget());
      order << QApplication::focusWidget()->objectName();
    }
    const QStringList expected = {"CheckBox4",  "CheckBox5",  "CheckBox6", "",       "CheckBox7",
                                  "CheckBox10", "CheckBox11", "Edit11",    "Edit12", "Edit13",
                                  "Edit14",     "Edit15",     "Edit16",    "Edit17", "Edit18",
                                  "Edit19",     "Edit20",     "Edit21",    "Edit22", "Edit23",
                                  "Edit24",     "Edit25",     "Edit26",    "Edit27", "Edit28",
                                  "Edit35",     "Edit36",     "Button3",   "Button1"};
    QCOMPARE(order, expected);
  }

  // Esc (as STOP) ends a batch after the run under way: the file keeps the whole lines written
  // so far, the same file as a batch of as many trials.
  void stoppedBatchKeepsItsWholeLines() {
    QTemporaryDir dir;
    const QString windowFile = dir.filePath("window.txt");
    const QString cliFile = dir.filePath("cli.txt");
    auto w = shownWindow();
    box(*w, "CheckBox3")->click();
    field(*w, "Edit35")->setText("1000000");
    field(*w, "Edit36")->setText(windowFile);
    QTimer::singleShot(0, w.get(), [&] { QTest::keyClick(field(*w, "Edit35"), Qt::Key_Escape); });
    w->randomSource().seed(78);
    control<QPushButton>(*w, "Button1")->click();
    QCOMPARE(notices(*w), QStringList{});
    QCOMPARE(control<QPushButton>(*w, "Button1")->text(), QString("START!"));

    // Two empty lines, the parameters, the captions, the theory and an empty line, then one
    // line per trial.
    const QByteArray kept = contents(windowFile);
    QVERIFY(kept.endsWith("\r\n"));
    const auto trials = kept.count("\r\n") - 6;
    QVERIFY(trials > 0 && trials < 1000000);
    cliBatch(cliFile, "78", QByteArray::number(trials).constData());
    QCOMPARE(kept, contents(cliFile));
  }

  // A batch with nothing to run leaves the progress bar empty and still, not busy.
  void batchWithNoRunsLeavesTheBarStill() {
    QTemporaryDir dir;
    auto w = shownWindow();
    box(*w, "CheckBox3")->click();
    field(*w, "Edit35")->setText("0");
    field(*w, "Edit36")->setText(dir.filePath("none.txt"));
    control<QPushButton>(*w, "Button1")->click();
    QCOMPARE(notices(*w), QStringList{"notice: 実行する試行がありません"});
    QVERIFY(!QFile::exists(dir.filePath("none.txt")));
    auto* bar = control<QProgressBar>(*w, "ProgressBar1");
    QVERIFY(bar->minimum() < bar->maximum());
    QCOMPARE(bar->value(), bar->minimum());
    const QImage shown = bar->grab().toImage();
    QTest::qWait(300);
    QCOMPARE(bar->grab().toImage(), shown);
  }

  void windowBatchWritesTheSameFileAsTheCommandLine() {
    QTemporaryDir dir;
    const QString windowFile = dir.filePath("window.txt");
    const QString cliFile = dir.filePath("cli.txt");

    auto w = shownWindow();
    field(*w, "Edit6")->setText("50");
    box(*w, "CheckBox3")->click();
    box(*w, "CheckBox5")->click();  // λ 0.10 … 0.80 step 0.10
    box(*w, "CheckBox10")->click();
    field(*w, "Edit18")->setText("2");  // s 1 … 2
    field(*w, "Edit35")->setText("3");
    field(*w, "Edit36")->setText(windowFile);
    w->randomSource().seed(77);
    control<QPushButton>(*w, "Button1")->click();
    QCOMPARE(notices(*w), QStringList{});
    QCOMPARE(control<QProgressBar>(*w, "ProgressBar1")->value(), 0);
    QVERIFY(control(*w, "Button1")->isEnabled());
    QCOMPARE(control<TextGrid>(*w, "StringGrid1")->rowCount(), 2 + 17);  // the last trial's

    const std::string out = cliFile.toStdString();
    const char* argv[] = {"taluvo-cli", "batch",    "--seed",   "77",
                          "--T",        "50",       "--sweep",  "lambda=0.10:0.80:0.10",
                          "--sweep",    "s=1:2:1",  "--trials", "3",
                          "--out",      out.c_str()};
    std::ostringstream sink;
    QCOMPARE(taluvoCliMain(static_cast<int>(std::size(argv)), argv, sink, sink), 0);

    const QByteArray written = contents(windowFile);
    QVERIFY(written.size() > 1000);
    QCOMPARE(written, contents(cliFile));
  }
};

QTEST_MAIN(ExperimentPageTest)
#include "experiment_page_test.moc"
