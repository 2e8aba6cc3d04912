#pragma once
// End-time marker bars, fed one bar per event at the same x.

#include <qcustomplot.h>

#include <QPointF>
#include <vector>

/// Marker bars: one lime bar per x, the tallest added there.
class BarSeries : public QCPBars {
 public:
  explicit BarSeries(QCustomPlot* plot);

  void addPoint(double x, double y);
  void clear();
  int count() const;
  /// Bars in order of x, as (x, height).
  std::vector<QPointF> bars() const;

  /// Only the keys themselves: the chart leaves room for the bar's width on its own.
  QCPRange getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
};
