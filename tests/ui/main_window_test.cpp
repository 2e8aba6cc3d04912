// The main window: start-up state, "START!" with its checks, and the single run with display.

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "engine/simulation_run.h"
#include "input/single_run_plan.h"
#include "results/batch_means.h"
#include "results/model_theory.h"
#include "results/number_format.h"
#include "results/run_length_theory.h"
#include "results/run_report.h"
#include "results/wait_distribution.h"
#include "results/wait_measures.h"
#include "support/cli_runner.h"
#include "support/window_fixture.h"
#include "ui/chart.h"
#include "ui/chart_series.h"
#include "ui/open_dialog.h"
#include "ui/results_page.h"
#include "ui/save_dialog.h"
#include "ui/scenario_files.h"
#include "ui/text_grid.h"
#include "ui/wait_chart.h"
#include "ui/window_memory.h"
#include "ui/window_run.h"

namespace {

// The table a headless run of the same settings and seed produces.
ResultsTable headlessTable(const SettingsEntries& entries, std::uint32_t seed) {
  const RunParameters p = planSingleRun(convertEntries(entries)).value();
  UniformSource random(seed);
  SimulationRun run(p, random);
  return reportRun(p, run.run()).value();
}

QStringList gridTexts(const MainWindow& window) {
  const auto* grid = control<TextGrid>(window, "StringGrid1");
  QStringList texts;
  for (int row = 0; row < grid->rowCount(); ++row) {
    for (int column = 0; column < 3; ++column) {
      texts << grid->cellText(column, row);
    }
  }
  return texts;
}

QStringList tableTexts(const ResultsTable& table) {
  QStringList texts;
  for (const auto& row : table.rows) {
    for (const auto& cell : row) {
      texts << QString::fromStdString(cell);
    }
  }
  return texts;
}

QWidget* currentPage(const MainWindow& window) {
  return control<QTabWidget>(window, "PageControl1")->currentWidget();
}

int gridRows(const MainWindow& window) {
  return control<TextGrid>(window, "StringGrid1")->rowCount();
}

QProgressBar* progressBar(const MainWindow& window) {
  return control<QProgressBar>(window, "ProgressBar1");
}

void clickStart(MainWindow& window) {
  pressStart(window);
}

// An end time no run of these tests reaches: the tests stop their runs at the first repaint,
// a tenth of a second in.
const char* const kLongEndTime = "100000000";

// How far the waiting-line chart got: the time of its last point.
double chartedUntil(const MainWindow& window) {
  const auto* area = control<AreaSeries>(window, "Series1");
  return area->count() > 0 ? area->points().back().x() : 0;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void startUpState() {
    auto w = shownWindow();
    QCOMPARE(w->windowTitle(), QString("Taluvo Ver 2.00"));
    QCOMPARE(currentPage(*w), control(*w, "TabSheet1"));
    QCOMPARE(control<QTabWidget>(*w, "PageControl1")->tabText(0), QString("設定"));
    QCOMPARE(labelText(*w, "Label25"), QString("指数到着、"));
    QCOMPARE(labelText(*w, "Label5"), QString("アーランサービス"));
    QCOMPARE(labelText(*w, "Label16"), QString("行列無限大"));
    QCOMPARE(labelText(*w, "Label3"), QString("M/"));
    QCOMPARE(labelText(*w, "Label26"), QString("Ek/s"));
    QCOMPARE(labelText(*w, "Label17"), QString("(∞)"));
    QCOMPARE(labelText(*w, "Label7"), QString("0.800"));
    for (const char* name : {"Edit4", "Edit7", "Edit8"}) {
      QVERIFY(!field(*w, name)->isEnabled());
      QCOMPARE(look::colorOf(field(*w, name)), look::buttonFace());
    }
    QVERIFY(!control(*w, "Chart1")->isEnabled());
    QVERIFY(!control(*w, "Chart3")->isEnabled());
    QCOMPARE(gridRows(*w), 13);
    QCOMPARE(progressBar(*w)->value(), 0);
  }

  void driverRefusals_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("finiteCapacity");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("r") << "Edit9"
                       << "0" << false << "r≧1にしてください"
                       << "1";
    QTest::newRow("k") << "Edit10"
                       << "-2" << false << "k≧1にしてください"
                       << "2";
    QTest::newRow("s") << "Edit1"
                       << "0" << false << "1≦sにしてください"
                       << "4";
    QTest::newRow("N") << "Edit8"
                       << "0" << true << "1≦Nにしてください"
                       << "0";
    QTest::newRow("rho") << "Edit2"
                         << "1.2" << false << "ρ<1にしてください"
                         << "1.2";
    QTest::newRow("T") << "Edit6"
                       << "0.5" << false << "1≦tにしてください"
                       << "0.5";
  }

