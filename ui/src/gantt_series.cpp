/*
 * Collects time bars by row and paints them through an array of pixel columns, so that a long run
 * stays readable. addBar and addSpan both end in add, which merges or appends a bar and keeps the
 * count and the extremes that getKeyRange reads. On draw, drawRow gathers a row's bars into
 * columns and then joins equal columns into rectangles. Rows whose bars came in time order let it
 * skip what lies outside the visible range.
 */
#include "ui/gantt_series.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "series_common.h"

using namespace series_detail;

GanttSeries::GanttSeries(QCustomPlot* plot) : QCPAbstractPlottable(plot->xAxis, plot->yAxis) {
  setPen(Qt::NoPen);
  setBrush(kGanttColor);
  setAntialiased(false);
  setSelectable(QCP::stNone);
}

// An invalid colour falls back to the brush's present colour. It is stored with the bar, so a
// later change of brush leaves the bar as it was.
void GanttSeries::addBar(double start, double end, double row, QColor color) {
  add(start, end, 1.0F, row, (color.isValid() ? color : brush().color()).rgba());
}

void GanttSeries::addSpan(double start, double end, double busyTime, double row) {
  const double length = end - start;
  // A busy time of 3 in a span of 4 gives 0.75. An empty or reversed span counts as fully busy,
  // which also avoids a division by zero.
  const double share = length > 0 ? std::clamp(busyTime / length, 0.0, 1.0) : 1.0;
  add(start, end, static_cast<float>(share), row, brush().color().rgba());
}

void GanttSeries::add(double start, double end, float busyShare, double row, QRgb color) {
  Row& target = rows_[row];
  if (!target.bars.empty()) {
    Bar& last = target.bars.back();
    // A bar with the start and colour of the row's last one is folded into it and can only
    // lengthen it. After 0 to 5, a bar 0 to 8 leaves one bar 0 to 8 and the count unchanged; a bar
    // 0 to 3 is dropped.
    if (last.start == start && last.color == color) {
      if (end > last.end) {
        last.end = end;
        last.busyShare = busyShare;
        maxEnd_ = std::max(maxEnd_, end);
      }
      return;
    }
    // Neither starts nor ends may fall, since drawRow searches by end and stops by start. One bar
    // out of order makes it walk the whole row from then on.
    target.ordered = target.ordered && start >= last.start && end >= last.end;
  }
  target.bars.push_back({start, end, busyShare, color});
  // The first bar sets both extremes afresh, which is why clear() need not reset them.
  minStart_ = count_ == 0 ? start : std::min(minStart_, start);
  maxEnd_ = count_ == 0 ? end : std::max(maxEnd_, end);
  ++count_;
}

void GanttSeries::clear() {
  rows_.clear();
  count_ = 0;
}

int GanttSeries::count() const {
  return count_;
}

std::vector<GanttBar> GanttSeries::bars() const {
  std::vector<GanttBar> bars;
  bars.reserve(static_cast<std::size_t>(count_));
  for (const auto& [value, row] : rows_) {
    for (const Bar& bar : row.bars) {
      bars.push_back({bar.start, bar.end, value, QColor::fromRgba(bar.color), bar.busyShare});
    }
  }
  return bars;
}

// A negative distance tells QCustomPlot that the series was not hit.
double GanttSeries::selectTest(const QPointF&, bool, QVariant*) const {
  return -1;
}

QCPRange GanttSeries::getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain) const {
  foundRange = false;
  QCPRange range;
  if (inSignDomain == QCP::sdBoth) {
    if (count_ > 0) {
      range = QCPRange(minStart_, maxEnd_);
      foundRange = true;
    }
    return range;
  }
  // The stored extremes may have the wrong sign here, so the bar ends are tested one by one.
  for (const auto& [value, row] : rows_) {
    for (const Bar& bar : row.bars) {
      for (const double key : {bar.start, bar.end}) {
        if (inDomain(key, inSignDomain)) {
          widen(range, foundRange, key);
        }
      }
    }
  }
  return range;
}

QCPRange GanttSeries::getValueRange(bool& foundRange, QCP::SignDomain inSignDomain,
                                    const QCPRange&) const {
  foundRange = false;
  QCPRange range;
  for (const auto& [value, row] : rows_) {
    if (inDomain(value, inSignDomain)) {
      widen(range, foundRange, value);
    }
  }
  return range;
}

