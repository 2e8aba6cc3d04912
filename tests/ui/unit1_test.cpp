// The main window: start-up state, "START!" with its checks, and the single run with display.

#include <QSignalSpy>
#include <QTest>

#include "engine/q_base.h"
#include "engine/run_display.h"
#include "engine/uniform_source.h"
#include "form_fixture.h"
#include "results/results_table.h"
#include "ui/chart.h"
#include "ui/chart_series.h"

namespace {

// The table a headless run of the same settings and seed produces.
class TableCatcher : public RunDisplay {
 public:
  // Stays empty when a run ends without showing a table, for instance after a notice.
  ResultsTable table;
  // Copies the table, so it remains usable after the run that produced it is gone.
  void ShowResultsTable(const ResultsTable& t) override { table = t; }
  void ShowNotice(const std::string&) override {}
};

// Plans and runs the entries with no window. The entries must be ones the plan accepts, since
// std::get throws when the result holds anything other than parameters. Seeding just before the
// run lets it draw the same numbers as a window run with the same seed.
ResultsTable HeadlessTable(const SingleRunEntries& entries, std::uint32_t seed) {
  TableCatcher catcher;
  UniformSource::Seed(seed);
  Q_base run(std::get<SimParameters>(PlanSingleRun(entries)), catcher);
  run.Run(false);
  return catcher.table;
}

// Flattens the grid row by row, header included, in the same order as TableTexts. The two lists
// line up only while a table row has three cells.
QStringList GridTexts(const StringGrid& grid) {
  QStringList texts;
  for (int row = 0; row < grid.RowCount(); ++row) {
    for (int column = 0; column < 3; ++column) {
      texts << grid.Cell(column, row);
    }
  }
  return texts;
}

QStringList TableTexts(const ResultsTable& table) {
  QStringList texts;
  for (const auto& row : table.rows) {
    for (const auto& cell : row) {
      texts << QString::fromStdString(cell);
    }
  }
  return texts;
}

}  // namespace

// Tests that expect a refusal look for the same signs that nothing ran: START usable, the progress
// bar at 0 and the grid still at its 13 start-up rows. Tests that run the simulation seed the
// generator first and compare the grid with HeadlessTable.
class Unit1Test : public QObject {
  Q_OBJECT

