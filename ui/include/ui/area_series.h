#pragma once
// The waiting-line length over time, fed two points per event.

#include <qcustomplot.h>

#include <QPointF>
#include <vector>

/// Waiting-line length over time: a red area filled from zero up to the line through the
/// points. Points come in order of x, as event times do.
class AreaSeries : public QCPAbstractPlottable {
 public:
  explicit AreaSeries(QCustomPlot* plot);

  /// Adds a point after all others with the same x.
  void addPoint(double x, double y);
  void clear();
  /// Points kept: those that shape the area.
  int count() const { return static_cast<int>(points_.size()); }
  const std::vector<QPointF>& points() const { return points_; }

  double selectTest(const QPointF& pos, bool onlySelectable,
                    QVariant* details = nullptr) const override;
  QCPRange getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
  QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                         const QCPRange& inKeyRange = QCPRange()) const override;

 protected:
  void draw(QCPPainter* painter) override;
  void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

 private:
  std::vector<QPointF> points_;
  double minValue_ = 0;
  double maxValue_ = 0;
};
