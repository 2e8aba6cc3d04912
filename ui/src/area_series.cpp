#include "ui/area_series.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "series_common.h"

using namespace series_detail;

AreaSeries::AreaSeries(QCustomPlot* plot) : QCPAbstractPlottable(plot->xAxis, plot->yAxis) {
  setPen(Qt::NoPen);
  setBrush(kAreaColor);
  setAntialiased(false);
  setSelectable(QCP::stNone);
}

void AreaSeries::addPoint(double x, double y) {
  minValue_ = points_.empty() ? y : std::min(minValue_, y);
  maxValue_ = points_.empty() ? y : std::max(maxValue_, y);
  if (!points_.empty() && x < points_.back().x()) {
    const auto after = std::upper_bound(points_.begin(), points_.end(), x,
                                        [](double key, const QPointF& p) { return key < p.x(); });
    points_.insert(after, QPointF(x, y));
    return;
  }
  if (!points_.empty()) {
    QPointF& last = points_.back();
    if (last.x() == x && last.y() == y) {
      return;
    }
    // A point in line with the two before it only lengthens the last segment: move the last
    // point there instead of keeping one more. Events that leave the line as it was, and
    // several steps the same way at one moment, thus cost no memory.
    if (points_.size() > 1) {
      const QPointF& before = points_[points_.size() - 2];
      const bool level = before.y() == last.y() && last.y() == y;
      const bool onward =
          before.x() == last.x() && last.x() == x && (last.y() - before.y()) * (y - last.y()) >= 0;
      if (level || onward) {
        last = QPointF(x, y);
        return;
      }
    }
  }
  points_.emplace_back(x, y);
}

void AreaSeries::clear() {
  points_.clear();
}

double AreaSeries::selectTest(const QPointF&, bool, QVariant*) const {
  return -1;
}

QCPRange AreaSeries::getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain) const {
  foundRange = false;
  QCPRange range;
  if (inSignDomain == QCP::sdBoth) {
    if (!points_.empty()) {
      range = QCPRange(points_.front().x(), points_.back().x());
      foundRange = true;
    }
    return range;
  }
  for (const QPointF& p : points_) {
    if (inDomain(p.x(), inSignDomain)) {
      widen(range, foundRange, p.x());
    }
  }
  return range;
}

QCPRange AreaSeries::getValueRange(bool& foundRange, QCP::SignDomain inSignDomain,
                                   const QCPRange& inKeyRange) const {
  foundRange = false;
  QCPRange range;
  const bool allKeys = inKeyRange == QCPRange();
  if (inSignDomain == QCP::sdBoth && allKeys) {
    if (!points_.empty()) {
      range = QCPRange(minValue_, maxValue_);
      foundRange = true;
    }
    return range;
  }
  for (const QPointF& p : points_) {
    if ((allKeys || inKeyRange.contains(p.x())) && inDomain(p.y(), inSignDomain)) {
      widen(range, foundRange, p.y());
    }
  }
  return range;
}

void AreaSeries::draw(QCPPainter* painter) {
  if (points_.empty() || !mKeyAxis || !mValueAxis) {
    return;
  }
  const QCPAxis& keys = *mKeyAxis;
  const QCPAxis& values = *mValueAxis;
  const PixelMap keyPixel(keys);
  const QRect clip = clipRect();
  if (clip.width() <= 0) {
    return;
  }
  // A long run has many points per pixel column, more than a polygon fill copes with quickly.
  // The area is drawn column by column instead: solid up to the lowest the line is within the
  // column, and lighter from there up to the highest, so that a column in which the line came
  // and went does not read as one where it stayed.
  const QCPRange visible = keys.range();
  auto first = std::upper_bound(points_.begin(), points_.end(), visible.lower,
                                [](double key, const QPointF& p) { return key < p.x(); });
  if (first != points_.begin()) {
    --first;
  }
  auto last = std::lower_bound(first, points_.end(), visible.upper,
                               [](const QPointF& p, double key) { return p.x() < key; });
  if (last != points_.end()) {
    ++last;
  }

  constexpr double kNone = std::numeric_limits<double>::infinity();
  struct Column {
    double lowest = kNone;
    double highest = -kNone;
  };
  std::vector<Column> columns(static_cast<std::size_t>(clip.width()));
  const double leftmost = clip.left();
  const double rightmost = clip.left() + clip.width() - 1;
  const auto reach = [&](double column, double low, double high) {
    Column& range = columns[static_cast<std::size_t>(column - leftmost)];
    range.lowest = std::min(range.lowest, low);
    range.highest = std::max(range.highest, high);
  };
  // Each segment between neighbouring points widens the columns it crosses to the values it
  // takes within each of them; most segments of a long run lie within one column.
  const auto lastPoint = last - 1;
  const double lastColumn = std::floor(keyPixel(lastPoint->x()));
  if (lastColumn >= leftmost && lastColumn <= rightmost) {
    reach(lastColumn, lastPoint->y(), lastPoint->y());
  }
  double fromPixel = keyPixel(first->x());
  for (auto p = first; p != lastPoint; ++p) {
    const auto next = p + 1;
    const double toPixel = keyPixel(next->x());
    const double fromColumn = std::floor(fromPixel);
    const double toColumn = std::floor(toPixel);
    if (fromColumn == toColumn) {
      if (fromColumn >= leftmost && fromColumn <= rightmost) {
        const auto [low, high] = std::minmax({p->y(), next->y()});
        reach(fromColumn, low, high);
      }
    } else {
      const double slope = (next->y() - p->y()) / (toPixel - fromPixel);
      const auto valueAt = [&](double pixel) { return p->y() + slope * (pixel - fromPixel); };
      const double end = std::min(toColumn, rightmost);
      for (double column = std::max(fromColumn, leftmost); column <= end; ++column) {
        const auto [low, high] = std::minmax(
            {valueAt(std::max(fromPixel, column)), valueAt(std::min(toPixel, column + 1))});
        reach(column, low, high);
      }
    }
    fromPixel = toPixel;
  }

  // Neighbouring columns of one range are painted as one rectangle each for the solid and the
  // lighter part.
  const double base =
      std::clamp(values.coordToPixel(0), double(clip.top()), double(clip.bottom() + 1));
  const auto pixelOf = [&](double value) {
    return std::clamp(values.coordToPixel(value), double(clip.top()), double(clip.bottom() + 1));
  };
  const QBrush fill = brush();
  const QBrush lighter(rangeColor(fill.color()));
  std::size_t column = 0;
  while (column < columns.size()) {
    const Column& range = columns[column];
    std::size_t runEnd = column + 1;
    while (runEnd < columns.size() && columns[runEnd].lowest == range.lowest &&
           columns[runEnd].highest == range.highest) {
      ++runEnd;
    }
    if (range.highest != -kNone) {
      const double left = leftmost + double(column);
      const double right = leftmost + double(runEnd);
      const double low = pixelOf(range.lowest);
      const double high = pixelOf(range.highest);
      painter->fillRect(
          QRectF(QPointF(left, std::min(low, base)), QPointF(right, std::max(low, base))), fill);
      if (high != low) {
        painter->fillRect(
            QRectF(QPointF(left, std::min(high, low)), QPointF(right, std::max(high, low))),
            lighter);
      }
    }
    column = runEnd;
  }
}

void AreaSeries::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
  painter->fillRect(rect, brush());
}
