#pragma once
// Ticks of a horizontal axis that never let their labels run into each other: the most ticks
// (up to the usual five) whose widest label still leaves a gap to the next.

#include <qcustomplot.h>

class FittingTicker : public QCPAxisTicker {
 public:
  /// The axis whose length and label font decide how many labels fit; it owns this ticker.
  explicit FittingTicker(const QCPAxis* axis) : axis_(axis) {}

 protected:
  double getTickStep(const QCPRange& range) override;

 private:
  double widestLabel(const QCPRange& range, double step);

  const QCPAxis* axis_;
};
