// The settings tab: the notation and density, the checks on leaving a field (by Tab, by mouse,
// not when the focus goes to another window), the switches, and the keyboard order.

#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "support/window_fixture.h"
#include "ui/radio_group.h"

namespace {

// A snapshot of the five labels a density refresh can rewrite, taken before a refresh that is
// expected to stop part-way. The texts are copies, so later label changes do not reach them.
struct Notation {
  QString arrivalWords, arrival, serviceWords, service, rho;
};

// The labels are listed in the member order of Notation, because the braces fill the struct by
// position. All five members are QString, so a swapped pair would still compile.
Notation notationOf(const MainWindow& w) {
  return {labelText(w, "Label25"), labelText(w, "Label3"), labelText(w, "Label5"),
          labelText(w, "Label26"), labelText(w, "Label7")};
}

// QAbstractButton::click() fires the button without moving the keyboard focus, so no field is left
// and no leaving check runs. Tests that need the focus change use QTest::mouseClick instead.
void click(const MainWindow& w, const char* button) {
  control<QAbstractButton>(w, button)->click();
}

// Item 1 reads the entries as mean times and item 0 as rates. Rates are selected at start-up, so
// passing false to a fresh window clicks the item already chosen and changes nothing.
void chooseMeanTimes(const MainWindow& w, bool meanTimes) {
  control<RadioGroup>(w, "RadioGroup2")->item(meanTimes ? 1 : 0)->click();
}

// The panel's colour is the overload signal: look::red() when ρ is above 1 and overload is not
// allowed, look::buttonFace() otherwise.
QColor densityPanelColor(const MainWindow& w) {
  return look::colorOf(control(w, "Panel1"));
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot named with _data supplies the rows for its
// namesake. Every test builds its own window, so none depends on what another typed. Text enters
// in two ways: setText() writes it without leaving the field, while typeInto() followed by
// pressTab() also runs the check made on leaving.
class SettingsPageTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row streams its values in the order of the columns below, with matching types; QFETCH
  // then looks them up by column name. The expected ρ is the mean service time divided by the mean
  // arrival interval and by the number of servers.
  void refreshDensity_data() {
    QTest::addColumn<QString>("serviceButton");
    QTest::addColumn<bool>("meanTimes");
    QTest::addColumn<QString>("lambda");
    QTest::addColumn<bool>("allowOverload");
    QTest::addColumn<QString>("r");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("rho");
    QTest::addColumn<bool>("red");
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<QString>("service");
    const QString erlang = "RadioButton1";
    const QString uniform = "RadioButton2";
    const QString constant = "RadioButton3";
    // With λ 0.80 and μ 0.25 the load is 0.80 / 0.25 = 3.2, which four servers share: 3.2 / 4 =
    // 0.800.
    QTest::newRow("start-up") << erlang << false << "0.80" << false << "1"
                              << "2"
                              << "0.800" << false << "M/"
                              << "E2/s";
    // The same texts read as times give an arrival interval of 0.80 and a service time of 0.25, so
    // ρ is 0.25 / 0.80 / 4 = 0.078.
    QTest::newRow("mean times") << erlang << true << "0.80" << false << "1"
                                << "2"
                                << "0.078" << false << "M/"
                                << "E2/s";
    // Uniform service between the times 1/0.35 and 1/0.15 (mean 4.762), or 0.15 and 0.35.
    QTest::newRow("uniform rates") << uniform << false << "0.80" << false << "1"
                                   << "2"
                                   << "0.952" << false << "M/"
                                   << "GI/s";
    QTest::newRow("uniform times") << uniform << true << "0.80" << false << "1"
                                   << "2"
                                   << "0.078" << false << "M/"
                                   << "GI/s";
    // 1.2 / 0.25 / 4 = 1.200 turns the panel red, yet the refresh raises no notice. The next row
    // has the same ρ with overload allowed and keeps the plain colour.
    QTest::newRow("overloaded") << erlang << false << "1.2" << false << "1"
                                << "2"
                                << "1.200" << true << "M/"
                                << "E2/s";
    QTest::newRow("overload allowed") << erlang << false << "1.2" << true << "1"
                                      << "2"
                                      << "1.200" << false << "M/"
                                      << "E2/s";
    // The boundary case: 1 / 0.25 / 4 is exactly 1, and red needs a ρ above 1.
    QTest::newRow("exactly one") << erlang << false << "1" << false << "1"
                                 << "2"
                                 << "1.000" << false << "M/"
                                 << "E2/s";
    QTest::newRow("erlang arrivals") << erlang << false << "0.80" << false << "3"
                                     << "2"
                                     << "0.800" << false << "E3/"
                                     << "E2/s";
    // An order of 1 is written as M, not E1, for service here and for arrivals in the rows with r
    // = 1.
    QTest::newRow("exponential service") << erlang << false << "0.80" << false << "1"
                                         << "1"
                                         << "0.800" << false << "M/"
                                         << "M/s";
    // Under the constant model the service order still reads 2 but plays no part in the notation,
    // which is D/s.
    QTest::newRow("constant") << constant << false << "0.80" << false << "1"
                              << "2"
                              << "0.800" << false << "M/"
                              << "D/s";
  }

  // The traffic-density button recomputes from the fields as they stand.
  void refreshDensity() {
    QFETCH(QString, serviceButton);
    QFETCH(bool, meanTimes);
    QFETCH(QString, lambda);
    QFETCH(bool, allowOverload);
    QFETCH(QString, r);
    QFETCH(QString, k);
    QFETCH(QString, rho);
    QFETCH(bool, red);
    QFETCH(QString, arrival);
    QFETCH(QString, service);
    auto w = shownWindow();
    // The model and unit are chosen before the fields are filled, so whatever those switches
    // recompute uses the start-up texts. The expected results must come from the Button2 click
    // below.
    click(*w, serviceButton.toLatin1().constData());
    chooseMeanTimes(*w, meanTimes);
    field(*w, "Edit2")->setText(lambda);
    // The box is a toggle that starts unticked, so it is clicked just for the rows that want
    // overload allowed.
    if (allowOverload) {
      click(*w, "CheckBox1");
    }
    field(*w, "Edit9")->setText(r);
    field(*w, "Edit10")->setText(k);
    click(*w, "Button2");
    QCOMPARE(labelText(*w, "Label7"), rho);
    QCOMPARE(densityPanelColor(*w), red ? look::red() : look::buttonFace());
    QCOMPARE(labelText(*w, "Label3"), arrival);
    QCOMPARE(labelText(*w, "Label26"), service);
    QVERIFY(w->messages().recorded().empty());
  }

  // The refresh works through the entries in order and stops at the first bad one. Here r = 2 is
  // accepted and the arrival labels change, then k = 0 is refused, so the service labels and ρ
  // keep their old texts.
  void refreshStopsAtABadOrderAfterUpdatingEarlierLabels() {
    auto w = shownWindow();
    field(*w, "Edit9")->setText("2");
    // The field takes the focus while it still reads 2, and that 2 is the text expected back after
    // the refusal.
    field(*w, "Edit10")->setFocus(Qt::MouseFocusReason);
    field(*w, "Edit10")->setText("0");
    const Notation before = notationOf(*w);
    click(*w, "Button2");
    QCOMPARE(notices(*w), QStringList{"notice: k≧1にしてください"});
    QCOMPARE(field(*w, "Edit10")->text(), QString("2"));
    QCOMPARE(labelText(*w, "Label25"), QString("アーラン到着、"));
    QCOMPARE(labelText(*w, "Label3"), QString("E2/"));
    QCOMPARE(labelText(*w, "Label5"), before.serviceWords);
    QCOMPARE(labelText(*w, "Label26"), before.service);
    QCOMPARE(labelText(*w, "Label7"), before.rho);
  }

  // A refused row expects its label to show the value for the restored text, such as 1 / 0.80 =
  // 1.250 for λ. An accepted row expects the new one, such as 1 / 2 = 0.500.
  void leavingFieldsChecksThem_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("notice");  // empty when accepted
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("labelText");
    QTest::newRow("λ zero") << "Edit2"
                            << "0"
                            << "0<λにしてください！"
                            << "Label10"
                            << "1.250";
    QTest::newRow("λ negative") << "Edit2"
                                << "-1"
                                << "0<λにしてください！"
                                << "Label10"
                                << "1.250";
    QTest::newRow("λ two") << "Edit2"
                           << "2"
                           << ""
                           << "Label10"
                           << "0.500";
    QTest::newRow("μ half") << "Edit3"
                            << "0.5"
                            << ""
                            << "Label11"
                            << "2.000";
    QTest::newRow("μ zero") << "Edit3"
                            << "0"
                            << "0<μにしてください！"
                            << "Label11"
                            << "4.000";
    QTest::newRow("r zero") << "Edit9"
                            << "0"
                            << "r≧1にしてください"
                            << "Label3"
                            << "M/";
    // Leaving the field writes the letter form Er/, whereas a density refresh writes the number,
    // as in E2/.
    QTest::newRow("r two") << "Edit9"
                           << "2"
                           << ""
                           << "Label3"
                           << "Er/";
    QTest::newRow("k zero") << "Edit10"
                            << "0"
                            << "k≧1にしてください"
                            << "Label26"
                            << "Ek/s";
    QTest::newRow("k one") << "Edit10"
                           << "1"
                           << ""
                           << "Label26"
                           << "M/s";
    QTest::newRow("s zero") << "Edit1"
                            << "0"
                            << "1≦sにしてください"
                            << "Label7"
                            << "0.800";
    // With two servers instead of four the load of 3.2 gives 3.2 / 2 = 1.600, so leaving this
    // field also refreshes ρ.
    QTest::newRow("s two") << "Edit1"
                           << "2"
                           << ""
                           << "Label7"
                           << "1.600";
    // Zero is accepted in this field without a notice, and ρ stays as it was.
    QTest::newRow("T zero") << "Edit6"
                            << "0"
                            << ""
                            << "Label7"
                            << "0.800";
  }

