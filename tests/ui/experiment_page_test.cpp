// The experiment tab: the batch switch and sweep boxes, the result-file button, the keyboard
// order, a batch started from the window compared byte for byte with the command line, and the
// sweep chart drawn after a batch or from its summary file.

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <map>
#include <sstream>
#include <variant>
#include <vector>

#include "batch/summary_file.h"
#include "cli/taluvo_cli.h"
#include "engine/uniform_source.h"
#include "support/window_fixture.h"
#include "ui/open_dialog.h"
#include "ui/radio_group.h"
#include "ui/save_dialog.h"
#include "ui/sweep_chart.h"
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

// A batch of the uniform service over λ 0.1 … 0.4 and s 1 … 2, in a window large enough to show
// its chart: one window has closed theory, two an approximation. Returns the summary file.
QString sweptBatch(MainWindow& w, const QTemporaryDir& dir, bool wide = true) {
  if (wide) {
    w.resize(1200, 800);
  }
  control<QTabWidget>(w, "PageControl1")->setCurrentWidget(control(w, "TabSheet3"));
  field(w, "Edit6")->setText("200");
  box(w, "CheckBox3")->click();
  control<RadioGroup>(w, "RadioGroup1")->item(1)->click();
  box(w, "CheckBox5")->click();
  field(w, "Edit15")->setText("0.40");
  box(w, "CheckBox10")->click();
  field(w, "Edit18")->setText("2");
  field(w, "Edit35")->setText("3");
  field(w, "Edit36")->setText(dir.filePath("batch.txt"));
  useSeed(w, 5);
  pressStart(w);
  return dir.filePath("batch.txt.summary.csv");
}

std::vector<SettingSummary> readBack(const QString& path) {
  SummaryReading reading = readSummaryFile(path.toStdString());
  if (!reading) {
    qFatal("%s", reading.problem().message.c_str());
  }
  return std::move(*reading);
}

SweepChart* sweepChart(const MainWindow& w) {
  return control<SweepChart>(w, "SweepChart");
}

// What a plottable of the chart draws: (key, value) pairs, or (key, error) for the intervals,
// which reach as far up as down; a NaN that breaks a line is left out.
using Drawn = std::vector<std::pair<double, double>>;

Drawn drawnPoints(const SweepChart* chart, const QString& name) {
  Drawn drawn;
  if (const auto* graph = chart->findChild<QCPGraph*>(name)) {
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it) {
      if (!std::isnan(it->value)) {
        drawn.emplace_back(it->key, it->value);
      }
    }
  } else if (const auto* bars = chart->findChild<QCPErrorBars*>(name)) {
    const auto* means = bars->dataPlottable()->interface1D();
    for (int i = 0; i < bars->dataCount(); ++i) {
      drawn.emplace_back(means->dataMainKey(i), bars->data()->at(i).errorPlus);
    }
  }
  return drawn;
}

// Every plottable by name with what it draws and how its line is drawn.
QStringList drawing(SweepChart* chart) {
  QStringList all;
  for (int i = 0; i < chart->plottableCount(); ++i) {
    const QCPAbstractPlottable* p = chart->plottable(i);
    QString text = p->objectName() + " " + p->name() + " " + QString::number(p->pen().style());
    for (const auto& [key, value] : drawnPoints(chart, p->objectName())) {
      text += QString(" %1:%2").arg(key, 0, 'g', 17).arg(value, 0, 'g', 17);
    }
    all << text;
  }
  return all;
}

struct Wanted {
  Drawn means;
  Drawn halfWidths;
  Drawn theory;
};

