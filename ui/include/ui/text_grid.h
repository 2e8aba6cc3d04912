#pragma once
// A grid of texts with one fixed (caption) row and column, addressed by (column, row).

#include <QTableWidget>

class TextGrid : public QTableWidget {
  Q_OBJECT

 public:
  TextGrid(int columns, int rows, QWidget* parent);

  /// Sets the number of rows; new rows get the grid's cell style.
  void resizeRows(int rows);
  QString cellText(int column, int row) const;
  void setCellText(int column, int row, const QString& text);

  /// The selected range, or the current cell when nothing is selected, without the fixed
  /// row and column: {left, top, right, bottom}, or an empty rectangle.
  QRect selectedCells() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void styleCell(int column, int row);
};
