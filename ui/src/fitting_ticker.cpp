#include "ui/fitting_ticker.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>

namespace {

constexpr int kMostTicks = 5;
// Clear space between two neighbouring labels, so that they read as two numbers.
constexpr double kLabelGapPixels = 10;

}  // namespace

double FittingTicker::getTickStep(const QCPRange& range) {
  const double pixels = axis_->axisRect() != nullptr ? axis_->axisRect()->width() : 0;
  double step = 0;
  for (int count = kMostTicks; count >= 1; --count) {
    setTickCount(count);
    step = QCPAxisTicker::getTickStep(range);
    if (!(step > 0) || pixels <= 0) {
      return step;
    }
    const double spacing = pixels * step / range.size();
    if (spacing >= widestLabel(range, step) + kLabelGapPixels) {
      break;
    }
  }
  setTickCount(kMostTicks);
  return step;
}

// The labels that this step puts on the axis, measured the way the axis will write them.
double FittingTicker::widestLabel(const QCPRange& range, double step) {
  const QFontMetricsF metrics(axis_->tickLabelFont());
  const QLocale locale = axis_->parentPlot()->locale();
  const QChar format = axis_->numberFormat().isEmpty() ? QChar('g') : axis_->numberFormat().at(0);
  const double first = std::floor(range.lower / step) * step;
  double widest = 0;
  // A step that no longer moves the first tick (an axis far from zero and narrow) still ends.
  for (int i = 0; i <= 2 * kMostTicks + 2; ++i) {
    const double tick = first + i * step;
    if (tick > range.upper) {
      break;
    }
    const QString label = getTickLabel(tick, locale, format, axis_->numberPrecision());
    widest = std::max(widest, metrics.horizontalAdvance(label));
  }
  return widest;
}