void GanttSeries::draw(QCPPainter* painter) {
  if (!mKeyAxis || !mValueAxis) {
    return;
  }
  painter->setPen(Qt::NoPen);
  for (const auto& [value, row] : rows_) {
    drawRow(painter, value, row);
  }
}

void GanttSeries::drawRow(QCPPainter* painter, double rowValue, const Row& row) const {
  const QRect clip = clipRect();
  if (clip.width() <= 0) {
    return;
  }
  const QCPAxis& keys = *mKeyAxis;
  const QCPAxis& values = *mValueAxis;
  const PixelMap keyPixel(keys);
  const QCPRange visible = keys.range();
  // Sorting the two edges keeps top above bottom on a reversed axis too.
  const auto [top, bottom] =
      std::minmax({std::round(values.coordToPixel(rowValue + kGanttBarHeight / 2)),
                   std::round(values.coordToPixel(rowValue - kGanttBarHeight / 2))});

  // A long run puts many services into one pixel column. Each column gathers the busy time of
  // the bars over it, in pixels; one that holds only parts of bars longer than a pixel is drawn
  // whole, as those bars are, and one that holds shorter services or spans with pauses is drawn
  // as high as its busy share, at least a pixel, so that a short service still shows.
  struct Column {
    double busy = 0;
    bool used = false;
    bool partial = false;
    QRgb color = 0;
  };
  const int width = clip.width();
  std::vector<Column> columns(static_cast<std::size_t>(width));
  const double leftmost = clip.left();
  const double rightmost = leftmost + width;

  auto bar = row.bars.begin();
  if (row.ordered) {
    // Finds the first bar that ends at or after the visible start; the search needs sorted ends.
    bar = std::lower_bound(row.bars.begin(), row.bars.end(), visible.lower,
                           [](const Bar& b, double key) { return b.end < key; });
  }
  for (; bar != row.bars.end(); ++bar) {
    if (bar->start > visible.upper) {
      if (row.ordered) {
        break;
      }
      continue;
    }
    if (bar->end < visible.lower) {
      continue;
    }
    const auto [fromPixel, toPixel] = std::minmax({keyPixel(bar->start), keyPixel(bar->end)});
    const bool partial = bar->busyShare < 1 || toPixel - fromPixel < 1;
    // Far-off ends are pulled to the plot's edges, where the column index cannot overflow when
    // the user zooms deep into a long run.
    const double from = std::clamp(fromPixel, leftmost, rightmost);
    const double to = std::clamp(toPixel, leftmost, rightmost);
    // A bar that starts at the right edge would otherwise get the index width, one past the last
    // column.
    const int first = std::min(static_cast<int>(from - leftmost), width - 1);
    // The end is exclusive: an offset of 3.0 ends in column 2, one of 3.2 in column 3. The lower
    // bound keeps a bar without length in one column.
    const int last = std::clamp(static_cast<int>(std::ceil(to - leftmost)) - 1, first, width - 1);
    for (int index = first; index <= last; ++index) {
      const double columnLeft = leftmost + index;
      const double inside =
          std::max(0.0, std::min(to, columnLeft + 1) - std::max(from, columnLeft));
      Column& column = columns[static_cast<std::size_t>(index)];
      // Bars that cover 0.2 and 0.3 of a column with full shares add up to 0.5, which heightOf
      // turns into 10 pixels of a row 20 high.
      column.busy += inside * bar->busyShare;
      column.used = true;
      column.partial = column.partial || partial;
      column.color = bar->color;
    }
  }

  // Neighbouring columns of one height and colour are painted as one rectangle, without an
  // outline, so services back to back read as one clean bar.
  const double fullHeight = bottom - top;
  const auto heightOf = [&](const Column& column) {
    if (!column.used) {
      return 0.0;
    }
    if (!column.partial) {
      return fullHeight;
    }
    return std::max(1.0, std::round(std::min(column.busy, 1.0) * fullHeight));
  };
  int index = 0;
  while (index < width) {
    const Column& column = columns[static_cast<std::size_t>(index)];
    const double height = heightOf(column);
    int runEnd = index + 1;
    while (runEnd < width && heightOf(columns[static_cast<std::size_t>(runEnd)]) == height &&
           columns[static_cast<std::size_t>(runEnd)].color == column.color) {
      ++runEnd;
    }
    if (height > 0) {
      painter->fillRect(
          QRectF(QPointF(leftmost + index, bottom - height), QPointF(leftmost + runEnd, bottom)),
          QColor::fromRgba(column.color));
    }
    index = runEnd;
  }
}

void GanttSeries::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
  painter->fillRect(rect, brush());
}
