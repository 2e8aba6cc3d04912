// Pictures of the window for a look by eye: each tab at the start-up size, after a seeded run
// (and with a second window size when one is given). Run it under a real X server, as
// scripts/screenshots.sh does, so that the fonts are the ones a user sees.
//
//   taluvo_screenshots OUTDIR [WIDTHxHEIGHT]

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "ui/look.h"
#include "ui/main_window.h"

namespace {

void shoot(MainWindow& window, const QString& folder, const QString& prefix) {
  auto* tabs = window.findChild<QTabWidget*>("PageControl1");
  for (int page = 0; page < tabs->count(); ++page) {
    tabs->setCurrentIndex(page);
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(prefix + "-tab" + QString::number(page + 1) + ".png"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setFont(look::gothic(12, false));
  if (argc < 2) {
    qCritical("usage: taluvo_screenshots OUTDIR [WIDTHxHEIGHT]");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);

  MainWindow window;
  window.messages().recordInsteadOfShowing();
  window.show();
  QApplication::processEvents();
  shoot(window, folder, "start");

  window.randomSource().seed(1);
  window.findChild<QPushButton*>("Button1")->click();
  shoot(window, folder, "run");
  if (argc > 2) {
    const QStringList size = QString::fromLocal8Bit(argv[2]).split('x');
    window.resize(size.value(0).toInt(), size.value(1).toInt());
    QApplication::processEvents();
    shoot(window, folder, "run-" + QString::fromLocal8Bit(argv[2]));
  }
  return 0;
}