// The chart of `key` along λ as the summaries give it, one entry per number of windows.
std::map<int, Wanted> expectedAlongLambda(const std::vector<SettingSummary>& summaries,
                                          const std::string& key) {
  std::map<int, Wanted> expected;
  for (const SettingSummary& summary : summaries) {
    const QuantitySummary& q = *summary.find(key);
    const double lambda = summary.setting.arrivalRate;
    Wanted& e = expected[summary.setting.windowCount];
    e.means.emplace_back(lambda, q.estimate.mean);
    e.halfWidths.emplace_back(lambda, *q.estimate.halfWidth);
    if (q.theory) {
      e.theory.emplace_back(lambda, *q.theory);
    }
  }
  return expected;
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
          !control(*w, "TabSheet3")->isAncestorOf(edit)) {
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
    for (int i = 0; i < 35; ++i) {
      pressTab(QApplication::focusWidget());
      order << QApplication::focusWidget()->objectName();
    }
    const QStringList expected = {"IndependentStreamsCheckBox",
                                  "CheckBox4",
                                  "CheckBox5",
                                  "CheckBox6",
                                  "",
                                  "CheckBox7",
                                  "CheckBox10",
                                  "CheckBox11",
                                  "Edit11",
                                  "Edit12",
                                  "Edit13",
                                  "Edit14",
                                  "Edit15",
                                  "Edit16",
                                  "Edit17",
                                  "Edit18",
                                  "Edit19",
                                  "Edit20",
                                  "Edit21",
                                  "Edit22",
                                  "Edit23",
                                  "Edit24",
                                  "Edit25",
                                  "Edit26",
                                  "Edit27",
                                  "Edit28",
                                  "Edit35",
                                  "Edit36",
                                  "Button3",
                                  "OpenSummaryButton",
                                  "StaffingButton",
                                  "OpenScenarioButton",
                                  "SaveScenarioButton",
                                  "LanguageButton",
                                  "Button1"};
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
    useSeed(*w, 78);
    pressStart(*w);
    QCOMPARE(notices(*w), QStringList{});
    QCOMPARE(control<QPushButton>(*w, "Button1")->text(), QString("START!"));
    QVERIFY2(w->statusText().startsWith("バッチを中止しました："), qPrintable(w->statusText()));

    // Two empty lines, the parameters, the captions, the theory and an empty line, then one
    // line per trial.
    const QByteArray kept = contents(windowFile);
    QVERIFY(kept.endsWith("\r\n"));
    const auto trials = kept.count("\r\n") - 6;
    QVERIFY(trials > 0 && trials < 1000000);
    cliBatch(cliFile, "78", QByteArray::number(trials).constData());
    QCOMPARE(kept, contents(cliFile));
  }

  // The status line says how a batch ended; a batch that would replace a file named by typing
  // asks once, and "No" keeps the file.
  void batchSaysHowItEndedAndAsksBeforeReplacingATypedFile() {
    QTemporaryDir dir;
    const QString file = dir.filePath("b.txt");
    auto w = shownWindow();
    box(*w, "CheckBox3")->click();
    field(*w, "Edit6")->setText("200");
    field(*w, "Edit35")->setText("2");
    field(*w, "Edit36")->setText(file);
    useSeed(*w, 4);
    pressStart(*w);
    QCOMPARE(notices(*w), QStringList{});
    QCOMPARE(
        w->statusText(),
        QString(
            "バッチ終了：2 回の試行を「%1」に書きました、集計は「%1.summary.csv」（乱数の種 4）")
            .arg(file));
    QVERIFY(!control(*w, "SeedLine")->isVisible());
    const QByteArray first = contents(file);

    const QString question =
        QString("question: 結果ファイル「%1」は既にあります。置き換えますか？").arg(file);
    field(*w, "Edit35")->setText("3");
    w->messages().answerQuestionsWith(false);
    pressStart(*w);
    QCOMPARE(notices(*w), QStringList{question});
    QCOMPARE(contents(file), first);

    w->messages().clearRecorded();
    w->messages().answerQuestionsWith(true);
    pressStart(*w);
    QCOMPARE(notices(*w), QStringList{question});
    QVERIFY(contents(file) != first);
    w->messages().clearRecorded();
    pressStart(*w);
    QCOMPARE(notices(*w), QStringList{});
  }

  // A batch with nothing to run leaves the progress bar empty and still, not busy.
  void batchWithNoRunsLeavesTheBarStill() {
    QTemporaryDir dir;
    auto w = shownWindow();
    box(*w, "CheckBox3")->click();
    field(*w, "Edit35")->setText("0");
    field(*w, "Edit36")->setText(dir.filePath("none.txt"));
    pressStart(*w);
    QCOMPARE(notices(*w), QStringList{"notice: 実行する試行がありません"});
    QVERIFY(!QFile::exists(dir.filePath("none.txt")));
    auto* bar = control<QProgressBar>(*w, "ProgressBar1");
    QVERIFY(bar->minimum() < bar->maximum());
    QCOMPARE(bar->value(), bar->minimum());
    const QImage shown = bar->grab().toImage();
    QTest::qWait(300);
    QCOMPARE(bar->grab().toImage(), shown);
  }

  void windowBatchWritesTheSameFileAsTheCommandLine_data() {
    QTest::addColumn<bool>("independent");
    QTest::newRow("classic stream") << false;
    // On every core, with a seed the window draws from its own source.
    QTest::newRow("independent streams") << true;
  }

  void windowBatchWritesTheSameFileAsTheCommandLine() {
    QFETCH(bool, independent);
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
    if (independent) {
      box(*w, "IndependentStreamsCheckBox")->click();
    }
    useSeed(*w, 77);
    pressStart(*w);
    QCOMPARE(notices(*w), QStringList{});
    QCOMPARE(control<QProgressBar>(*w, "ProgressBar1")->value(), 0);
    QVERIFY(control(*w, "Button1")->isEnabled());
    QCOMPARE(control<TextGrid>(*w, "StringGrid1")->rowCount(), 2 + 17);  // the last trial's

    const std::string seed = "77";
    const std::string out = cliFile.toStdString();
    std::vector<const char*> argv = {"taluvo-cli", "batch",    "--seed",   seed.c_str(),
                                     "--T",        "50",       "--sweep",  "lambda=0.10:0.80:0.10",
                                     "--sweep",    "s=1:2:1",  "--trials", "3",
                                     "--out",      out.c_str()};
    if (independent) {
      argv.insert(argv.end(), {"--streams", "independent"});
    }
    std::ostringstream sink;
    QCOMPARE(taluvoCliMain(static_cast<int>(argv.size()), argv.data(), sink, sink), 0);

    const QByteArray written = contents(windowFile);
    QVERIFY(written.size() > 1000);
    QCOMPARE(written, contents(cliFile));
    QCOMPARE(contents(windowFile + ".summary.csv"), contents(cliFile + ".summary.csv"));
  }

  // Wq along λ, a series per number of windows: each setting's mean with its interval as the
  // summary file has them, the theory solid where it is closed and dashed where approximate.
  void batchDrawsItsSweepChart() {
    QTemporaryDir dir;
    auto w = shownWindow();
    const std::vector<SettingSummary> summaries = readBack(sweptBatch(*w, dir));
    QCOMPARE(notices(*w), QStringList{});
    QVERIFY(control(*w, "SweepChartPanel")->isVisible());
    SweepChart* chart = sweepChart(*w);
    QCOMPARE(chart->xAxis->label(), QString("到着率 λ（人/t）"));
    QCOMPARE(chart->yAxis->label(), QString("平均待ち時間 Wq（t）"));
    QCOMPARE(chart->note(), QString());

    const std::map<int, Wanted> expected = expectedAlongLambda(summaries, "Wq");
    QCOMPARE(expected.size(), std::size_t{2});
    QCOMPARE(summaries.front().find("Wq")->method, std::string("closed"));
    QVERIFY(summaries.back().find("Wq")->method.starts_with("approximation"));
    for (const auto& [windows, e] : expected) {
      const QString n = QString::number(windows - 1);
      QCOMPARE(chart->findChild<QCPGraph*>("SweepMeans" + n)->name(),
               QString("s = %1").arg(windows));
      QCOMPARE(drawnPoints(chart, "SweepMeans" + n), e.means);
      QCOMPARE(drawnPoints(chart, "SweepIntervals" + n), e.halfWidths);
      QVERIFY(!e.theory.empty());
      const QString line = windows == 1 ? "SweepTheory" : "SweepApproximateTheory";
      const QString other = windows == 1 ? "SweepApproximateTheory" : "SweepTheory";
      QCOMPARE(drawnPoints(chart, line + n), e.theory);
      QCOMPARE(chart->findChild<QCPGraph*>(line + n)->pen().style(),
               windows == 1 ? Qt::SolidLine : Qt::DashLine);
      QVERIFY(chart->findChild<QCPGraph*>(other + n) == nullptr);
    }
    QVERIFY(chart->findChild<QCPGraph*>("SweepMeans2") == nullptr);
  }

  // A batch run at the start size, where the chart has no room: the first time the window is
  // widened, the chart is drawn as every later redraw draws it.
  void sweepChartsFirstDrawingEqualsARedraw() {
    QTemporaryDir dir;
    auto w = shownWindow();
    sweptBatch(*w, dir, false);
    QVERIFY(!control(*w, "SweepChartPanel")->isVisible());
    w->resize(1200, 800);
    QApplication::processEvents();
    SweepChart* chart = sweepChart(*w);
    QVERIFY(chart->isVisible());
    const QCPRange firstKeys = chart->xAxis->range();
    const QCPRange firstValues = chart->yAxis->range();
    const QImage first = chart->grab().toImage();
    w->resize(1201, 800);
    QApplication::processEvents();
    w->resize(1200, 800);
    QApplication::processEvents();
    QCOMPARE(chart->xAxis->range(), firstKeys);
    QCOMPARE(chart->yAxis->range(), firstValues);
    QCOMPARE(firstValues.lower, 0.0);  // no quantity is below 0
    QCOMPARE(chart->grab().toImage(), first);
  }

  // Each choice redraws the chart: another quantity, then s along the axis with a series per λ.
  void choicesRedrawTheChart() {
    QTemporaryDir dir;
    auto w = shownWindow();
    const std::vector<SettingSummary> summaries = readBack(sweptBatch(*w, dir));
    SweepChart* chart = sweepChart(*w);
    auto* quantity = control<QComboBox>(*w, "QuantityComboBox");
    QCOMPARE(quantity->itemText(quantity->count() - 1), QString("SL"));
    QVERIFY(quantity->findText("all busy") >= 0);
    QVERIFY(quantity->findText("Wq 95%") >= 0);
    quantity->setCurrentIndex(quantity->findText("L"));
    QCOMPARE(chart->yAxis->label(), QString("平均系内客数 L（人）"));
    QCOMPARE(drawnPoints(chart, "SweepMeans1"), expectedAlongLambda(summaries, "L")[2].means);

    auto* axis = control<QComboBox>(*w, "AxisComboBox");
    auto* series = control<QComboBox>(*w, "SeriesComboBox");
    QCOMPARE(series->currentText(), QString("s"));
    axis->setCurrentIndex(axis->findText("s"));
    QCOMPARE(series->currentText(), QString("λ"));
    QCOMPARE(chart->xAxis->label(), QString("窓口数 s"));
    QCOMPARE(chart->findChild<QCPGraph*>("SweepMeans3")->name(), QString("λ = 0.4"));
    QVERIFY(chart->findChild<QCPGraph*>("SweepMeans4") == nullptr);
    const SettingSummary& last = summaries.back();  // λ 0.4, s 2
    QCOMPARE(drawnPoints(chart, "SweepMeans3").back(),
             std::make_pair(2.0, last.find("L")->estimate.mean));
  }

  // The summary file opened in another window draws the same chart as the batch that wrote it.
  void summaryFileDrawsTheSameChart() {
    QTemporaryDir dir;
    auto batchWindow = shownWindow();
    const QString summaryFile = sweptBatch(*batchWindow, dir);
    const QStringList drawn = drawing(sweepChart(*batchWindow));
    QVERIFY(drawn.size() > 4);

    auto w = shownWindow();
    w->resize(1200, 800);
    auto* dialog = w->findChild<OpenDialog*>("SummaryOpenDialog");
    dialog->answerNextWith(std::nullopt);
    control<QPushButton>(*w, "OpenSummaryButton")->click();
    QVERIFY(!sweepChart(*w)->isEnabled());
    dialog->answerNextWith(summaryFile);
    control<QPushButton>(*w, "OpenSummaryButton")->click();
    QCOMPARE(notices(*w), QStringList{});
    QVERIFY(sweepChart(*w)->isEnabled());
    QCOMPARE(drawing(sweepChart(*w)), drawn);
  }

  // The chart zooms as the results charts do, by a rectangle dragged to the lower right and
  // back by a drag to the left, and its menu copies it or saves it as a bitmap.
  void sweepChartZoomsAndExports() {
    QTemporaryDir dir;
    auto w = shownWindow();
    sweptBatch(*w, dir);
    SweepChart* chart = sweepChart(*w);
    const QCPRange whole = chart->xAxis->range();
    const QRect plot = chart->axisRect()->rect();
    const QPoint from = plot.center() - QPoint(plot.width() / 4, 10);
    const QPoint to = plot.center() + QPoint(0, 10);
    QTest::mousePress(chart, Qt::LeftButton, {}, from);
    QTest::mouseMove(chart, to);
    QTest::mouseRelease(chart, Qt::LeftButton, {}, to);
    QVERIFY(chart->isZoomed());
    QVERIFY(chart->xAxis->range().size() < whole.size() / 3);
    QTest::mousePress(chart, Qt::LeftButton, {}, to);
    QTest::mouseMove(chart, from);
    QTest::mouseRelease(chart, Qt::LeftButton, {}, from);
    QVERIFY(!chart->isZoomed());
    QCOMPARE(chart->xAxis->range(), whole);

    control<QAction>(*w, "CopySweepChart")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), chart->size());
    w->findChild<SaveDialog*>("SweepChartSaveDialog")->answerNextWith(dir.filePath("sweep"));
    control<QAction>(*w, "SaveSweepChart")->trigger();
    QCOMPARE(QImage(dir.filePath("sweep.bmp")).size(), chart->size());
  }

  // A file that cannot be read as a summary is named in a notice; the chart stays as it was and
  // the window goes on.
  void unreadableSummaryFileGivesItsNotice_data() {
    QTest::addColumn<QByteArray>("contents");  // "-" = no such file
    QTest::addColumn<QString>("notice");
    QTest::newRow("not a summary") << QByteArray("a,b\n1,2\n") << "集計ファイルではありません";
    QTest::newRow("broken row") << QByteArray(summaryHeaderRow().c_str()) + "1,0.5,1\n"
                                << "2 行目を読めません";
    QTest::newRow("no settings") << QByteArray(summaryHeaderRow().c_str())
                                 << "集計ファイル「%1」に設定の集計がありません";
    QTest::newRow("missing") << QByteArray("-") << "集計ファイル「%1」を開けません";
  }

  void unreadableSummaryFileGivesItsNotice() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, notice);
    QTemporaryDir dir;
    auto w = shownWindow();
    sweptBatch(*w, dir);
    const QStringList drawn = drawing(sweepChart(*w));
    const QString bad = dir.filePath("bad.csv");
    if (contents != "-") {
      QFile file(bad);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(contents);
    }
    w->findChild<OpenDialog*>("SummaryOpenDialog")->answerNextWith(bad);
    control<QPushButton>(*w, "OpenSummaryButton")->click();
    QCOMPARE(notices(*w),
             QStringList{"notice: " + (notice.contains("%1") ? notice.arg(bad) : notice)});
    QCOMPARE(drawing(sweepChart(*w)), drawn);
    QVERIFY(control(*w, "Button1")->isEnabled() && control(*w, "QuantityComboBox")->isEnabled());
  }
};

QTEST_MAIN(ExperimentPageTest)
#include "experiment_page_test.moc"
