#include "ui/gantt_series.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "series_common.h"

using namespace series_detail;

GanttSeries::GanttSeries(QCustomPlot* plot) : QCPAbstractPlottable(plot->xAxis, plot->yAxis) {
  setPen(Qt::NoPen);
  setBrush(kGanttColor);
  setAntialiased(false);
  setSelectable(QCP::stNone);
}

void GanttSeries::addBar(double start, double end, double row, QColor color) {
  const QRgb rgb = (color.isValid() ? color : brush().color()).rgba();
  Row& target = rows_[row];
  if (!target.bars.empty()) {
    Bar& last = target.bars.back();
    if (last.start == start && last.color == rgb) {
      if (end > last.end) {
        last.end = end;
        maxEnd_ = std::max(maxEnd_, end);
      }
      return;
    }
    target.ordered = target.ordered && start >= last.start && end >= last.end;
  }
  target.bars.push_back({start, end, rgb});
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
      bars.push_back({bar.start, bar.end, value, QColor::fromRgba(bar.color)});
    }
  }
  return bars;
}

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
  const QCPAxis& keys = *mKeyAxis;
  const QCPAxis& values = *mValueAxis;
  const PixelMap keyPixel(keys);
  const QCPRange visible = keys.range();
  const auto [top, bottom] =
      std::minmax({std::round(values.coordToPixel(rowValue + kGanttBarHeight / 2)),
                   std::round(values.coordToPixel(rowValue - kGanttBarHeight / 2))});
  // Far-off ends are pulled to just outside the plot, where the painter's integers cannot
  // overflow when the user zooms deep into a long run.
  const QRect clip = clipRect();
  const double leftmost = clip.left() - 1.0;
  const double rightmost = clip.right() + 2.0;

  auto bar = row.bars.begin();
  if (row.ordered) {
    bar = std::lower_bound(row.bars.begin(), row.bars.end(), visible.lower,
                           [](const Bar& b, double key) { return b.end < key; });
  }
  // A long run puts many services into one pixel column: bars of one colour that meet within a
  // pixel are painted as one rectangle, and every bar is at least a pixel wide so that a short
  // service still shows. Bars are filled without an outline, so services back to back read as
  // one clean bar.
  bool open = false;
  double spanLeft = 0;
  double spanRight = 0;
  QRgb spanColor = 0;
  const auto paintSpan = [&] {
    if (open) {
      painter->fillRect(QRectF(QPointF(spanLeft, top), QPointF(spanRight, bottom)),
                        QColor::fromRgba(spanColor));
    }
  };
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
    const auto [from, to] = std::minmax({keyPixel(bar->start), keyPixel(bar->end)});
    const bool sameColor = open && bar->color == spanColor;
    if (sameColor && from >= spanLeft && to <= spanRight) {
      continue;
    }
    const double left = std::floor(std::clamp(from, leftmost, rightmost));
    const double right = std::max(std::ceil(std::clamp(to, leftmost, rightmost)), left + 1);
    if (sameColor && left <= spanRight) {
      spanRight = std::max(spanRight, right);
      continue;
    }
    paintSpan();
    open = true;
    spanLeft = left;
    spanRight = right;
    spanColor = bar->color;
  }
  paintSpan();
}

void GanttSeries::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
  painter->fillRect(rect, brush());
}
