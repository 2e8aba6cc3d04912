#include "ui/fitting_ticker.h"

#include <QFontMetricsF>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kMostTicks = 5;
// Two labels at least: one alone ("0") says nothing of the scale.
constexpr int kLeastTicks = 2;
// Clear space between two neighbouring labels, so that they read as two numbers.
constexpr double kLabelGapPixels = 10;

// A tick's value in a few characters: 10M, 2.5M, 500k; past the giga, 1e12.
QString compactLabel(double tick, const QLocale& locale) {
  const double size = std::abs(tick);
  static constexpr std::array<std::pair<double, const char*>, 3> kPrefixes = {
      {{1e9, "G"}, {1e6, "M"}, {1e3, "k"}}};
  if (size >= 1e12) {
    return locale.toString(tick, 'g', 3);
  }
  for (const auto& [scale, prefix] : kPrefixes) {
    if (size >= scale) {
      return locale.toString(tick / scale, 'g', 3) + prefix;
    }
  }
  return locale.toString(tick, 'g', 3);
}

// The widest round step that still puts two ticks on the axis: its labels stand farthest apart.
double widestStepWithTwoTicks(const QCPRange& range) {
  const double magnitude = std::pow(10.0, std::floor(std::log10(range.size())));
  for (const double scale : {1.0, 0.1}) {
    for (const double mantissa : {5.0, 2.5, 2.0, 1.0}) {
      const double step = mantissa * magnitude * scale;
      if (std::floor(range.upper / step) - std::ceil(range.lower / step) >= 1) {
        return step;
      }
    }
  }
  return 0;
}

}  // namespace

double FittingTicker::getTickStep(const QCPRange& range) {
  const double pixels = axis_->axisRect() != nullptr ? axis_->axisRect()->width() : 0;
  double step = 0;
  // The full digits where they fit, else the compact form; the fewest ticks that still put two
  // labels on the axis when nothing fits.
  for (const bool compact : {false, true}) {
    compact_ = compact;
    for (int count = kMostTicks; count >= kLeastTicks; --count) {
      setTickCount(count);
      step = QCPAxisTicker::getTickStep(range);
      if (!(step > 0) || pixels <= 0) {
        setTickCount(kMostTicks);
        return step;
      }
      const double spacing = pixels * step / range.size();
      if (spacing >= widestLabel(range, step) + kLabelGapPixels) {
        setTickCount(kMostTicks);
        return step;
      }
    }
  }
  setTickCount(kMostTicks);
  const double widest = widestStepWithTwoTicks(range);
  return widest > 0 ? widest : step;
}

QString FittingTicker::getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                                    int precision) {
  return compact_ ? compactLabel(tick, locale)
                  : QCPAxisTicker::getTickLabel(tick, locale, formatChar, precision);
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
