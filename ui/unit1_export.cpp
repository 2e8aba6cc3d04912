// The context menus of the two charts and the results grid: copy to the clipboard, or save a
// chart as a bitmap file.

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <stdexcept>

#include "results/table_copy.h"
#include "ui/chart.h"
#include "ui/unit1.h"

namespace {

void CopyChart(const Chart* chart) {
  QGuiApplication::clipboard()->setImage(chart->Snapshot());
}

// The dialog's name always gets ".bmp"; a cancelled dialog writes nothing.
void SaveChart(const Chart* chart, SaveDialog& dialog) {
  if (!dialog.Execute()) {
    return;
  }
  const QString name = dialog.FileName() + ".bmp";
  if (!chart->Snapshot().save(name, "BMP")) {
    throw std::runtime_error(("ファイル " + name + " を作成できません").toStdString());
  }
}

}  // namespace

void TForm1::N1Click() {
  CopyChart(Chart1);
}
void TForm1::SaveasBitmap1Click() {
  SaveChart(Chart1, *SaveDialog1);
}
void TForm1::N2Click() {
  CopyChart(Chart3);
}
void TForm1::SaveasBitmap2Click() {
  SaveChart(Chart3, *SaveDialog2);
}

void TForm1::CopytoClipboad2Click() {
  const QRect cells = StringGrid1->SelectedCells();
  // The caption row and column are never copied.
  const CellRange range{std::max(cells.left(), 1), std::max(cells.top(), 1), cells.right(),
                        cells.bottom()};
  if (cells.isEmpty()) {
    return;
  }
  const std::string text = TableCopyText(
      range, [this](int column, int row) { return StringGrid1->Cell(column, row).toStdString(); });
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}
