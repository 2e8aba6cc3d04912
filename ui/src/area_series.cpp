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
  // The area is drawn column by column instead, each filled up to the highest point the line
  // reaches within it: the same picture at the screen's resolution.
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

  constexpr double kNone = -std::numeric_limits<double>::infinity();
  std::vector<double> top(static_cast<std::size_t>(clip.width()), kNone);
  const double leftmost = clip.left();
  const double rightmost = clip.left() + clip.width() - 1;
  const auto raise = [&](double column, double value) {
    double& level = top[static_cast<std::size_t>(column - leftmost)];
    level = std::max(level, value);
  };
  // Each segment between neighbouring points raises the columns it crosses to the highest
  // value it takes within each of them; most segments of a long run lie within one column.
  const auto lastPoint = last - 1;
  const double lastColumn = std::floor(keyPixel(lastPoint->x()));
  if (lastColumn >= leftmost && lastColumn <= rightmost) {
    raise(lastColumn, lastPoint->y());
  }
  double fromPixel = keyPixel(first->x());
  for (auto p = first; p != lastPoint; ++p) {
    const auto next = p + 1;
    const double toPixel = keyPixel(next->x());
    const double fromColumn = std::floor(fromPixel);
    const double toColumn = std::floor(toPixel);
    if (fromColumn == toColumn) {
      if (fromColumn >= leftmost && fromColumn <= rightmost) {
        raise(fromColumn, std::max(p->y(), next->y()));
      }
    } else {
      const double slope = (next->y() - p->y()) / (toPixel - fromPixel);
      const auto valueAt = [&](double pixel) { return p->y() + slope * (pixel - fromPixel); };
      const double end = std::min(toColumn, rightmost);
      for (double column = std::max(fromColumn, leftmost); column <= end; ++column) {
        raise(column, std::max(valueAt(std::max(fromPixel, column)),
                               valueAt(std::min(toPixel, column + 1))));
      }
    }
    fromPixel = toPixel;
  }

  // Neighbouring columns of one height are painted as one rectangle.
  const double base =
      std::clamp(values.coordToPixel(0), double(clip.top()), double(clip.bottom() + 1));
  const QBrush fill = brush();
  std::size_t column = 0;
  while (column < top.size()) {
    std::size_t runEnd = column + 1;
    while (runEnd < top.size() && top[runEnd] == top[column]) {
      ++runEnd;
    }
    if (top[column] != kNone) {
      const double y = std::clamp(values.coordToPixel(top[column]), double(clip.top()),
                                  double(clip.bottom() + 1));
      painter->fillRect(QRectF(QPointF(leftmost + double(column), std::min(y, base)),
                               QPointF(leftmost + double(runEnd), std::max(y, base))),
                        fill);
    }
    column = runEnd;
  }
}

void AreaSeries::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
  painter->fillRect(rect, brush());
}
