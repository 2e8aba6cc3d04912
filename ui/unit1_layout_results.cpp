// The results tab: the waiting-line chart, the Gantt chart of the windows, the results grid,
// and their context menus and save dialogs.

#include <QMenu>

#include "ui/chart.h"
#include "ui/chart_series.h"
#include "ui/look.h"
#include "ui/unit1.h"

namespace {

// Builds the results tab: two charts with their series, the grid, the context menus and the save
// dialogs. AttachMenu makes a widget report context menu requests and opens the menu at that
// point, converted to screen coordinates as popup needs. The widgets and menu actions are kept in
// form members, through which the handlers reach them.
void AttachMenu(QWidget* widget, QMenu* menu) {
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
                   [widget, menu](const QPoint& at) { menu->popup(widget->mapToGlobal(at)); });
}

}  // namespace

void TForm1::BuildResultsTab() {
  QWidget* tab = TabSheet2;

  Chart1 = new Chart(tab);
  Chart1->setGeometry(8, 13, 321, 177);
  Chart1->SetAxisTitles("時間（t）", "待ち行列数（人）");
  Chart1->SetFixedMinima(0, 0);
  Series1 = new AreaSeries(Chart1);
  Series2 = new BarSeries(Chart1);
  // Qt delivers no context menu events to a disabled widget, so the menu attached below stays
  // closed until the chart is enabled.
  Chart1->setEnabled(false);

  Chart3 = new Chart(tab);
  Chart3->setGeometry(8, 197, 321, 177);
  Chart3->SetAxisTitles("時間（t）", "窓口No.");
  Chart3->SetFixedMinima(0, 0.5);
  Series102 = new GanttSeries(Chart3);
  Series3 = new BarSeries(Chart3);
  Chart3->setEnabled(false);

  StringGrid1 = new StringGrid(3, 13, tab);
  StringGrid1->setGeometry(336, 12, 257, 361);
  StringGrid1->setFont(look::Gothic(12, true));
  // The widths add up to 234 of the grid's 257 pixels.
  const int widths[] = {122, 59, 53};
  for (int column = 0; column < 3; ++column) {
    StringGrid1->setColumnWidth(column, widths[column]);
  }
  // Only the first five rows have their own height; the row < 5 test keeps the index inside the
  // array, and row 5 onwards gets 20.
  const int heights[] = {20, 20, 21, 20, 19};
  for (int row = 0; row < StringGrid1->RowCount(); ++row) {
    StringGrid1->setRowHeight(row, row < 5 ? heights[row] : 20);
  }

  PopupMenu1 = new QMenu(this);
  N1 = PopupMenu1->addAction("Copy to Clipboard");
  SaveasBitmap1 = PopupMenu1->addAction("Save as Bitmap");
  AttachMenu(Chart1, PopupMenu1);
  PopupMenu2 = new QMenu(this);
  CopytoClipboad1 = PopupMenu2->addAction("Copy to Clipboard");
  SaveasBitmap2 = PopupMenu2->addAction("Save as Bitmap");
  AttachMenu(Chart3, PopupMenu2);
  PopupMenu3 = new QMenu(this);
  CopytoClipboad2 = PopupMenu3->addAction("Copy to Clipboard");
  AttachMenu(StringGrid1, PopupMenu3);

  SaveDialog1 = std::make_unique<SaveDialog>(this, "BMPファイル(*.bmp)|*.bmp", false);
  SaveDialog2 = std::make_unique<SaveDialog>(this, "BMPファイル(*.bmp)|*.bmp", false);
  // Used by Button3Click on the experiment tab, so this function must have run before that button
  // can be used.
  SaveDialog3 = std::make_unique<SaveDialog>(this, "Text File (*.txt)|*.txt", true);
}