  // Texts that got into a field without its own check (START pressed from the keyboard while
  // another control had the focus) are refused by START itself; nothing runs.
  void driverRefusals() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, finiteCapacity);
    QFETCH(QString, notice);
    QFETCH(QString, shownAfter);
    auto w = shownWindow();
    if (finiteCapacity) {
      control<QCheckBox>(*w, "CheckBox2")->click();
    }
    EntryEdit* edit = ::field(*w, field.toLatin1().constData());
    edit->setFocus(Qt::MouseFocusReason);  // the user begins editing here
    edit->setText(text);
    clickStart(*w);

    QCOMPARE(notices(*w), QStringList{"notice: " + notice});
    QCOMPARE(edit->text(), shownAfter);
    QVERIFY(control(*w, "Button1")->isEnabled());
    QCOMPARE(progressBar(*w)->value(), 0);
    QCOMPARE(currentPage(*w), control(*w, "TabSheet1"));
    QCOMPARE(gridRows(*w), 13);
  }

  // The error display ends its text in a full stop unless it ends in one already, or in a
  // character that orders before it ("!" and ")" do).
  void errorDisplayTextEndsInOneFullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "'abc' は整数ではありません"
                           << "'abc' は整数ではありません.";
    QTest::newRow("full stop") << "ends here."
                               << "ends here.";
    QTest::newRow("exclamation") << "0<λにしてください！!"
                                 << "0<λにしてください！!";
    QTest::newRow("parenthesis") << "(Search)"
                                 << "(Search)";
    QTest::newRow("empty") << ""
                           << "";
  }

  void errorDisplayTextEndsInOneFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorDisplayText(message), shown);
  }

  void conversionErrorLeavesStartUsable() {
    auto w = shownWindow();
    field(*w, "Edit1")->setText("abc");
    clickStart(*w);
    QCOMPARE(notices(*w), QStringList{"error: 'abc' は整数ではありません."});
    QVERIFY(control(*w, "Button1")->isEnabled());
    QCOMPARE(progressBar(*w)->value(), 0);
    QCOMPARE(gridRows(*w), 13);
  }

  void seededRunFillsGridAndShowsResults() {
    auto w = shownWindow();
    useSeed(*w, 1);
    clickStart(*w);
    QVERIFY(w->messages().recorded().empty());
    QCOMPARE(currentPage(*w), control(*w, "TabSheet2"));
    QCOMPARE(gridRows(*w), 4 + 17);
    QCOMPARE(gridTexts(*w), tableTexts(headlessTable(SettingsEntries{}, 1)));
    QVERIFY(control(*w, "Chart1")->isEnabled());
    QVERIFY(control<AreaSeries>(*w, "Series1")->count() > 0);
    QVERIFY(control<GanttSeries>(*w, "Series102")->count() > 2);
    QCOMPARE(progressBar(*w)->maximum(), 1000);
    QCOMPARE(progressBar(*w)->value(), 0);
    QVERIFY(control(*w, "Button1")->isEnabled());

    // A second run with fewer windows shrinks the grid; nothing of the old rows is left.
    control<QTabWidget>(*w, "PageControl1")->setCurrentWidget(control(*w, "TabSheet1"));
    field(*w, "Edit1")->setText("2");
    field(*w, "Edit2")->setText("0.4");
    useSeed(*w, 2);
    clickStart(*w);
    SettingsEntries two;
    two.windowCount = "2";
    two.arrivalRate = "0.4";
    QCOMPARE(gridRows(*w), 2 + 17);
    QCOMPARE(gridTexts(*w), tableTexts(headlessTable(two, 2)));

    // A run that admits nobody shows its notice and leaves the grid as it was.
    const QStringList before = gridTexts(*w);
    field(*w, "Edit2")->setText("0.0001");
    field(*w, "Edit6")->setText("1");
    useSeed(*w, 3);
    clickStart(*w);
    QCOMPARE(notices(*w), QStringList{"notice: 来客数=0です！！パラメータを変えてください。"});
    QCOMPARE(gridTexts(*w), before);
  }

  // A run from the clock shows the seed it took, above its table: the command line given that
  // seed prints the same table, and the seed given on the settings tab makes the same run again.
  void aRunsSeedMakesItAgainHereAndOnTheCommandLine() {
    auto w = shownWindow();
    field(*w, "Edit6")->setText("300");
    QVERIFY(control<QCheckBox>(*w, "SeedFromClockCheckBox")->isChecked());
    QVERIFY(!field(*w, "SeedEdit")->isEnabled());
    clickStart(*w);
    const QString line = labelText(*w, "SeedLine");
    QVERIFY(line.startsWith("乱数の種 "));
    const QString seed = line.section(' ', -1);
    const QStringList table = gridTexts(*w);

    const CliOutcome printed = cli({"run", "--T", "300", "--seed", seed.toStdString()});
    QCOMPARE(printed.status, 0);
    QStringList cells;
    for (const std::string& row : outputLines(printed.out)) {
      cells << QString::fromStdString(row).split('\t');
    }
    QCOMPARE(cells, table);

    // Unticking the clock offers the seed just used; the run made again is the same.
    control<QTabWidget>(*w, "PageControl1")->setCurrentWidget(control(*w, "TabSheet1"));
    control<QCheckBox>(*w, "SeedFromClockCheckBox")->click();
    QCOMPARE(field(*w, "SeedEdit")->text(), seed);
    clickStart(*w);
    QCOMPARE(gridTexts(*w), table);

    // A seed that is none is refused at START, its field sent back.
    control<QTabWidget>(*w, "PageControl1")->setCurrentWidget(control(*w, "TabSheet1"));
    field(*w, "SeedEdit")->setText("-3");
    clickStart(*w);
    QCOMPARE(notices(*w).size(), 1);
    QVERIFY(notices(*w).front().contains("乱数の種"));
  }

  // A scenario saved from the window, edited by hand and opened in another window gives the
  // same settings on every tab and, run there and by the command line, the same table.
  void aScenarioSavedEditedAndOpenedRunsAsOnTheCommandLine() {
    QTemporaryDir dir;
    const QString path = dir.filePath("model.json");
    {
      auto w = shownWindow();
      field(*w, "Edit1")->setText("2");
      field(*w, "Edit2")->setText("0.5");
      field(*w, "Edit6")->setText("300");
      useSeed(*w, 31);
      field(*w, "Edit35")->setText("7");
      w->scenarioFiles().saveDialog().answerNextWith(path);
      control<QPushButton>(*w, "SaveScenarioButton")->click();
      QCOMPARE(notices(*w), QStringList{});
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    QVERIFY(text.contains("\"lambda\": \"0.5\""));
    text.replace("\"lambda\": \"0.5\"", "\"lambda\": \"0.4\"");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    auto w = shownWindow();
    w->scenarioFiles().openDialog().answerNextWith(path);
    control<QPushButton>(*w, "OpenScenarioButton")->click();
    QCOMPARE(notices(*w), QStringList{});
    QCOMPARE(field(*w, "Edit2")->text(), QString("0.4"));
    QCOMPARE(field(*w, "Edit1")->text(), QString("2"));
    QCOMPARE(field(*w, "SeedEdit")->text(), QString("31"));
    QVERIFY(!control<QCheckBox>(*w, "SeedFromClockCheckBox")->isChecked());
    QCOMPARE(field(*w, "Edit35")->text(), QString("7"));
    QCOMPARE(labelText(*w, "Label7"), QString("0.800"));  // ρ of the opened settings
    clickStart(*w);
    const CliOutcome printed = cli({"run", "--scenario", path.toStdString()});
    QCOMPARE(printed.status, 0);
    QStringList cells;
    for (const std::string& row : outputLines(printed.out)) {
      cells << QString::fromStdString(row).split('\t');
    }
    QCOMPARE(gridTexts(*w), cells);
  }

  // The window keeps its place, size and settings when it closes, and a window started with
  // that memory reopens where and as the other was left.
  void aWindowStartedAgainReopensWhereAndAsItWasLeft() {
    QTemporaryDir dir;
    const QString store = dir.filePath("taluvo.conf");
    QRect left;
    std::string settings;
    {
      auto w = shownWindow();
      w->rememberIn(std::make_unique<WindowMemory>(store));
      w->setGeometry(40, 50, 800, 620);
      field(*w, "Edit1")->setText("3");
      control<QAbstractButton>(*w, "RadioButton3")->click();
      useSeed(*w, 9);
      control<QAbstractButton>(*w, "CheckBox3")->click();
      field(*w, "Edit35")->setText("12");
      // A text no field would take yet, still being typed: kept as it stands, but not saved
      // as a scenario, which could not be opened again.
      field(*w, "Edit2")->setText("0.");
      w->scenarioFiles().saveDialog().answerNextWith(dir.filePath("half.json"));
      control<QPushButton>(*w, "SaveScenarioButton")->click();
      QCOMPARE(notices(*w).size(), 1);
      QVERIFY(notices(*w).front().contains("settings.lambda"));
      QVERIFY(!QFile::exists(dir.filePath("half.json")));
      QApplication::processEvents();
      left = w->geometry();
      settings = scenarioText(w->scenario());
      w->close();
    }
    MainWindow again;
    again.messages().recordInsteadOfShowing();
    QVERIFY(WindowMemory(store).restore(again));
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.geometry(), left);
    QCOMPARE(scenarioText(again.scenario()), settings);
    QVERIFY(field(again, "SeedEdit")->isEnabled());
    QVERIFY(field(again, "Edit35")->isEnabled());  // the batch switch's handler ran

    // The other language, chosen in the window and not at once, is kept for the next start.
    QCOMPARE(WindowMemory(store).language(), std::nullopt);
    again.rememberIn(std::make_unique<WindowMemory>(store));
    again.messages().answerQuestionsWith(false);
    control<QPushButton>(again, "LanguageButton")->click();
    QCOMPARE(WindowMemory(store).language(), std::optional(WindowLanguage::English));
    QVERIFY(again.isVisible());

    // Without a memory, or with an empty one, a window shows its start-up values.
    QTemporaryDir empty;
    MainWindow fresh;
    QVERIFY(!WindowMemory(empty.filePath("none.conf")).restore(fresh));
    QCOMPARE(scenarioText(fresh.scenario()), scenarioText(Scenario{}));
  }

  // A bad scenario file of any kind says what is wrong, naming the file and the field, and
  // leaves every setting as it was.
  void aBadScenarioChangesNothing() {
    QTemporaryDir dir;
    const std::string head = R"({"format": "taluvo-scenario", "version": 1, )";
    const std::pair<std::string, QString> cases[] = {
        {"not json", "JSON"},
        {R"({"format": "other", "version": 1})", "format"},
        {R"({"format": "taluvo-scenario", "version": 9})", "version"},
        {head + R"("settings": {"s": "2", "lambda": "fast"}})", "settings.lambda"},
        {head + R"("settings": {"s": "2"}, "experiment": {"trials": -1}})", "experiment.trials"},
    };
    auto w = shownWindow();
    field(*w, "Edit1")->setText("3");
    const std::string before = scenarioText(w->scenario());
    int number = 0;
    for (const auto& [text, where] : cases) {
      const QString path = dir.filePath(QString("bad%1.json").arg(++number));
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(QByteArray::fromStdString(text));
      file.close();
      w->messages().clearRecorded();
      w->scenarioFiles().openDialog().answerNextWith(path);
      control<QPushButton>(*w, "OpenScenarioButton")->click();
      const QStringList said = notices(*w);
      QCOMPARE(said.size(), 1);
      QVERIFY2(said.front().contains(path) && said.front().contains(where),
               qPrintable(said.front()));
      QCOMPARE(scenarioText(w->scenario()), before);
    }
    w->messages().clearRecorded();
    w->scenarioFiles().openDialog().answerNextWith(dir.filePath("missing.json"));
    control<QPushButton>(*w, "OpenScenarioButton")->click();
    QCOMPARE(notices(*w).size(), 1);
    QCOMPARE(scenarioText(w->scenario()), before);
  }

  // A run long enough for batch means shows L, Lq, W and Wq's intervals beside the theory, as
  // a headless run of the same seed measures them; a short run after it takes them away. The
  // window keeps its size either way.
  void longRunShowsItsIntervalsBesideTheTheory() {
    SettingsEntries entries;
    entries.endTime = "30000";
    const RunParameters p = planSingleRun(convertEntries(entries)).value();
    UniformSource random(5);
    const BatchMeans means = *makeRun(p, random).value().intervals;

    auto w = shownWindow();
    field(*w, "Edit6")->setText("30000");
    useSeed(*w, 5);
    clickStart(*w);
    auto* theory = control<TextGrid>(*w, "TheoryGrid");
    QCOMPARE(theory->columnCount(), 5);
    QCOMPARE(theory->horizontalHeaderItem(4)->text(), QString("実測 95%区間"));
    // Beside the steady state, what a run of this length from empty is expected to give.
    QCOMPARE(theory->horizontalHeaderItem(3)->text(), QString("T での期待値"));
    const RunLengthTheory fromEmpty = runLengthTheory(p);
    QCOMPARE(theory->cellText(3, 4), QString::fromStdString(formatFixed(
                                         fromEmpty[TheoryQuantity::MeanInSystem]->value, 6, 4)));
    for (int row = 1; row <= kTheoryQuantityCount; ++row) {
      const BatchMeansResult* result = means.of(static_cast<TheoryQuantity>(row - 1));
      QCOMPARE(result != nullptr, row >= 4);
      if (result != nullptr) {
        QVERIFY2(result->interval, result->absence.c_str());
      }
      const QString shown =
          result != nullptr ? QString::fromStdString(intervalText(*result->interval)) : QString();
      QCOMPARE(theory->cellText(4, row), shown);
    }
    QCOMPARE(w->size(), QSize(609, 495));

    field(*w, "Edit6")->setText("1000");
    clickStart(*w);
    QCOMPARE(theory->columnCount(), 4);
    QCOMPARE(w->size(), QSize(609, 495));
  }

  // The spread of the waits: the measured share that waited, percentiles and service level as a
  // headless run of the same seed measures them, beside the theory's, and their density drawn
  // under the theory's.
  void waitsAreShownBesideTheirTheory() {
    SettingsEntries entries;
    entries.endTime = "5000";
    const RunParameters p = planSingleRun(convertEntries(entries)).value();
    UniformSource random(5);
    const RunReport headless = makeRun(p, random).value();
    const WaitMeasures& measured = *headless.measured->waits;
    const WaitDistribution theory = *waitTheory(p, *headless.theory).distribution;

    auto w = shownWindow();
    field(*w, "Edit6")->setText("5000");
    useSeed(*w, 5);
    clickStart(*w);
    auto* grid = control<TextGrid>(*w, "WaitGrid");
    const auto text = [](double x) { return QString::fromStdString(formatFixed(x, 6, 4)); };
    QCOMPARE(grid->cellText(1, 1), text(measured.waitedShare * 100));
    QCOMPARE(grid->cellText(2, 1), text(theory.waitedShare() * 100));
    QCOMPARE(grid->cellText(1, 3), text(measured.percentiles[1]));
    QCOMPARE(grid->cellText(2, 5), text(theory.quantile(0.99)));
    QCOMPARE(grid->cellText(2, 6), text(theory.atMost(4.0) * 100));  // τ = 1/μ = 4
    QCOMPARE(grid->cellText(3, 6), QString("数値解"));
    // Another τ for the service level, as the grid's menu sets it.
    w->findChild<ResultsPage*>()->setServiceLevelTarget(2.0);
    QCOMPARE(grid->cellText(1, 6), text(measureWaits(*headless.waits, 2.0).serviceLevel * 100));
    QCOMPARE(grid->cellText(2, 6), text(theory.atMost(2.0) * 100));
    auto* chart = control<WaitChart>(*w, "WaitChart");
    QCOMPARE(chart->measuredBars()->dataCount(), 40);
    QVERIFY(chart->theoryLine()->dataCount() > 0);
    QCOMPARE(w->size(), QSize(609, 495));
  }

  // An approximation names its kind in the method column and, in the cell's tooltip, how far
  // long runs found it on the validation grid.
  void approximationsSayHowFarLongRunsFoundThem() {
    auto w = shownWindow();
    control<QAbstractButton>(*w, "RadioButton2")->click();  // uniform service
    useSeed(*w, 1);
    clickStart(*w);
    auto* theory = control<TextGrid>(*w, "TheoryGrid");
    QCOMPARE(theory->cellText(2, 7), QString("近似"));
    const QString tip = theory->cellToolTip(2, 7);
    QVERIFY2(
        tip.startsWith("近似（M/D/s と M/M/s の間を c² で補間）") && tip.contains("検証グリッド"),
        qPrintable(tip));
  }

  // A model whose rates lie too far apart for any solution says so rather than showing numbers.
  void theoryThatLostItsDigitsSaysWhy() {
    SettingsEntries entries;
    const RunParameters p = planSingleRun(convertEntries(entries)).value();
    UniformSource random(5);
    RunReport report = makeRun(p, random).value();
    ModelTheory lost;
    lost.density = 1e20;
    lost.noSteadyState = kLostDigits;
    report.theory = lost;
    auto w = shownWindow();
    w->findChild<ResultsPage*>()->showReport(report);
    auto* theory = control<TextGrid>(*w, "TheoryGrid");
    for (int row = 1; row <= kTheoryQuantityCount; ++row) {
      QCOMPARE(theory->cellText(1, row), QString());
      QCOMPARE(theory->cellText(2, row), QString("解けない"));
      QVERIFY(theory->cellToolTip(2, row).contains("桁が離れすぎ"));
    }
  }

  // With the automatic warm-up chosen in the theory grid's menu, the next run's intervals leave out
  // what MSER-5 picks, as a headless run of the same seed and choice does; the table stays the
  // whole run's.
  void warmupChoiceCutsTheNextRunsIntervalsOnly() {
    SettingsEntries entries;
    entries.endTime = "60000";
    const RunParameters p = planSingleRun(convertEntries(entries)).value();
    ReportContents contents;
    contents.warmup = Warmup{true, 0.0};
    UniformSource random(5);
    const RunReport headless = makeRun(p, random, {}, contents).value();
    QVERIFY(headless.warmupTime);

    auto w = shownWindow();
    auto* choice = control<QAction>(*w, "WarmupAction");
    QVERIFY(!choice->isChecked());
    choice->trigger();
    field(*w, "Edit6")->setText("60000");
    useSeed(*w, 5);
    clickStart(*w);
    auto* theory = control<TextGrid>(*w, "TheoryGrid");
    QCOMPARE(theory->columnCount(), 5);
    const BatchMeansResult* l = headless.intervals->of(TheoryQuantity::MeanInSystem);
    QVERIFY2(l->interval, l->absence.c_str());
    QCOMPARE(theory->cellText(4, 4), QString::fromStdString(intervalText(*l->interval)));
    QVERIFY(theory->cellToolTip(4, 4).contains("ウォームアップ除外"));
    QCOMPARE(gridTexts(*w), tableTexts(*headless.table));
  }

  // The charts show the run: the waiting line's steps, one Gantt bar per service between the
  // two frame bars, and the end-time markers one above the longest line and over the rows.
  void seededRunFeedsTheCharts() {
    auto w = shownWindow();
    field(*w, "Edit1")->setText("1");
    field(*w, "Edit2")->setText("0.2");
    field(*w, "Edit6")->setText("30");
    useSeed(*w, 5);
    clickStart(*w);
    const auto* area = control<AreaSeries>(*w, "Series1");
    const auto* gantt = control<GanttSeries>(*w, "Series102");
    const auto* queueMarker = control<BarSeries>(*w, "Series2");
    const auto* ganttMarker = control<BarSeries>(*w, "Series3");
    double longest = 0;
    for (const QPointF& p : area->points()) {
      longest = std::max(longest, p.y());
    }
    QCOMPARE(queueMarker->bars(), (std::vector<QPointF>{{30, longest + 1}}));
    QCOMPARE(ganttMarker->bars(), (std::vector<QPointF>{{30, 1.5}}));
    const std::vector<GanttBar> bars = gantt->bars();
    QCOMPARE(bars.front().row, 0.5);
    QCOMPARE(bars.back().row, 1.5);
    for (std::size_t i = 1; i + 1 < bars.size(); ++i) {
      QCOMPARE(bars[i].row, 1.0);
      QVERIFY(bars[i].start < bars[i].end);
    }
  }

  // While a run goes, START! reads STOP, the settings keep still and the tabs can be changed to
  // watch. STOP, or Esc, ends the run; stopped before its end time it says so, and the table
  // and the tab stay as they were.
  void stoppingARunBeforeItsEndTime_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("STOP") << false;
    QTest::newRow("Esc") << true;
  }

  void stoppingARunBeforeItsEndTime() {
    QFETCH(bool, byEscape);
    auto w = shownWindow();
    field(*w, "Edit6")->setText(kLongEndTime);
    auto* start = control<QPushButton>(*w, "Button1");
    auto* lambda = field(*w, "Edit2");
    auto* tabs = control<QTabWidget>(*w, "PageControl1");
    QString buttonText;
    bool buttonEnabled = false;
    QString lambdaText;
    QWidget* page = nullptr;
    QTimer::singleShot(0, w.get(), [&] {
      buttonText = start->text();
      buttonEnabled = start->isEnabled();
      QTest::keyClicks(lambda, "9");
      QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
      lambdaText = lambda->text();
      page = currentPage(*w);
      if (byEscape) {
        QTest::keyClick(lambda, Qt::Key_Escape);
      } else {
        QTest::mouseClick(start, Qt::LeftButton);
      }
    });
    useSeed(*w, 6);
    clickStart(*w);

    QCOMPARE(buttonText, QString("STOP"));
    QVERIFY(buttonEnabled);
    QCOMPARE(lambdaText, QString("0.80"));
    QCOMPARE(page, control(*w, "TabSheet3"));
    QCOMPARE(notices(*w), QStringList{"notice: シミュレーションを中止しました"});
    QCOMPARE(start->text(), QString("START!"));
    QVERIFY(start->isEnabled());
    QVERIFY(lambda->isEnabled());
    QCOMPARE(gridRows(*w), 13);
    QCOMPARE(currentPage(*w), control(*w, "TabSheet3"));
    QCOMPARE(progressBar(*w)->value(), 0);
    // The charts show the run up to where it stopped.
    QVERIFY(chartedUntil(*w) > 0 && chartedUntil(*w) < 1e8);
  }

  // From START! until the new table is shown, the figures of the run before are greyed under a
  // caption that says whose they are; a stopped run says so where its table would stand. The
  // run is watched on the results tab from its start.
  void figuresOfTheRunBeforeNeverLookCurrent() {
    auto w = shownWindow();
    field(*w, "Edit6")->setText("500");
    useSeed(*w, 3);
    clickStart(*w);
    auto* grid = control<TextGrid>(*w, "StringGrid1");
    auto* theory = control<TextGrid>(*w, "TheoryGrid");
    auto* caption = control<QLabel>(*w, "ResultsCaption");
    QVERIFY(!grid->isStale() && !theory->isStale() && caption->isHidden());

    control<QTabWidget>(*w, "PageControl1")->setCurrentWidget(control(*w, "TabSheet1"));
    field(*w, "Edit6")->setText(kLongEndTime);
    bool staleWhileRunning = false;
    QString captionWhileRunning;
    QWidget* pageWhileRunning = nullptr;
    QTimer::singleShot(0, w.get(), [&] {
      staleWhileRunning = grid->isStale() && theory->isStale() && !caption->isHidden();
      captionWhileRunning = caption->text();
      pageWhileRunning = currentPage(*w);
      QTest::mouseClick(control<QPushButton>(*w, "Button1"), Qt::LeftButton);
    });
    clickStart(*w);
    QVERIFY(staleWhileRunning);
    QCOMPARE(captionWhileRunning,
             QString("灰色の値は前回の実行のものです（この実行の表はまだありません）"));
    QCOMPARE(pageWhileRunning, control(*w, "TabSheet2"));
    QVERIFY(grid->isStale());
    QCOMPARE(caption->text(), QString("実行を中止しました。灰色の値は前回の実行のものです"));
    QVERIFY(!caption->isHidden());

    field(*w, "Edit6")->setText("500");
    clickStart(*w);
    QVERIFY(!grid->isStale() && !theory->isStale() && caption->isHidden());
  }

  // A field left with a text longer than it shows its start, and the whole text in its tooltip.
  void aLeftFieldShowsTheStartOfItsText() {
    auto w = shownWindow();
    auto* lambda = field(*w, "Edit2");
    const QString longText = "0.000123456789012345678";
    typeInto(lambda, longText);
    pressTab(lambda);
    QCOMPARE(lambda->text(), longText);
    QCOMPARE(lambda->cursorPosition(), 0);
    QVERIFY(lambda->toolTip().endsWith("\n" + longText));
    typeInto(lambda, "0.5");
    pressTab(lambda);
    QVERIFY(!lambda->toolTip().contains("0.5"));
  }

  // Enter starts a run from a settings field (after the field's own check) or on START!, as
  // Space does; a results grid is one stop of the keyboard order.
  void enterStartsARunAndAGridIsOneTabStop() {
    auto w = shownWindow();
    auto* endTime = field(*w, "Edit6");
    typeInto(endTime, "300");
    useSeed(*w, 4);
    QTest::keyClick(endTime, Qt::Key_Return);
    w->waitUntilIdle();
    QCOMPARE(notices(*w), QStringList{});
    QCOMPARE(currentPage(*w), control(*w, "TabSheet2"));
    QCOMPARE(control<TextGrid>(*w, "StringGrid1")->cellText(1, 1), QString("300"));

    // A field whose check refuses its text keeps the focus, and nothing runs.
    control<QTabWidget>(*w, "PageControl1")->setCurrentWidget(control(*w, "TabSheet1"));
    auto* windows = field(*w, "Edit1");
    typeInto(windows, "0");
    QTest::keyClick(windows, Qt::Key_Return);
    w->waitUntilIdle();
    QCOMPARE(notices(*w).size(), 1);
    QCOMPARE(currentPage(*w), control(*w, "TabSheet1"));
    typeInto(windows, "4");
    w->messages().clearRecorded();

    auto* start = control<QPushButton>(*w, "Button1");
    start->setFocus(Qt::TabFocusReason);
    typeInto(endTime, "500");
    start->setFocus(Qt::TabFocusReason);
    QTest::keyClick(start, Qt::Key_Enter);
    w->waitUntilIdle();
    QCOMPARE(control<TextGrid>(*w, "StringGrid1")->cellText(1, 1), QString("500"));

    auto* grid = control<TextGrid>(*w, "StringGrid1");
    grid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grid, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != grid);
  }

  // What the numbers mean: every settings field explains itself, the results table's theory
  // column points to the grid of every model, and a run too short for intervals says so.
  void numbersSayWhatTheyMean() {
    auto w = shownWindow();
    for (const char* name :
         {"Edit9", "Edit2", "Edit10", "Edit3", "Edit4", "Edit7", "Edit1", "Edit6", "Edit8"}) {
      QVERIFY2(!field(*w, name)->toolTip().isEmpty(), name);
    }
    QVERIFY(field(*w, "Edit6")->toolTip().contains("到着は止まり"));
    field(*w, "Edit6")->setText("500");
    useSeed(*w, 2);
    clickStart(*w);
    const auto* grid = control<TextGrid>(*w, "StringGrid1");
    QVERIFY(grid->horizontalHeaderItem(2)->toolTip().contains("理論値（全モデル）"));
    QCOMPARE(labelText(*w, "TheoryVerdictLine"), QString("95%区間なし：実行が短すぎます"));
    QCOMPARE(control<QLabel>(*w, "TheoryVerdictLine")->toolTip(),
             QString("区間には 20 バッチそれぞれに 1000 人以上が要ります"));
  }

  // Stopped after its end time, while those present are still served, a run shows the table
  // it measured at T and its results tab, as a finished run does.
  void runStoppedAfterItsEndTimeShowsItsTable() {
    auto w = shownWindow();
    SettingsEntries entries;
    entries.endTime = "300";
    const RunParameters p = planSingleRun(convertEntries(entries)).value();
    w->resultsPage().prepareCharts();
    WindowRun run(*w, w->resultsPage(), p, 8);
    run.execute([&p](double now) { return now < p.endTime; });
    QApplication::processEvents();  // the pictures the run posted, before it is finished
    run.finish();

    QCOMPARE(notices(*w), QStringList{});
    QCOMPARE(currentPage(*w), control(*w, "TabSheet2"));
    QCOMPARE(gridTexts(*w), tableTexts(headlessTable(entries, 8)));
    QVERIFY(chartedUntil(*w) >= 300);
  }

  // Closing the window while a run goes stops the run and closes at once, with no notice.
  void closingDuringARunStopsItAndCloses() {
    auto w = shownWindow();
    field(*w, "Edit6")->setText(kLongEndTime);
    QTimer::singleShot(0, w.get(), [&] { w->close(); });
    useSeed(*w, 7);
    clickStart(*w);
    QVERIFY(!w->isVisible());
    QCOMPARE(notices(*w), QStringList{});
    QVERIFY(chartedUntil(*w) < 1e8);
  }

  // At its start size the window is laid out as designed, and it cannot be made smaller.
  void startSizeIsTheLayoutAndTheLeast() {
    auto w = shownWindow();
    QCOMPARE(w->size(), QSize(609, 495));
    const std::pair<const char*, QRect> places[] = {
        {"PageControl1", {0, 16, 609, 409}},
        {"Button1", {400, 440, 81, 31}},
        {"ProgressBar1", {32, 448, 273, 16}},
    };
    control<QTabWidget>(*w, "PageControl1")->setCurrentWidget(control(*w, "TabSheet2"));
    QApplication::processEvents();
    for (const auto& [name, place] : places) {
      QCOMPARE(control(*w, name)->geometry(), place);
    }
    // The charts at the left, one above the other (the waiting line on a tab beside the waits);
    // the results grid and the theory grid (on a tab beside the waits' grid) right of them in
    // one column, flush with the page's right margin, as tall as the charts.
    const QRect queue = control(*w, "ChartTabs")->geometry();
    const QRect gantt = control(*w, "Chart3")->geometry();
    const QRect results = control(*w, "StringGrid1")->geometry();
    const QRect theory = control(*w, "TheoryTabs")->geometry();
    QCOMPARE(queue.topLeft(), QPoint(8, 13));
    QCOMPARE(queue.height(), 177);
    QCOMPARE(gantt, queue.translated(0, 184));
    QCOMPARE(results.top(), 12);
    QCOMPARE(results.left(), queue.right() + 8);
    QCOMPARE(theory.left(), results.left());
    QCOMPARE(theory.top(), results.bottom() + 8);
    QCOMPARE(theory.bottom(), gantt.bottom() - 1);
    QCOMPARE(std::max(results.right(), theory.right()), control(*w, "TabSheet2")->width() - 12 - 1);
    QVERIFY(queue.width() >= 280);
    w->resize(400, 300);
    QCOMPARE(w->size(), QSize(609, 495));
  }

  // A larger window gives the charts its extra room and the grid more rows; START! and the
  // progress bar stay below the tabs, START! at the right.
  void chartsAndGridGrowWithTheWindow() {
    auto w = shownWindow();
    useSeed(*w, 1);
    clickStart(*w);
    QApplication::processEvents();
    const QRect queue = control(*w, "Chart1")->geometry();
    const QRect gantt = control(*w, "Chart3")->geometry();
    auto* grid = control<TextGrid>(*w, "StringGrid1");
    const QRect gridPlace = grid->geometry();
    const int lastRow = grid->rowCount() - 1;
    QVERIFY(grid->rowViewportPosition(lastRow) + grid->rowHeight(lastRow) >
            grid->viewport()->height());

    w->resize(1600, 1000);
    QApplication::processEvents();
    const int wider = 1600 - 609;
    const int taller = 1000 - 495;
    QCOMPARE(control(*w, "Chart1")->width(), queue.width() + wider);
    QCOMPARE(control(*w, "Chart3")->width(), gantt.width() + wider);
    QCOMPARE(control(*w, "Chart1")->height() + control(*w, "Chart3")->height(),
             queue.height() + gantt.height() + taller);
    QCOMPARE(grid->geometry(), gridPlace.adjusted(wider, 0, wider, taller));
    QVERIFY(grid->rowViewportPosition(lastRow) + grid->rowHeight(lastRow) <=
            grid->viewport()->height());
    QCOMPARE(control(*w, "Button1")->geometry(), QRect(400 + wider, 440 + taller, 81, 31));
    QCOMPARE(control(*w, "ProgressBar1")->geometry(), QRect(32, 448 + taller, 273 + wider, 16));
  }

  // The experiment tab's staffing dialog answers for the settings tab's model as Erlang C
  // does (λ = 10, μ = 1, 80 % within 0.2: 13 windows), and says what is wrong with a target.
  void staffingDialogFindsTheFewestWindows() {
    auto w = shownWindow();
    field(*w, "Edit2")->setText("10");
    field(*w, "Edit3")->setText("1");
    field(*w, "Edit10")->setText("1");
    control<QAbstractButton>(*w, "StaffingButton")->click();
    auto* dialog = control<QDialog>(*w, "StaffingDialog");
    QVERIFY(dialog->isVisible());
    auto* answer = control<QLabel>(*dialog, "StaffAnswerLabel");
    control<QLineEdit>(*dialog, "StaffTauEdit")->setText("0.2");
    control<QAbstractButton>(*dialog, "StaffFindButton")->click();
    QCOMPARE(answer->text(), QString("必要な窓口数 s = 13\ns = 12：0.6988（閉形式）\n"
                                     "s = 13：0.8434（閉形式）\ns = 14：0.9218（閉形式）"));
    control<QLineEdit>(*dialog, "StaffServiceLevelEdit")->setText("1.5");
    control<QAbstractButton>(*dialog, "StaffFindButton")->click();
    QCOMPARE(answer->text(), QString("目標には 0 と 1 の間の数を入れてください"));
    field(*w, "Edit3")->setText("x");
    control<QAbstractButton>(*dialog, "StaffFindButton")->click();
    QVERIFY2(answer->text().startsWith("設定タブ："), qPrintable(answer->text()));
  }

  void hugeEndTimeKeepsTheProgressBarInRange() {
    auto w = shownWindow();
    field(*w, "Edit6")->setText("1e10");
    field(*w, "Edit2")->setText("0.0000000001");
    useSeed(*w, 4);
    clickStart(*w);
    QCOMPARE(progressBar(*w)->maximum(), std::numeric_limits<int>::max());
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
