#pragma once
// What the three series share: their colours and sizes, and fast mapping of keys to pixels.

#include <qcustomplot.h>

#include <QColor>
#include <algorithm>

namespace series_detail {

inline constexpr double kMarkerBarPixels = 4;
// Rows are one unit apart; a bar fills this share of its row so neighbouring rows stay apart.
inline constexpr double kGanttBarHeight = 0.6;

inline const QColor kAreaColor(255, 0, 0);
inline const QColor kMarkerColor(0, 255, 0);
inline const QColor kGanttColor(0, 0, 255);

// The lighter shade in which the waiting line's chart draws what a pixel column held only for
// part of its time: two fifths of the colour on white.
inline QColor rangeColor(const QColor& color) {
  const auto lighten = [](int channel) { return 255 - (255 - channel) * 2 / 5; };
  return QColor(lighten(color.red()), lighten(color.green()), lighten(color.blue()));
}

inline bool inDomain(double value, QCP::SignDomain domain) {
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

inline void widen(QCPRange& range, bool& found, double value) {
  if (!found) {
    range = QCPRange(value, value);
    found = true;
    return;
  }
  range.lower = std::min(range.lower, value);
  range.upper = std::max(range.upper, value);
}

}  // namespace series_detail
