#pragma once
// A grid of texts with one fixed (caption) row and column, addressed by (column, row).

#include <QTableWidget>

class StringGrid : public QTableWidget {
  Q_OBJECT

 public:
  StringGrid(int columns, int rows, QWidget* parent);

  int RowCount() const { return rowCount(); }
  void SetRowCount(int rows);
  QString Cell(int column, int row) const;
  void SetCell(int column, int row, const QString& text);

  /// The selected range, or the current cell when nothing is selected, without the fixed
  /// row and column: {left, top, right, bottom}, or an empty rectangle.
  QRect SelectedCells() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void StyleCell(int column, int row);
};
