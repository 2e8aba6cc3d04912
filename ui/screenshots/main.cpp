// Pictures of the window for a look by eye: each tab at the start-up size, after a seeded run,
// with the spread of its waits, after a second run stopped a third of a second in (the first run's
// figures greyed under its caption) and after a small seeded batch with its sweep chart (and with a
// second window size when one is given). Run it under a real X server, as scripts/screenshots.sh
// does, so that the fonts are the ones a user sees.
//
//   taluvo_screenshots OUTDIR [WIDTHxHEIGHT] [--windows S] [--lambda RATE] [--T END_TIME]
//                     [--erlang-batch]
//
// --windows sets the number of windows s of the run (4 by default, as the window starts), --lambda
// its arrival rate (a small one over a long run shows how sparse columns are drawn), --T
// its end time (1000 by default; the start-up model needs about 25000 for the batch-means
// intervals beside the theory). --erlang-batch makes the batch's service Erlang, whose chain
// gives the sweep chart the expected values of runs of each length from empty too.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/radio_group.h"
#include "ui/window_language.h"

namespace {

void shoot(MainWindow& window, const QString& folder, const QString& prefix) {
  auto* tabs = window.findChild<QTabWidget*>("PageControl1");
  for (int page = 0; page < tabs->count(); ++page) {
    tabs->setCurrentIndex(page);
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(prefix + "-tab" + QString::number(page + 1) + ".png"));
  }
}

// The window's runs take this seed, as given on the settings tab.
void useSeed(MainWindow& window, int seed) {
  auto* fromClock = window.findChild<QAbstractButton*>("SeedFromClockCheckBox");
  if (fromClock->isChecked()) {
    fromClock->click();
  }
  window.findChild<QLineEdit*>("SeedEdit")->setText(QString::number(seed));
}

// A batch of the uniform service over λ 0.1 … 0.8, s 1 … 3 and N 10 … 20: exact theory for one
// window, an approximation for more, and N held at one of its values.
void runBatch(MainWindow& window, const QString& folder, bool erlang) {
  const auto click = [&window](const char* name) {
    window.findChild<QAbstractButton*>(name)->click();
  };
  const auto enter = [&window](const char* name, const QString& text) {
    window.findChild<QLineEdit*>(name)->setText(text);
  };
  click("CheckBox3");
  window.findChild<RadioGroup*>("RadioGroup1")->item(erlang ? 0 : 1)->click();
  click("CheckBox5");
  click("CheckBox10");
  enter("Edit18", "3");
  click("CheckBox11");
  enter("Edit21", "20");
  enter("Edit35", "10");
  enter("Edit36", QDir(folder).filePath("batch.txt"));
  useSeed(window, 1);
  click("Button1");
  window.waitUntilIdle();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setFont(look::gothic(12, false));
  QStringList arguments = QApplication::arguments().mid(1);
  const auto takeOption = [&arguments](const QString& name) {
    QString value;
    if (const qsizetype at = arguments.indexOf(name); at >= 0 && at + 1 < arguments.size()) {
      value = arguments[at + 1];
      arguments.remove(at, 2);
    }
    return value;
  };
  const QString windows = takeOption("--windows");
  const QString arrivalRate = takeOption("--lambda");
  const QString endTime = takeOption("--T");
  const bool erlangBatch = arguments.removeAll("--erlang-batch") > 0;
  if (takeOption("--lang") == "en") {
    installWindowLanguage(WindowLanguage::English);
  }
  if (arguments.isEmpty()) {
    qCritical(
        "usage: taluvo_screenshots OUTDIR [WIDTHxHEIGHT] [--windows S] [--lambda RATE] "
        "[--T END_TIME] [--erlang-batch] [--lang en]");
    return 2;
  }
  const QString folder = arguments[0];
  QDir().mkpath(folder);

  MainWindow window;
  window.messages().recordInsteadOfShowing();
  window.show();
  QApplication::processEvents();
  shoot(window, folder, "start");

  if (!windows.isEmpty()) {
    window.findChild<QLineEdit*>("Edit1")->setText(windows);
  }
  if (!arrivalRate.isEmpty()) {
    window.findChild<QLineEdit*>("Edit2")->setText(arrivalRate);
  }
  if (!endTime.isEmpty()) {
    window.findChild<QLineEdit*>("Edit6")->setText(endTime);
  }
  useSeed(window, 1);
  window.findChild<QPushButton*>("Button1")->click();
  window.waitUntilIdle();
  shoot(window, folder, "run");
  // The spread of the waits: both tabs of the results page turned to it.
  const auto showWaits = [&window](int tab) {
    window.findChild<QTabWidget*>("ChartTabs")->setCurrentIndex(tab);
    window.findChild<QTabWidget*>("TheoryTabs")->setCurrentIndex(tab);
  };
  window.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
  showWaits(1);
  QApplication::processEvents();
  window.grab().save(QDir(folder).filePath("run-waits.png"));
  showWaits(0);
  const QSize startSize = window.size();
  const auto resized = [&](const QString& prefix) {
    if (arguments.size() > 1) {
      const QStringList size = arguments[1].split('x');
      window.resize(size.value(0).toInt(), size.value(1).toInt());
      QApplication::processEvents();
      shoot(window, folder, prefix + "-" + arguments[1]);
      window.resize(startSize);
      QApplication::processEvents();
    }
  };
  resized("run");

  auto* endTimeField = window.findChild<QLineEdit*>("Edit6");
  const QString runEndTime = endTimeField->text();
  endTimeField->setText("100000000");
  auto* start = window.findChild<QPushButton*>("Button1");
  QTimer::singleShot(300, &window, [start] { start->click(); });
  start->click();
  window.waitUntilIdle();
  shoot(window, folder, "stopped");
  endTimeField->setText(runEndTime);

  runBatch(window, folder, erlangBatch);
  shoot(window, folder, "batch");
  resized("batch");

  // The staffing dialog's answer for the settings tab's model at its defaults.
  window.findChild<QPushButton*>("StaffingButton")->click();
  auto* staffing = window.findChild<QDialog*>("StaffingDialog");
  staffing->findChild<QPushButton*>("StaffFindButton")->click();
  QApplication::processEvents();
  staffing->grab().save(QDir(folder).filePath("staffing.png"));
  return 0;
}
