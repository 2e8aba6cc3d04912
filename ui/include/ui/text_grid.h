#pragma once
// A grid of texts with one fixed (caption) row and column, addressed by (column, row). The
// caption row stays in view as a header while the other rows scroll, and the columns follow
// their texts.

#include <QTableWidget>
#include <vector>

class TextGrid : public QTableWidget {
  Q_OBJECT

 public:
  TextGrid(int columns, int rows, QWidget* parent);

  /// Sets the number of rows; new rows get the grid's cell style.
  void resizeRows(int rows);
  /// Sets the number of columns; new columns get the grid's cell style and an empty caption.
  void resizeColumns(int columns);
  QString cellText(int column, int row) const;
  void setCellText(int column, int row, const QString& text);
  /// What a cell says when the pointer rests on it; empty for nothing.
  void setCellToolTip(int column, int row, const QString& text);
  QString cellToolTip(int column, int row) const;

  /// The widths of the grid and of its columns in the layout: the least they take.
  void setLayoutWidths(int gridWidth, std::vector<int> columnWidths);
  /// Every column as wide as its longest text needs (never below its minimum), and the grid as
  /// wide as its columns need (never below its width in the layout).
  void fitColumns();
  /// Back to the first rows with nothing selected, as a new table starts.
  void showFromTop();
  /// Greys the texts of every cell but the captions: they belong to an earlier run. Cleared by
  /// setStale(false).
  void setStale(bool stale);
  bool isStale() const { return stale_; }

  /// The selected range, or the current cell when nothing is selected, without the fixed
  /// row and column: {left, top, right, bottom}, or an empty rectangle.
  QRect selectedCells() const;

  /// As wide as the fitted columns; the height is the layout's to give.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void styleCell(int column, int row);
  int fittedWidth() const;

  std::vector<int> minimumColumnWidths_;
  int layoutWidth_ = 0;
  bool stale_ = false;
};
