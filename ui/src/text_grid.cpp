#include "ui/text_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

// Row 0 holds the captions of the columns. It stays in the model, where the table's texts are
// read back, but is shown by the header, which does not scroll with the other rows.
TextGrid::TextGrid(int columns, int rows, QWidget* parent) : QTableWidget(rows, columns, parent) {
  verticalHeader()->hide();
  QHeaderView* header = horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setSectionsClickable(false);
  header->setHighlightSections(false);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (int column = 0; column < columns; ++column) {
    setHorizontalHeaderItem(column, new QTableWidgetItem());
  }
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // One stop in the keyboard order: Tab leaves the grid, the arrow keys move inside it.
  setTabKeyNavigation(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  setWordWrap(false);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      styleCell(column, row);
    }
  }
  setRowHidden(0, true);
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

void TextGrid::setStale(bool stale) {
  stale_ = stale;
  QPalette colours = palette();
  // Some styles draw disabled text as dark as enabled text: a plain grey reads as old anywhere.
  colours.setColor(QPalette::Text, stale ? QColor(128, 128, 128)
                                         : QApplication::palette(this).color(QPalette::Text));
  setPalette(colours);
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

void TextGrid::resizeColumns(int columns) {
  const int old = columnCount();
  setColumnCount(columns);
  for (int column = old; column < columns; ++column) {
    setHorizontalHeaderItem(column, new QTableWidgetItem());
    for (int row = 0; row < rowCount(); ++row) {
      styleCell(column, row);
    }
  }
  updateGeometry();
}

void TextGrid::setCellToolTip(int column, int row, const QString& text) {
  if (item(row, column) == nullptr) {
    styleCell(column, row);
  }
  item(row, column)->setToolTip(text);
  if (row == 0) {
    horizontalHeaderItem(column)->setToolTip(text);
  }
}

QString TextGrid::cellToolTip(int column, int row) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell != nullptr ? cell->toolTip() : QString();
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
  if (row == 0) {
    horizontalHeaderItem(column)->setText(text);
  }
}

void TextGrid::setLayoutWidths(int gridWidth, std::vector<int> columnWidths) {
  layoutWidth_ = gridWidth;
  minimumColumnWidths_ = std::move(columnWidths);
  fitColumns();
}

void TextGrid::fitColumns() {
  // A cell draws its text between margins of the focus frame's width plus one pixel, left of
  // the grid line that closes its column; the header draws its own margins.
  const int textMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  const int gridLine = showGrid() ? 1 : 0;
  // Glyphs advance by fractions of a pixel; whole pixels rounded down would elide the text.
  const QFontMetricsF metrics(font());
  for (int column = 0; column < columnCount(); ++column) {
    int needed = horizontalHeader()->sectionSizeHint(column);
    if (column < static_cast<int>(minimumColumnWidths_.size())) {
      needed = std::max(needed, minimumColumnWidths_[static_cast<std::size_t>(column)]);
    }
    for (int row = 1; row < rowCount(); ++row) {
      const QString text = cellText(column, row);
      if (!text.isEmpty()) {
        const auto advance = static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
        needed = std::max(needed, advance + 2 * textMargin + gridLine);
      }
    }
    setColumnWidth(column, needed);
  }
  updateGeometry();
}

void TextGrid::showFromTop() {
  clearSelection();
  if (rowCount() > 1 && columnCount() > 1) {
    setCurrentCell(1, 1, QItemSelectionModel::NoUpdate);
  }
  scrollToTop();
  horizontalScrollBar()->setValue(0);
}

int TextGrid::fittedWidth() const {
  int columns = 0;
  for (int column = 0; column < columnCount(); ++column) {
    columns += columnWidth(column);
  }
  const int scrollBar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                            ? 0
                            : verticalScrollBar()->sizeHint().width();
  return std::max(layoutWidth_, columns + 2 * frameWidth() + scrollBar);
}

QSize TextGrid::sizeHint() const {
  return {fittedWidth(), QTableWidget::sizeHint().height()};
}

QSize TextGrid::minimumSizeHint() const {
  return {fittedWidth(), QTableWidget::minimumSizeHint().height()};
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
