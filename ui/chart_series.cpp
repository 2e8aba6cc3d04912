#include "ui/chart_series.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kMarkerBarPixels = 4;
// Rows are one unit apart; a bar fills this share of its row so neighbouring rows stay apart.
constexpr double kGanttBarHeight = 0.6;
constexpr double kOutlinedBarPixels = 5;
constexpr int kOutlineDarkness = 250;

const QColor kAreaColor(255, 0, 0);
const QColor kMarkerColor(0, 255, 0);
const QColor kGanttColor(0, 0, 255);

bool InDomain(double value, QCP::SignDomain domain) {
  switch (domain) {
    case QCP::sdNegative:
      return value < 0;
    case QCP::sdPositive:
      return value > 0;
    case QCP::sdBoth:
      break;
  }
  return true;
}

// Pixel positions along a linear axis, computed inline: drawing a long run maps millions of
// keys, too many for a library call each.
class PixelMap {
 public:
  explicit PixelMap(const QCPAxis& axis)
      : origin_(axis.range().lower),
        pixel_(axis.coordToPixel(origin_)),
        scale_((axis.coordToPixel(axis.range().upper) - pixel_) / axis.range().size()) {}

  double operator()(double key) const { return pixel_ + (key - origin_) * scale_; }

 private:
  double origin_;
  double pixel_;
  double scale_;
};

void Widen(QCPRange& range, bool& found, double value) {
  if (!found) {
    range = QCPRange(value, value);
    found = true;
    return;
  }
  range.lower = std::min(range.lower, value);
  range.upper = std::max(range.upper, value);
}

}  // namespace

AreaSeries::AreaSeries(QCustomPlot* plot) : QCPAbstractPlottable(plot->xAxis, plot->yAxis) {
  setPen(Qt::NoPen);
  setBrush(kAreaColor);
  setAntialiased(false);
  setSelectable(QCP::stNone);
}

void AreaSeries::AddXY(double x, double y) {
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

void AreaSeries::Clear() {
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
    if (InDomain(p.x(), inSignDomain)) {
      Widen(range, foundRange, p.x());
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
    if ((allKeys || inKeyRange.contains(p.x())) && InDomain(p.y(), inSignDomain)) {
      Widen(range, foundRange, p.y());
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

BarSeries::BarSeries(QCustomPlot* plot) : QCPBars(plot->xAxis, plot->yAxis) {
  setWidthType(wtAbsolute);
  setWidth(kMarkerBarPixels);
  setPen(Qt::NoPen);
  setBrush(kMarkerColor);
  setSelectable(QCP::stNone);
  removeFromLegend();
}

void BarSeries::AddXY(double x, double y) {
  auto& data = *mDataContainer;
  const auto found = data.findBegin(x, false);
  if (found != data.constEnd() && found->key == x) {
    auto bar = data.begin() + (found - data.constBegin());
    bar->value = std::max(bar->value, y);
    return;
  }
  data.add(QCPBarsData(x, y));
}

void BarSeries::Clear() {
  mDataContainer->clear();
}

int BarSeries::Count() const {
  return mDataContainer->size();
}

std::vector<QPointF> BarSeries::Bars() const {
  std::vector<QPointF> bars;
  for (auto it = mDataContainer->constBegin(); it != mDataContainer->constEnd(); ++it) {
    bars.emplace_back(it->key, it->value);
  }
  return bars;
}

QCPRange BarSeries::getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain) const {
  return mDataContainer->keyRange(foundRange, inSignDomain);
}

GanttSeries::GanttSeries(QCustomPlot* plot) : QCPAbstractPlottable(plot->xAxis, plot->yAxis) {
  setPen(Qt::NoPen);
  setBrush(kGanttColor);
  setAntialiased(false);
  setSelectable(QCP::stNone);
}

void GanttSeries::AddGanttBar(double start, double end, double row, QColor color) {
  const QRgb rgb = (color.isValid() ? color : brush().color()).rgba();
  Row& target = rows_[row];
  if (!target.bars.empty()) {
    const Bar& last = target.bars.back();
    if (last.start == start && last.end == end && last.color == rgb) {
      return;
    }
    target.ordered = target.ordered && start >= last.start && end >= last.end;
  }
  target.bars.push_back({start, end, rgb});
  minStart_ = count_ == 0 ? start : std::min(minStart_, start);
  maxEnd_ = count_ == 0 ? end : std::max(maxEnd_, end);
  ++count_;
}

void GanttSeries::Clear() {
  rows_.clear();
  count_ = 0;
}

int GanttSeries::Count() const {
  return count_;
}

std::vector<GanttBar> GanttSeries::Bars() const {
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
        if (InDomain(key, inSignDomain)) {
          Widen(range, foundRange, key);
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
    if (InDomain(value, inSignDomain)) {
      Widen(range, foundRange, value);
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
    DrawRow(painter, value, row);
  }
}

void GanttSeries::DrawRow(QCPPainter* painter, double rowValue, const Row& row) const {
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
  // service still shows. A bar wide enough to see gets its own outline instead, so that
  // services back to back stay apart.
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
    if (right - left >= kOutlinedBarPixels) {
      paintSpan();
      open = false;
      const QColor color = QColor::fromRgba(bar->color);
      painter->setBrush(color);
      painter->setPen(color.darker(kOutlineDarkness));
      painter->drawRect(QRectF(QPointF(left, top), QPointF(right - 1, bottom - 1)));
      painter->setPen(Qt::NoPen);
      continue;
    }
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
