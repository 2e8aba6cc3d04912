// The experiment tab: the batch switch and sweep boxes, the result-file button, and a batch
// started from the window compared byte for byte with the command-line batch.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sstream>

#include "cli/taluvo_cli.h"
#include "engine/uniform_source.h"
#include "form_fixture.h"

namespace {

// Returns the raw bytes, or an empty array when the file cannot be opened, so a missing file looks
// the same as an empty one to the caller.
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class Unit1ExperimentTest : public QObject {
  Q_OBJECT

 private slots:
  // The batch is switched on, off and on again. Switching it off clears the sweep ticks and greys
  // their boxes, but the typed entries survive, as the 0.70 in Edit15 shows.
  void batchSwitchRestoresTheTabWithEverySweepOff() {
    auto form = ShownForm();
    QVERIFY(!form->CheckBox5->isEnabled());
    form->CheckBox3->click();
    QVERIFY(form->CheckBox5->isEnabled() && form->Edit35->isEnabled());
    QVERIFY(!form->CheckBox8->isEnabled() && !form->CheckBox9->isEnabled());
    form->CheckBox5->click();
    QVERIFY(form->Edit14->isEnabled());
    QCOMPARE(look::ColorOf(form->Edit14), look::WindowColor());
    form->Edit15->setText("0.70");

    form->CheckBox3->click();
    QVERIFY(!form->CheckBox5->isChecked() && !form->Edit14->isEnabled());
    QCOMPARE(look::ColorOf(form->Edit14), look::ButtonFace());
    form->CheckBox3->click();
    QVERIFY(!form->CheckBox5->isChecked() && !form->Edit15->isEnabled());
    QCOMPARE(form->Edit15->text(), QString("0.70"));
  }

  // Changing the model decides which sweep boxes can be used, yet it leaves their ticks alone:
  // CheckBox6 and CheckBox8 both end up disabled and still ticked. This differs from the batch
  // switch, which clears the ticks.
  void serviceModelEnablesItsSweepBoxes() {
    auto form = ShownForm();
    form->CheckBox3->click();
    form->CheckBox6->click();
    form->RadioGroup1->Item(1)->click();
    QVERIFY(!form->CheckBox6->isEnabled() && form->CheckBox6->isChecked());
    QVERIFY(form->Edit23->isEnabled());
    QVERIFY(form->CheckBox8->isEnabled() && !form->CheckBox8->isChecked());
    form->CheckBox8->click();
    form->RadioGroup1->Item(0)->click();
    QVERIFY(!form->CheckBox8->isEnabled() && form->CheckBox8->isChecked());

    // Switching the batch on again applies the row of the selected model.
    form->RadioGroup1->Item(2)->click();
    // The batch is already on here, so the first click turns it off and the second turns it on.
    form->CheckBox3->click();
    form->CheckBox3->click();
    QVERIFY(!form->CheckBox6->isEnabled() && form->CheckBox7->isEnabled());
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
    // The extension test is case-sensitive, so .TXT does not count and data.TXT becomes
    // data.TXT.txt.
    QTest::newRow("upper case") << "data.TXT"
                                << ""
                                << "data.TXT.txt";
    // A .txt anywhere in the name is enough to leave it unchanged, not just one at the end.
    QTest::newRow("inside") << "run.txt.old"
                            << ""
                            << "run.txt.old";
    // Cancelling still completes the text already in the field, so an empty field becomes the bare
    // extension and "mine" becomes "mine.txt".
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
    auto form = ShownForm();
    form->CheckBox3->click();
    form->Edit36->setText(before);
    form->SaveDialog3->AnswerNextWith(answer == "-" ? std::nullopt : std::optional(answer));
    form->Button3->click();
    QCOMPARE(form->Edit36->text(), after);
  }

  // The files can match byte for byte only if both routes run the same settings in the same order
  // from the same random numbers. That is why the seed, T, both sweeps and the trial count are
  // repeated in the arguments, with λ before s.
  void windowBatchWritesTheSameFileAsTheCommandLine() {
    QTemporaryDir dir;
    const QString windowFile = dir.filePath("window.txt");
    const QString cliFile = dir.filePath("cli.txt");

    auto form = ShownForm();
    form->Edit6->setText("50");
    form->CheckBox3->click();
    form->CheckBox5->click();  // λ 0.10 … 0.80 step 0.10
    form->CheckBox10->click();
    form->Edit18->setText("2");  // s 1 … 2
    form->Edit35->setText("3");
    form->Edit36->setText(windowFile);
    // Seeding comes directly before the start, as the counterpart of --seed 77 in the argument
    // list.
    UniformSource::Seed(77);
    form->Button1->click();
    QCOMPARE(Notices(*form), QStringList{});
    QCOMPARE(form->ProgressBar1->value(), 0);
    QVERIFY(form->Button1->isEnabled());
    // The table has 17 rows plus one for each window, and the sweep ends at s = 2.
    QCOMPARE(form->StringGrid1->RowCount(), 2 + 17);  // the last trial's table

    // Named so that the string outlives the call, because argv holds a bare pointer into it.
    const std::string out = cliFile.toStdString();
    const char* argv[] = {"taluvo-cli", "batch",    "--seed",   "77",
                          "--T",        "50",       "--sweep",  "lambda=0.10:0.80:0.10",
                          "--sweep",    "s=1:2:1",  "--trials", "3",
                          "--out",      out.c_str()};
    std::ostringstream sink;
    QCOMPARE(TaluvoCliMain(static_cast<int>(std::size(argv)), argv, sink, sink), 0);

    const QByteArray written = Contents(windowFile);
    // Without this check, two files that could not be read would both come back empty and compare
    // as equal.
    QVERIFY(written.size() > 1000);
    QCOMPARE(written, Contents(cliFile));
  }
};

QTEST_MAIN(Unit1ExperimentTest)
#include "unit1_experiment_test.moc"
