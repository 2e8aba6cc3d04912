/*
 * Gives a widget a pop-up menu and sends a chart's snapshot to the clipboard or to a BMP file.
 */
#include "ui/chart_export.h"

#include <QClipboard>
#include <QGuiApplication>
#include <stdexcept>

#include "ui/texts.h"

void attachMenu(QWidget* widget, QMenu* menu) {
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
                   [widget, menu](const QPoint& at) { menu->popup(widget->mapToGlobal(at)); });
}

void copyChart(const Chart* chart) {
  QGuiApplication::clipboard()->setImage(chart->snapshot());
}

void saveChart(const Chart* chart, SaveDialog& dialog) {
  if (!dialog.execute()) {
    return;
  }
  const QString name = dialog.fileName() + ".bmp";
  // QImage::save reports failure only through its result, so it is turned into an exception here
  // that names the file.
  if (!chart->snapshot().save(name, "BMP")) {
    throw std::runtime_error(tx("ファイル %1 を作成できません").arg(name).toStdString());
  }
}
