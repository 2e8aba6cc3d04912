#pragma once
// Ticks of a horizontal axis that never let their labels run into each other: the most ticks
// (up to the usual five, at least two) whose widest label still leaves a gap to the next, with
// the full digits where they fit and a compact form (10M, 2.5M, 500k) where they do not.

#include <qcustomplot.h>

class FittingTicker : public QCPAxisTicker {
 public:
  /// The axis whose length and label font decide how many labels fit; it owns this ticker.
  explicit FittingTicker(const QCPAxis* axis) : axis_(axis) {}

 protected:
  double getTickStep(const QCPRange& range) override;
  QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                       int precision) override;

 private:
  double widestLabel(const QCPRange& range, double step);

  const QCPAxis* axis_;
  bool compact_ = false;  ///< the labels of the step chosen last are compact
};
