#include "ui/string_grid.h"

#include <QHeaderView>
#include <QMouseEvent>

StringGrid::StringGrid(int columns, int rows, QWidget* parent)
    : QTableWidget(rows, columns, parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setWordWrap(false);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      StyleCell(column, row);
    }
  }
  // As in any grid, the first cell after the caption row and column is current from the start.
  setCurrentCell(1, 1, QItemSelectionModel::NoUpdate);
}

// The right button opens the context menu; it must not replace the user's selection.
void StringGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    event->accept();
    return;
  }
  QTableWidget::mousePressEvent(event);
}

void StringGrid::StyleCell(int column, int row) {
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

void StringGrid::SetRowCount(int rows) {
  const int old = rowCount();
  setRowCount(rows);
  for (int row = old; row < rows; ++row) {
    setRowHeight(row, 20);
    for (int column = 0; column < columnCount(); ++column) {
      StyleCell(column, row);
    }
  }
}

QString StringGrid::Cell(int column, int row) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell != nullptr ? cell->text() : QString();
}

void StringGrid::SetCell(int column, int row, const QString& text) {
  if (item(row, column) == nullptr) {
    StyleCell(column, row);
  }
  item(row, column)->setText(text);
}

QRect StringGrid::SelectedCells() const {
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