  void leavingFieldsChecksThem() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, notice);
    QFETCH(QString, label);
    QFETCH(QString, labelText);
    auto w = shownWindow();
    // The :: is needed because QFETCH declares a local string called field, which hides the
    // fixture's function; the same holds for labelText below.
    EntryEdit* edit = ::field(*w, field.toLatin1().constData());
    const QString before = edit->text();
    typeInto(edit, typed);
    pressTab(edit);
    QCOMPARE(notices(*w), notice.isEmpty() ? QStringList{} : QStringList{"notice: " + notice});
    // A refusal puts back the text the field held before typing; an accepted entry stays exactly
    // as typed, without being reformatted.
    QCOMPARE(edit->text(), notice.isEmpty() ? typed : before);
    QCOMPARE(::labelText(*w, label.toLatin1().constData()), labelText);
  }

  // An accepted rate also refreshes the density, red when ρ > 1.
  void acceptedArrivalRateRefreshesTheDensity() {
    auto w = shownWindow();
    typeInto(field(*w, "Edit2"), "2");
    pressTab(field(*w, "Edit2"));
    QCOMPARE(labelText(*w, "Label7"), QString("2.000"));
    QCOMPARE(densityPanelColor(*w), look::red());
  }

  // Another window taking the focus is no leaving of the field; coming back is no new edit.
  void focusGoingToAnotherWindowRunsNoCheck() {
    auto w = shownWindow();
    EntryEdit* lambda = field(*w, "Edit2");
    // The 0 is invalid on purpose: if a check ran on the window change, it would show as a notice
    // or as a restored text.
    typeInto(lambda, "0");
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // sendEvent() delivers the event to the field directly, so the field keeps the real focus and
    // the Tab further down still leaves it.
    QApplication::sendEvent(lambda, &away);
    QVERIFY(w->messages().recorded().empty());
    QCOMPARE(lambda->text(), QString("0"));
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(lambda, &back);
    pressTab(lambda);
    QCOMPARE(notices(*w), QStringList{"notice: 0<λにしてください！"});
    // The restored text is the 0.80 from before the edit. Had the returning focus counted as a new
    // edit, the text to go back to would have been the 0.
    QCOMPARE(lambda->text(), QString("0.80"));
  }

  // Either bound can be the one that breaks the order, so both are tried. Equal bounds are
  // accepted: a minimum of 0.35 against a maximum of 0.35 passes and shows 1 / 0.35 = 2.857.
  void uniformBoundsOnLeaving_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("labelText");
    QTest::newRow("min above max") << "Edit4"
                                   << "Edit7"
                                   << "0.5" << true << "Label12"
                                   << "6.666";
    QTest::newRow("min equal max") << "Edit4"
                                   << "Edit7"
                                   << "0.35" << false << "Label12"
                                   << "2.857";
    QTest::newRow("max below min") << "Edit7"
                                   << "Edit4"
                                   << "0.1" << true << "Label13"
                                   << "2.857";
    QTest::newRow("max zero") << "Edit7"
                              << "Edit4"
                              << "0" << true << "Label13"
                              << "2.857";
  }

  void uniformBoundsOnLeaving() {
    QFETCH(QString, field);
    QFETCH(QString, other);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QString, label);
    QFETCH(QString, labelText);
    auto w = shownWindow();
    // The two bounds are enabled under the uniform model, so it must be selected before anything
    // is typed into them.
    click(*w, "RadioButton2");
    EntryEdit* edit = ::field(*w, field.toLatin1().constData());
    EntryEdit* otherEdit = ::field(*w, other.toLatin1().constData());
    const QString before = edit->text();
    const QString otherBefore = otherEdit->text();
    typeInto(edit, typed);
    pressTab(edit);
    QCOMPARE(notices(*w),
             refused ? QStringList{"notice: 0<(Min.)<(Max.) にしてください！"} : QStringList{});
    QCOMPARE(edit->text(), refused ? before : typed);
    // Only the field being left may be restored or changed; its partner keeps its text whether the
    // entry is refused or accepted.
    QCOMPARE(otherEdit->text(), otherBefore);
    QCOMPARE(::labelText(*w, label.toLatin1().constData()), labelText);
  }

  // Text that is no integer takes another path than a number out of range: the message starts with
  // "error: " instead of "notice: ", and the typed text stays in the field instead of being put
  // back.
  void unconvertibleTextGoesToTheErrorDisplayAndStays() {
    auto w = shownWindow();
    typeInto(field(*w, "Edit9"), "abc");
    pressTab(field(*w, "Edit9"));
    QCOMPARE(notices(*w), QStringList{"error: 'abc' は整数ではありません."});
    QCOMPARE(field(*w, "Edit9")->text(), QString("abc"));
  }

  void refusalWhileClickingStartCancelsTheStart() {
    auto w = shownWindow();
    typeInto(field(*w, "Edit2"), "0");
    // A real mouse click is needed here. The press moves the focus off the field, so its check
    // runs and refuses the 0 before the button can act.
    QTest::mouseClick(control(*w, "Button1"), Qt::LeftButton);
    QCOMPARE(notices(*w), QStringList{"notice: 0<λにしてください！"});
    QCOMPARE(field(*w, "Edit2")->text(), QString("0.80"));
    QVERIFY(!control(*w, "Chart1")->isEnabled());  // nothing was started
    QCOMPARE(control<QTabWidget>(*w, "PageControl1")->currentWidget(), control(*w, "TabSheet1"));
  }

  // Pressing START with the mouse takes the focus from the field; nothing afterwards may make
  // another field's check run (Label3 keeps the letter form that leaving r wrote).
  void startByMouseRunsNoOtherFieldCheck() {
    auto w = shownWindow();
    typeInto(field(*w, "Edit9"), "2");
    pressTab(field(*w, "Edit9"));
    QCOMPARE(labelText(*w, "Label3"), QString("Er/"));
    QTest::mouseClick(control(*w, "Button1"), Qt::LeftButton);
    // The run has to be over before the page, the label and the messages are read, or a late
    // change could slip past the checks.
    w->waitUntilIdle();
    QCOMPARE(control<QTabWidget>(*w, "PageControl1")->currentWidget(), control(*w, "TabSheet2"));
    QCOMPARE(labelText(*w, "Label3"), QString("Er/"));
    QVERIFY(w->messages().recorded().empty());
  }

  // Clicking into another field takes the focus just as Tab does, so μ = 0.5 is checked and its
  // reciprocal 2.000 appears.
  void leavingByMouseRunsTheCheck() {
    auto w = shownWindow();
    typeInto(field(*w, "Edit3"), "0.5");
    QTest::mouseClick(field(*w, "Edit2"), Qt::LeftButton);
    QCOMPARE(labelText(*w, "Label11"), QString("2.000"));
    QVERIFY(w->messages().recorded().empty());
  }

  void serviceModelSwitches() {
    auto w = shownWindow();
    EntryEdit* mu = field(*w, "Edit3");
    EntryEdit* k = field(*w, "Edit10");
    EntryEdit* min = field(*w, "Edit4");
    EntryEdit* max = field(*w, "Edit7");
    click(*w, "RadioButton2");  // uniform between the times 1/0.35 and 1/0.15: mean 4.762
    // The service field now shows a derived rate, 1 / 4.762 = 0.210, and is disabled along with k
    // because the bounds determine the service.
    QCOMPARE(mu->text(), QString("0.210"));
    QCOMPARE(labelText(*w, "Label11"), QString("4.760"));
    QVERIFY(!mu->isEnabled() && !k->isEnabled());
    QVERIFY(min->isEnabled() && max->isEnabled());
    QCOMPARE(look::colorOf(min), look::windowColor());
    QCOMPARE(look::colorOf(mu), look::buttonFace());
    QCOMPARE(labelText(*w, "Label5"), QString("一様サービス"));
    QCOMPARE(labelText(*w, "Label26"), QString("GI/s"));
    QCOMPARE(labelText(*w, "Label7"), QString("0.952"));  // ρ follows the model at once

    // Leaving the uniform model gives the user's own μ back.
    click(*w, "RadioButton3");
    QVERIFY(mu->isEnabled() && !k->isEnabled() && !min->isEnabled());
    QCOMPARE(mu->text(), QString("0.25"));
    QCOMPARE(labelText(*w, "Label26"), QString("D/s"));
    QCOMPARE(labelText(*w, "Label7"), QString("0.800"));

    // The order is changed while its field is disabled, and it is read when the Erlang model is
    // chosen again: 1 gives the exponential wording and M/s.
    k->setText("1");
    click(*w, "RadioButton1");
    QCOMPARE(labelText(*w, "Label5"), QString("指数サービス"));
    QCOMPARE(labelText(*w, "Label26"), QString("M/s"));
    k->setText("3");
    // Going through another model is necessary, since clicking the model already selected does
    // nothing. A model switch writes the letter form Ek/s, not E3/s.
    click(*w, "RadioButton3");
    click(*w, "RadioButton1");
    QCOMPARE(labelText(*w, "Label26"), QString("Ek/s"));
  }

  // Each half first makes the labels differ from what a reaction would write. Button2 puts E2/s
  // where a model switch would write Ek/s, and λ = 1.2 would turn ρ into 1.200 if the unit click
  // recomputed it.
  void clickingTheSelectedModelOrUnitAgainChangesNothing() {
    auto w = shownWindow();
    click(*w, "Button2");
    QCOMPARE(labelText(*w, "Label26"), QString("E2/s"));
    click(*w, "RadioButton1");
    QCOMPARE(labelText(*w, "Label26"), QString("E2/s"));
    field(*w, "Edit2")->setText("1.2");
    chooseMeanTimes(*w, false);
    QCOMPARE(labelText(*w, "Label7"), QString("0.800"));
  }

  // With times as the unit the bounds are averaged directly, (0.15 + 0.35) / 2 = 0.250, and the
  // label beside the field shows the reciprocal, 4.000.
  void uniformMeanUnderMeanTimes() {
    auto w = shownWindow();
    chooseMeanTimes(*w, true);
    click(*w, "RadioButton2");  // uniform between the times 0.15 and 0.35: mean 0.25
    QCOMPARE(field(*w, "Edit3")->text(), QString("0.250"));
    QCOMPARE(labelText(*w, "Label11"), QString("4.000"));
  }

  // The titles, symbols and ρ follow the unit while the entered text stays 0.80. Switching back
  // must therefore restore ρ to 0.800 exactly, with no converted value left behind.
  void unitSwitchBackAndForth() {
    auto w = shownWindow();
    chooseMeanTimes(*w, true);
    QCOMPARE(control<QGroupBox>(*w, "GroupBox1")->title(), QString("到着時間1/λ"));
    QCOMPARE(control<QGroupBox>(*w, "GroupBox3")->title(), QString("サービス時間1/μ"));
    QCOMPARE(labelText(*w, "Label2"), QString("1/λ"));
    QCOMPARE(labelText(*w, "Label24"), QString("1/μ"));
    QCOMPARE(field(*w, "Edit2")->text(), QString("0.80"));
    QCOMPARE(labelText(*w, "Label7"), QString("0.078"));
    chooseMeanTimes(*w, false);
    QCOMPARE(control<QGroupBox>(*w, "GroupBox1")->title(), QString("到着率λ"));
    QCOMPARE(labelText(*w, "Label24"), QString("μ"));
    QCOMPARE(labelText(*w, "Label7"), QString("0.800"));
  }

  // The two boxes act differently when unticked: the capacity field is disabled again at once, but
  // withdrawing the overload permission leaves the panel's colour until the next refresh.
  void capacityAndPermissionBoxes() {
    auto w = shownWindow();
    EntryEdit* capacity = field(*w, "Edit8");
    click(*w, "CheckBox2");
    QCOMPARE(labelText(*w, "Label16"), QString("有限行列"));
    QCOMPARE(labelText(*w, "Label17"), QString("(N)"));
    QVERIFY(capacity->isEnabled());
    QCOMPARE(look::colorOf(capacity), look::windowColor());
    QCOMPARE(capacity->text(), QString("20"));
    click(*w, "CheckBox2");
    QVERIFY(!capacity->isEnabled());
    QCOMPARE(look::colorOf(capacity), look::buttonFace());
    QCOMPARE(labelText(*w, "Label17"), QString("(∞)"));

    // setText() does not refresh ρ by itself, so Button2 is pressed to make it 1.200 and the panel
    // red.
    field(*w, "Edit2")->setText("1.2");
    click(*w, "Button2");
    QCOMPARE(densityPanelColor(*w), look::red());
    click(*w, "CheckBox1");
    QCOMPARE(densityPanelColor(*w), look::buttonFace());
    click(*w, "CheckBox1");
    QCOMPARE(densityPanelColor(*w), look::buttonFace());  // until the next refresh
    click(*w, "Button2");
    QCOMPARE(densityPanelColor(*w), look::red());
  }

  // A uniform model whose mean rate rounds to 0 shows "0.000" in the service field, and its ρ
  // from the bounds themselves; the next model gets the user's μ back, not that 0.
  void uniformZeroMeanStaysWithTheUniformModel() {
    auto w = shownWindow();
    // Read as rates, both bounds mean a service time of 1 / 0.0001 = 10000, so ρ is 0.80 × 10000 /
    // 4 = 2000. A ρ computed from the displayed 0.000 would divide by zero.
    field(*w, "Edit4")->setText("0.0001");
    field(*w, "Edit7")->setText("0.0001");
    click(*w, "RadioButton2");
    QCOMPARE(field(*w, "Edit3")->text(), QString("0.000"));
    QCOMPARE(labelText(*w, "Label7"), QString("2000.000"));
    QCOMPARE(densityPanelColor(*w), look::red());
    click(*w, "RadioButton3");
    QCOMPARE(field(*w, "Edit3")->text(), QString("0.25"));
    // The refresh reads the service field again. A leftover 0.000 would break the rule 0<μ, so the
    // empty notice list shows that the user's 0.25 is really in use.
    click(*w, "Button2");
    QCOMPARE(notices(*w), QStringList{});
    QCOMPARE(labelText(*w, "Label7"), QString("0.800"));
  }

  // The unit switch keeps the texts and reads them in the new unit, and says so at once.
  void unitSwitchSaysHowTheTextsAreRead() {
    auto w = shownWindow();
    // The note is empty until the unit is first switched. After that, switching back replaces it
    // with the wording for rates instead of clearing it.
    QCOMPARE(labelText(*w, "UnitNote"), QString());
    chooseMeanTimes(*w, true);
    QCOMPARE(labelText(*w, "UnitNote"), QString("λ 0.80・μ 0.25 を平均時間として読みます"));
    chooseMeanTimes(*w, false);
    QCOMPARE(labelText(*w, "UnitNote"), QString("λ 0.80・μ 0.25 を率として読みます"));
  }

  void tabMovesThroughTheFieldsInOrder() {
    auto w = shownWindow();
    field(*w, "Edit2")->setFocus(Qt::TabFocusReason);
    QStringList order;
    // The focused widget is looked up afresh in each round because the Tab before has moved it.
    // The model buttons take a single stop, RadioButton1, before Button2.
    for (int i = 0; i < 5; ++i) {
      pressTab(QApplication::focusWidget());
      order << QApplication::focusWidget()->objectName();
    }
    // The inner parentheses keep the commas of the list from being read as separate arguments of
    // the macro.
    QCOMPARE(order, (QStringList{"Edit3", "Edit9", "Edit10", "RadioButton1", "Button2"}));
    control(*w, "Button1")->setFocus(Qt::TabFocusReason);
    pressTab(control(*w, "Button1"));
    QCOMPARE(QApplication::focusWidget(), control<QTabWidget>(*w, "PageControl1")->tabBar());
    // Passing through fields without editing them must raise no notice, although each one is left
    // on the way.
    QVERIFY(w->messages().recorded().empty());
  }
};

// QTEST_MAIN supplies main() with the application object the widgets need. As the class is
// declared in a .cpp file, moc's output for it is included after the class.
QTEST_MAIN(SettingsPageTest)
#include "settings_page_test.moc"
