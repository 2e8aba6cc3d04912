#pragma once
// What every chart's context menu does: copy the chart to the clipboard or save it as a bitmap,
// and the menu popped up where the user asked for it.

#include <QMenu>
#include <QWidget>

#include "ui/chart.h"
#include "ui/save_dialog.h"

/// Pops `menu` up at the pointer when the user asks for the context menu of `widget`.
void attachMenu(QWidget* widget, QMenu* menu);
/// The chart as it is shown, as an image on the clipboard.
void copyChart(const Chart* chart);
/// Asks for a name and saves the chart there as a bitmap; ".bmp" is always added, and a
/// cancelled dialog writes nothing. A file that cannot be written raises its notice.
void saveChart(const Chart* chart, SaveDialog& dialog);
