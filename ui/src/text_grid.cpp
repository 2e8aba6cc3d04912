#include "ui/text_grid.h"

#include <QHeaderView>
#include <QMouseEvent>

TextGrid::TextGrid(int columns, int rows, QWidget* parent) : QTableWidget(rows, columns, parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setWordWrap(false);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      styleCell(column, row);
    }
  }
  // As in any grid, the first cell after the caption row and column is current from the start.
  setCurrentCell(1, 1, QItemSelectionModel::NoUpdate);
}

// The right button opens the context menu; it must not replace the user's selection.
void TextGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    event->accept();
    return;
  }
  QTableWidget::mousePressEvent(event);
}

void TextGrid::styleCell(int column, int row) {
  auto* cell = new QTableWidgetItem();
  if (row == 0 || column == 0) {
    // The caption row and column stay out of the selection, drawn like buttons.
    cell->setFlags(Qt::ItemIsEnabled);
    cell->setBackground(palette().button());
  } else {
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  }
  setItem(row, column, cell);
}

void TextGrid::resizeRows(int rows) {
  const int old = rowCount();
  setRowCount(rows);
  for (int row = old; row < rows; ++row) {
    setRowHeight(row, 20);
    for (int column = 0; column < columnCount(); ++column) {
      styleCell(column, row);
    }
  }
}

QString TextGrid::cellText(int column, int row) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell != nullptr ? cell->text() : QString();
}

void TextGrid::setCellText(int column, int row, const QString& text) {
  if (item(row, column) == nullptr) {
    styleCell(column, row);
  }
  item(row, column)->setText(text);
}

QRect TextGrid::selectedCells() const {
  const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
  if (!ranges.isEmpty()) {
    const QTableWidgetSelectionRange& r = ranges.front();
    return QRect(QPoint(r.leftColumn(), r.topRow()), QPoint(r.rightColumn(), r.bottomRow()));
  }
  if (currentRow() >= 1 && currentColumn() >= 1) {
    return QRect(currentColumn(), currentRow(), 1, 1);
  }
  return QRect();
}
