#pragma once
// The three kinds of series the results page draws: the waiting-line area, the end-time marker
// bars and the per-window Gantt bars. Each is created on a plot, which owns and deletes it.
// A run feeds them once per event, so each keeps only what changes the picture.

#include <qcustomplot.h>

#include <map>
#include <vector>

#include <QColor>
#include <QPointF>

/// Waiting-line length over time: a red area filled from zero up to the line through the
/// points. Points come in order of x, as event times do.
class AreaSeries : public QCPAbstractPlottable {
 public:
  explicit AreaSeries(QCustomPlot* plot);

  /// Adds a point after all others with the same x.
  void AddXY(double x, double y);
  void Clear();
  /// Points kept: those that shape the area.
  int Count() const { return static_cast<int>(points_.size()); }
  const std::vector<QPointF>& Points() const { return points_; }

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

/// Marker bars: one lime bar per x, the tallest added there.
class BarSeries : public QCPBars {
 public:
  explicit BarSeries(QCustomPlot* plot);

  void AddXY(double x, double y);
  void Clear();
  int Count() const;
  /// Bars in order of x, as (x, height).
  std::vector<QPointF> Bars() const;

  /// Only the keys themselves: the chart leaves room for the bar's width on its own.
  QCPRange getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
};

struct GanttBar {
  double start = 0;
  double end = 0;
  double row = 0;
  QColor color;

  bool operator==(const GanttBar&) const = default;
};

/// Horizontal bars from start to end, one row per window; each bar is drawn in its own colour.
class GanttSeries : public QCPAbstractPlottable {
 public:
  explicit GanttSeries(QCustomPlot* plot);

  /// An invalid color means the series' colour (blue). A bar equal to the last one of its row
  /// is the same service fed again and is not kept twice.
  void AddGanttBar(double start, double end, double row, QColor color = QColor());
  void Clear();
  int Count() const;
  /// Bars by row, each row in the order added.
  std::vector<GanttBar> Bars() const;

  double selectTest(const QPointF& pos, bool onlySelectable,
                    QVariant* details = nullptr) const override;
  /// From the earliest start to the latest end.
  QCPRange getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
  /// From the lowest row to the highest: the bars' own height is left out, so that two frame
  /// bars at 0.5 and s + 0.5 give exactly that range.
  QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                         const QCPRange& inKeyRange = QCPRange()) const override;

 protected:
  void draw(QCPPainter* painter) override;
  void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

 private:
  struct Bar {
    double start;
    double end;
    QRgb color;
  };
  struct Row {
    std::vector<Bar> bars;
    // True while starts and ends never decrease, as with one window's services; only then can
    // drawing skip the bars outside the visible range by binary search.
    bool ordered = true;
  };

  void DrawRow(QCPPainter* painter, double rowValue, const Row& row) const;

  std::map<double, Row> rows_;
  int count_ = 0;
  double minStart_ = 0;
  double maxEnd_ = 0;
};