 private slots:
  void startUpState() {
    auto form = ShownForm();
    QCOMPARE(form->windowTitle(), QString("Taluvo Ver 2.00"));
    QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet1);
    QCOMPARE(form->PageControl1->tabText(0), QString("設定"));
    QCOMPARE(form->Label25->text(), QString("指数到着、"));
    QCOMPARE(form->Label5->text(), QString("アーランサービス"));
    QCOMPARE(form->Label16->text(), QString("行列無限大"));
    QCOMPARE(form->Label3->text(), QString("M/"));
    // The start-up label shows the letter k although the field holds 2; a number appears only
    // after a refresh.
    QCOMPARE(form->Label26->text(), QString("Ek/s"));
    QCOMPARE(form->Label17->text(), QString("(∞)"));
    QCOMPARE(form->Label7->text(), QString("0.800"));
    // The two uniform bounds and the capacity wait for their switches, which are off at start-up.
    for (ExitEdit* field : {form->Edit4, form->Edit7, form->Edit8}) {
      QVERIFY(!field->isEnabled());
      QCOMPARE(look::ColorOf(field), look::ButtonFace());
    }
    QVERIFY(!form->Chart1->isEnabled());
    QVERIFY(!form->Chart3->isEnabled());
    QCOMPARE(form->StringGrid1->RowCount(), 13);
    QCOMPARE(form->ProgressBar1->value(), 0);
  }

  // After a refusal the orders and s go back to their earlier values, while N, λ and T keep the
  // refused text. The last column records which of the two applies.
  void driverRefusals_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("r") << "Edit9"
                       << "0"
                       << "r≧1にしてください"
                       << "1";
    QTest::newRow("k") << "Edit10"
                       << "-2"
                       << "k≧1にしてください"
                       << "2";
    QTest::newRow("s") << "Edit1"
                       << "0"
                       << "1≦sにしてください"
                       << "4";
    QTest::newRow("N") << "Edit8"
                       << "0"
                       << "1≦Nにしてください"
                       << "0";
    // This check is on the density and not on one field: 1.2 / (0.250 × 4) = 1.2, which is not
    // below one.
    QTest::newRow("rho") << "Edit2"
                         << "1.2"
                         << "ρ<1にしてください"
                         << "1.2";
    QTest::newRow("T") << "Edit6"
                       << "0.5"
                       << "1≦tにしてください"
                       << "0.5";
  }

  // Texts that got into a field without its own check (START pressed from the keyboard while
  // another control had the focus) are refused by START itself; nothing runs.
  void driverRefusals() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, notice);
    QFETCH(QString, shownAfter);
    auto form = ShownForm();
    auto* edit = form->findChild<ExitEdit*>(field);
    QVERIFY(edit != nullptr);
    // The capacity field is disabled until this box is ticked, so it could not take the focus
    // below.
    if (field == "Edit8") {
      form->CheckBox2->click();
    }
    // The focus must come before setText, so that the value put back is the start-up one and not
    // the refused one.
    edit->setFocus(Qt::MouseFocusReason);  // the user begins editing here
    edit->setText(text);
    form->Button1->click();

    QCOMPARE(Notices(*form), QStringList{"notice: " + notice});
    QCOMPARE(edit->text(), shownAfter);
    QVERIFY(form->Button1->isEnabled());
    QCOMPARE(form->ProgressBar1->value(), 0);
    QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet1);
    QCOMPARE(form->StringGrid1->RowCount(), 13);
  }

  // A conversion that fails ends the start early, and the button must still be usable and the bar
  // at 0 afterwards.
  void conversionErrorLeavesStartUsable() {
    auto form = ShownForm();
    form->Edit1->setText("abc");
    form->Button1->click();
    QCOMPARE(Notices(*form), QStringList{"error: 'abc' は整数ではありません."});
    QVERIFY(form->Button1->isEnabled());
    QCOMPARE(form->ProgressBar1->value(), 0);
    QCOMPARE(form->StringGrid1->RowCount(), 13);
  }

  void seededRunFillsGridAndShowsResults() {
    auto form = ShownForm();
    UniformSource::Seed(1);
    form->Button1->click();
    QVERIFY(form->Messages().Recorded().empty());
    QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet2);
    QCOMPARE(form->StringGrid1->RowCount(), 4 + 17);
    // Default entries stand for the untouched fields of the window, so this also fails if the two
    // sets of defaults drift apart.
    QCOMPARE(GridTexts(*form->StringGrid1), TableTexts(HeadlessTable(SingleRunEntries{}, 1)));
    QVERIFY(form->Chart1->isEnabled());
    QVERIFY(form->Series1->Count() > 0);
    QVERIFY(form->Series102->Count() > 2);
    QCOMPARE(form->ProgressBar1->maximum(), 1000);
    QCOMPARE(form->ProgressBar1->value(), 0);
    QVERIFY(form->Button1->isEnabled());

    // A second run with fewer windows shrinks the grid; nothing of the old rows is left.
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    form->Edit1->setText("2");
    // λ is lowered together with s because 0.80 with two windows would give ρ = 1.6 and be
    // refused; 0.4 / (0.250 × 2) = 0.8 passes.
    form->Edit2->setText("0.4");
    // The generator would otherwise carry on from where the first run stopped, and the headless
    // table could not match.
    UniformSource::Seed(2);
    form->Button1->click();
    SingleRunEntries two;
    two.s = "2";
    two.lambda = "0.4";
    QCOMPARE(form->StringGrid1->RowCount(), 2 + 17);
    QCOMPARE(GridTexts(*form->StringGrid1), TableTexts(HeadlessTable(two, 2)));

    // A run that admits nobody shows its notice and leaves the grid as it was.
    const QStringList before = GridTexts(*form->StringGrid1);
    // With λ = 0.0001 and T = 1, about 0.0001 arrivals are expected, and the seed settles that
    // there are none.
    form->Edit2->setText("0.0001");
    form->Edit6->setText("1");
    UniformSource::Seed(3);
    form->Button1->click();
    QCOMPARE(Notices(*form), QStringList{"notice: 来客数=0です！！パラメータを変えてください。"});
    QCOMPARE(GridTexts(*form->StringGrid1), before);
  }

  void hugeEndTimeKeepsTheProgressBarInRange() {
    auto form = ShownForm();
    // 1e10 is beyond the largest int, 2147483647, so the bar's maximum is held at that limit.
    form->Edit6->setText("1e10");
    // The tiny rate keeps the run short: 1e10 × 1e-10 means about one arrival over the whole time.
    form->Edit2->setText("0.0000000001");
    UniformSource::Seed(4);
    form->Button1->click();
    QCOMPARE(form->ProgressBar1->maximum(), std::numeric_limits<int>::max());
  }
};

QTEST_MAIN(Unit1Test)
#include "unit1_test.moc"
