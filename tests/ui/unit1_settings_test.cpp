// The settings tab: the notation and density, the checks on leaving a field (by Tab and by
// mouse), the switches, and the keyboard order.

#include <QTest>

#include "form_fixture.h"
#include "ui/chart.h"

namespace {

// A snapshot of the five notation labels, used to show which of them a refresh that stops halfway
// has left alone.
struct Labels {
  QString arrivalWords, arrival, serviceWords, service, rho;
};

// The values are matched to the fields of Labels by position, so the order here must follow the
// order of declaration there.
Labels NotationOf(const TForm1& form) {
  return {form.Label25->text(), form.Label3->text(), form.Label5->text(), form.Label26->text(),
          form.Label7->text()};
}

}  // namespace

// Each test works on a window of its own from ShownForm, so fields and labels begin at their
// start-up values: λ 0.80, μ 0.250 and s 4, giving ρ = 0.80 / (0.250 × 4) = 0.800. Notices and
// errors are collected by the form and compared as text, with "notice: " before a refusal and
// "error: " before a failed conversion or calculation.
class Unit1SettingsTest : public QObject {
  Q_OBJECT

 private slots:
  // The setup column is a small language of words that refreshDensity turns into clicks and
  // entries; an empty setup leaves the start-up state. The start-up labels hold the letter form
  // Ek/s, but the refresh writes the order itself, hence E2/s in the first row.
  void refreshDensity_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("rho");
    QTest::addColumn<bool>("red");
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<QString>("service");
    QTest::newRow("start-up") << ""
                              << "0.800" << false << "M/"
                              << "E2/s";
    // The same numbers are now read as mean times, so ρ = 0.250 / (0.80 × 4) = 0.078.
    QTest::newRow("mean times") << "times"
                                << "0.078" << false << "M/"
                                << "E2/s";
    QTest::newRow("uniform rates") << "uniform"
                                   << "0.800" << false << "M/"
                                   << "GI/s";
    // The uniform mean under mean times is 0.210, so ρ = 0.210 / (0.80 × 4) = 0.066.
    QTest::newRow("uniform times") << "uniform times"
                                   << "0.066" << false << "M/"
                                   << "GI/s";
    QTest::newRow("overloaded") << "lambda=1.2"
                                << "1.200" << true << "M/"
                                << "E2/s";
    // The permission box changes the colour but not the value, which still reads 1.200.
    QTest::newRow("overload allowed") << "lambda=1.2 allow"
                                      << "1.200" << false << "M/"
                                      << "E2/s";
    // The panel turns red only above one: λ = 1 gives 1 / (0.250 × 4) = 1.000 and stays grey.
    QTest::newRow("exactly one") << "lambda=1"
                                 << "1.000" << false << "M/"
                                 << "E2/s";
    // The order changes the notation but not the mean arrival rate, so ρ stays at 0.800.
    QTest::newRow("erlang arrivals") << "r=3"
                                     << "0.800" << false << "E3/"
                                     << "E2/s";
    QTest::newRow("exponential service") << "k=1"
                                         << "0.800" << false << "M/"
                                         << "M/s";
    QTest::newRow("constant") << "constant"
                              << "0.800" << false << "M/"
                              << "D/s";
  }

  // The traffic-density button recomputes from the fields as they stand.
  void refreshDensity() {
    QFETCH(QString, setup);
    QFETCH(QString, rho);
    QFETCH(bool, red);
    QFETCH(QString, arrival);
    QFETCH(QString, service);
    auto form = ShownForm();
    // The words are looked for independently, so "uniform times" matches both this test and the
    // one for "times". There the model is chosen before the unit, the reverse of
    // uniformMeanUnderMeanTimes.
    if (setup.contains("uniform")) {
      form->RadioButton2->click();
    }
    if (setup.contains("constant")) {
      form->RadioButton3->click();
    }
    if (setup.contains("times")) {
      form->RadioGroup2->Item(1)->click();
    }
    if (setup.contains("lambda=")) {
      // Takes the text after "lambda=" up to the next space, so "lambda=1.2 allow" gives 1.2.
      form->Edit2->setText(setup.section("lambda=", 1).section(' ', 0, 0));
    }
    if (setup.contains("allow")) {
      form->CheckBox1->click();
    }
    // The orders are matched at the start of the setup, and mid(2) drops the two-character prefix,
    // so "r=3" enters 3.
    if (setup.startsWith("r=")) {
      form->Edit9->setText(setup.mid(2));
    }
    if (setup.startsWith("k=")) {
      form->Edit10->setText(setup.mid(2));
    }
    form->Button2->click();
    QCOMPARE(form->Label7->text(), rho);
    QCOMPARE(look::ColorOf(form->Panel1), red ? look::Red() : look::ButtonFace());
    QCOMPARE(form->Label3->text(), arrival);
    QCOMPARE(form->Label26->text(), service);
    QVERIFY(form->Messages().Recorded().empty());
  }

  // The refresh handles the arrival side first, then the service order, then ρ. A bad k stops it
  // in between: the arrival labels already show r = 2, while the service labels and ρ keep their
  // old texts.
  void refreshStopsAtABadOrderAfterUpdatingEarlierLabels() {
    auto form = ShownForm();
    form->Edit9->setText("2");
    // The focus comes before the new text because the refusal puts back what the field held when
    // editing began, here 2.
    form->Edit10->setFocus(Qt::MouseFocusReason);
    form->Edit10->setText("0");
    const Labels before = NotationOf(*form);
    form->Button2->click();
    QCOMPARE(Notices(*form), QStringList{"notice: k≧1にしてください"});
    QCOMPARE(form->Edit10->text(), QString("2"));
    QCOMPARE(form->Label25->text(), QString("アーラン到着、"));
    QCOMPARE(form->Label3->text(), QString("E2/"));
    QCOMPARE(form->Label5->text(), before.serviceWords);
    QCOMPARE(form->Label26->text(), before.service);
    QCOMPARE(form->Label7->text(), before.rho);
  }

  // A refused entry is put back and its label keeps the value of the old entry. An accepted one
  // updates the label at once. The label column therefore holds the old result for refusals and
  // the new one otherwise.
  void leavingFieldsChecksThem_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("notice");  // empty when accepted
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("labelText");
    // 1.250 is the reciprocal of the restored 0.80; an accepted 2 gives 0.500 instead.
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
    // Leaving the field writes the letter form Er/, whereas a refresh writes the number, E2/.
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
    // Order one is the exponential case, so the label becomes M/s rather than Ek/s.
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
    // Leaving s recomputes the density: 0.80 / (0.250 × 2) = 1.600.
    QTest::newRow("s two") << "Edit1"
                           << "2"
                           << ""
                           << "Label7"
                           << "1.600";
    // Leaving T applies no lower limit, so zero stays without a notice. START is what refuses an
    // end time below one.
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
    auto form = ShownForm();
    // The data names its widgets as strings, so the object names set in the form must equal these
    // names, or the lookup returns null.
    auto* edit = form->findChild<ExitEdit*>(field);
    const QString before = edit->text();
    TypeInto(edit, typed);
    // The check hangs on the field losing the focus, so typing alone would not run it.
    PressTab(edit);
    QCOMPARE(Notices(*form), notice.isEmpty() ? QStringList{} : QStringList{"notice: " + notice});
    QCOMPARE(edit->text(), notice.isEmpty() ? typed : before);
    QCOMPARE(form->findChild<QLabel*>(label)->text(), labelText);
    // This applies to the "λ two" row only: 2 / (0.250 × 4) = 2.000, so leaving λ also refreshes
    // the density and turns the panel red.
    if (typed == "2" && field == "Edit2") {
      QCOMPARE(form->Label7->text(), QString("2.000"));
      QCOMPARE(look::ColorOf(form->Panel1), look::Red());
    }
  }

  // The bounds start with a maximum of 0.35 and a minimum whose reciprocal shows as 6.666. A
  // refused row expects the label of the old bound, an accepted one that of the typed bound.
  void uniformBoundsOnLeaving_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("label");
    QTest::newRow("min above max") << "Edit4"
                                   << "0.5" << true << "6.666";
    // Equal bounds are accepted, and the label then shows 1 / 0.35 = 2.857.
    QTest::newRow("min equal max") << "Edit4"
                                   << "0.35" << false << "2.857";
    QTest::newRow("max below min") << "Edit7"
                                   << "0.1" << true << "2.857";
    QTest::newRow("max zero") << "Edit7"
                              << "0" << true << "2.857";
  }

  void uniformBoundsOnLeaving() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QString, label);
    auto form = ShownForm();
    // Both bounds are disabled until the uniform model is chosen, and a disabled field cannot take
    // the focus that the check depends on.
    form->RadioButton2->click();
    auto* edit = form->findChild<ExitEdit*>(field);
    auto* other = field == "Edit4" ? form->Edit7 : form->Edit4;
    const QString before = edit->text();
    // Kept to show that a refusal puts back only the field being left and does not touch the other
    // bound.
    const QString otherBefore = other->text();
    TypeInto(edit, typed);
    PressTab(edit);
    QCOMPARE(Notices(*form).size(), refused ? 1 : 0);
    if (refused) {
      QCOMPARE(Notices(*form).front(), QString("notice: 0<(Min.)<(Max.) にしてください！"));
    }
    QCOMPARE(edit->text(), refused ? before : typed);
    QCOMPARE(other->text(), otherBefore);
    QCOMPARE((field == "Edit4" ? form->Label12 : form->Label13)->text(), label);
  }

  // Text that is not a number is handled differently from a number out of range: the message is an
  // error instead of a notice, and the bad text stays in the field for the user to correct.
  void unconvertibleTextGoesToTheErrorDisplayAndStays() {
    auto form = ShownForm();
    TypeInto(form->Edit9, "abc");
    PressTab(form->Edit9);
    QCOMPARE(Notices(*form), QStringList{"error: 'abc' は整数ではありません."});
    QCOMPARE(form->Edit9->text(), QString("abc"));
  }

  void refusalWhileClickingStartCancelsTheStart() {
    auto form = ShownForm();
    TypeInto(form->Edit2, "0");
    // A real mouse click is needed here. It takes the focus from λ, so the check runs before the
    // button acts, whereas click() would start the handler without moving the focus.
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(Notices(*form), QStringList{"notice: 0<λにしてください！"});
    QCOMPARE(form->Edit2->text(), QString("0.80"));
    QVERIFY(!form->Chart1->isEnabled());  // nothing was started
    QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet1);
  }

  // Pressing START with the mouse takes the focus from the field; nothing afterwards may make
  // another field's check run (Label3 keeps the letter form that leaving r wrote).
  void startByMouseRunsNoOtherFieldCheck() {
    auto form = ShownForm();
    TypeInto(form->Edit9, "2");
    PressTab(form->Edit9);
    QCOMPARE(form->Label3->text(), QString("Er/"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet2);
    // A refresh would have turned Er/ into E2/, so this also shows that START leaves the notation
    // label as it is.
    QCOMPARE(form->Label3->text(), QString("Er/"));
    QVERIFY(form->Messages().Recorded().empty());
  }

  // Clicking another field must count as leaving just as Tab does: μ = 0.5 gives the reciprocal
  // 2.000 with no key pressed.
  void leavingByMouseRunsTheCheck() {
    auto form = ShownForm();
    TypeInto(form->Edit3, "0.5");
    QTest::mouseClick(form->Edit2, Qt::LeftButton);
    QCOMPARE(form->Label11->text(), QString("2.000"));
    QVERIFY(form->Messages().Recorded().empty());
  }

  // Choosing a model enables its own fields, greys the others and rewrites the service labels, but
  // does not refresh the density. The uniform model also writes the mean of its bounds into the
  // service field, which the constant model then keeps.
  void serviceModelSwitches() {
    auto form = ShownForm();
    form->RadioButton2->click();
    QCOMPARE(form->Edit3->text(), QString("0.250"));
    QCOMPARE(form->Label11->text(), QString("4.000"));
    QVERIFY(!form->Edit3->isEnabled() && !form->Edit10->isEnabled());
    QVERIFY(form->Edit4->isEnabled() && form->Edit7->isEnabled());
    QCOMPARE(look::ColorOf(form->Edit4), look::WindowColor());
    QCOMPARE(look::ColorOf(form->Edit3), look::ButtonFace());
    QCOMPARE(form->Label5->text(), QString("一様サービス"));
    QCOMPARE(form->Label26->text(), QString("GI/s"));
    QCOMPARE(form->Label7->text(), QString("0.800"));  // no refresh

    form->RadioButton3->click();
    QVERIFY(form->Edit3->isEnabled() && !form->Edit10->isEnabled() && !form->Edit4->isEnabled());
    QCOMPARE(form->Edit3->text(), QString("0.250"));
    QCOMPARE(form->Label26->text(), QString("D/s"));

    // The field is disabled under the constant model, but setText still works. The order is read
    // when the first model is chosen again, so 1 gives the exponential wording.
    form->Edit10->setText("1");
    form->RadioButton1->click();
    QCOMPARE(form->Label5->text(), QString("指数サービス"));
    QCOMPARE(form->Label26->text(), QString("M/s"));
    form->Edit10->setText("3");
    // Leaving the model and returning is necessary, since clicking the one already selected does
    // nothing.
    form->RadioButton3->click();
    form->RadioButton1->click();
    QCOMPARE(form->Label26->text(), QString("Ek/s"));
  }

  // The refresh first brings the label to E2/s. Had the repeated click run the model switch, the
  // label would be back to Ek/s, and a repeated unit switch would have shown the new λ as 1.200.
  void clickingTheSelectedModelOrUnitAgainChangesNothing() {
    auto form = ShownForm();
    form->Button2->click();
    QCOMPARE(form->Label26->text(), QString("E2/s"));
    form->RadioButton1->click();
    QCOMPARE(form->Label26->text(), QString("E2/s"));
    form->Edit2->setText("1.2");
    form->RadioGroup2->Item(0)->click();
    QCOMPARE(form->Label7->text(), QString("0.800"));
  }

  // Under mean times the result is not the plain midpoint 0.250. Halfway between the reciprocals
  // 6.666 and 2.857 lies about 4.76, and 1 / 4.76 = 0.210.
  void uniformMeanUnderMeanTimes() {
    auto form = ShownForm();
    form->RadioGroup2->Item(1)->click();
    form->RadioButton2->click();
    QCOMPARE(form->Edit3->text(), QString("0.210"));
    QCOMPARE(form->Label11->text(), QString("4.760"));
  }

  // Switching the unit changes the captions and how the numbers are read, not the numbers
  // themselves. With 0.80 kept in the field, ρ goes from 0.800 to 0.078 and back.
  void unitSwitchBackAndForth() {
    auto form = ShownForm();
    form->RadioGroup2->Item(1)->click();
    QCOMPARE(form->GroupBox1->title(), QString("到着時間1/λ"));
    QCOMPARE(form->GroupBox3->title(), QString("サービス時間1/μ"));
    QCOMPARE(form->Label2->text(), QString("1/λ"));
    QCOMPARE(form->Label24->text(), QString("1/μ"));
    QCOMPARE(form->Edit2->text(), QString("0.80"));
    QCOMPARE(form->Label7->text(), QString("0.078"));
    form->RadioGroup2->Item(0)->click();
    QCOMPARE(form->GroupBox1->title(), QString("到着率λ"));
    QCOMPARE(form->Label24->text(), QString("μ"));
    QCOMPARE(form->Label7->text(), QString("0.800"));
  }

  void capacityAndPermissionBoxes() {
    auto form = ShownForm();
    form->CheckBox2->click();
    QCOMPARE(form->Label16->text(), QString("有限行列"));
    QCOMPARE(form->Label17->text(), QString("(N)"));
    QVERIFY(form->Edit8->isEnabled());
    QCOMPARE(look::ColorOf(form->Edit8), look::WindowColor());
    // The capacity text is there before the box is ticked, and unticking only disables the field
    // and restores the infinite notation.
    QCOMPARE(form->Edit8->text(), QString("20"));
    form->CheckBox2->click();
    QVERIFY(!form->Edit8->isEnabled());
    QCOMPARE(look::ColorOf(form->Edit8), look::ButtonFace());
    QCOMPARE(form->Label17->text(), QString("(∞)"));

    form->Edit2->setText("1.2");
    form->Button2->click();
    QCOMPARE(look::ColorOf(form->Panel1), look::Red());
    // Ticking the permission box clears the red at once, with ρ still at 1.200. Unticking does not
    // bring it back; that takes a refresh.
    form->CheckBox1->click();
    QCOMPARE(look::ColorOf(form->Panel1), look::ButtonFace());
    form->CheckBox1->click();
    QCOMPARE(look::ColorOf(form->Panel1), look::ButtonFace());  // until the next refresh
    form->Button2->click();
    QCOMPARE(look::ColorOf(form->Panel1), look::Red());
  }

  void uniformZeroMeanFaultsOnRefresh() {
    auto form = ShownForm();
    // Both bounds are entered before the model is chosen, because the click is what computes the
    // mean from them.
    form->Edit4->setText("0.0001");
    form->Edit7->setText("0.0001");
    form->RadioButton2->click();  // writes "0.000" into the service field
    // The constant model makes the refresh use the service field itself. There the mean 0.0001 has
    // become 0.000 through its three decimals, so the density divides by zero.
    form->RadioButton3->click();
    QCOMPARE(form->Edit3->text(), QString("0.000"));
    form->Button2->click();
    QCOMPARE(Notices(*form), QStringList{"error: 0 による浮動小数点数除算."});
  }

  // Each press goes to whichever widget has the focus at that moment, so the loop follows the real
  // chain. The disabled fields are passed over, and leaving the fields unchanged raises no notice.
  void tabMovesThroughTheFieldsInOrder() {
    auto form = ShownForm();
    form->Edit2->setFocus(Qt::TabFocusReason);
    QStringList order;
    for (int i = 0; i < 5; ++i) {
      PressTab(QApplication::focusWidget());
      order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, (QStringList{"Edit3", "Edit9", "Edit10", "RadioButton1", "Button2"}));
    // START is the last stop on the page, after which the focus moves to the tab bar.
    form->Button1->setFocus(Qt::TabFocusReason);
    PressTab(form->Button1);
    QCOMPARE(QApplication::focusWidget(), form->PageControl1->tabBar());
    QVERIFY(form->Messages().Recorded().empty());
  }
};

QTEST_MAIN(Unit1SettingsTest)
#include "unit1_settings_test.moc"
