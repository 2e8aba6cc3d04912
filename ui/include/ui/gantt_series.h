#pragma once
// Bars on the rows of the windows: their services, or spans of services that meet.

#include <qcustomplot.h>

#include <QColor>
#include <map>
#include <vector>

struct GanttBar {
  double start = 0;
  double end = 0;
  double row = 0;
  QColor color;
  double busyShare = 1;  ///< the share of the bar's time its window was busy

  bool operator==(const GanttBar&) const = default;
};

/// Horizontal bars from start to end, one row per window; each bar is drawn in its own colour.
/// A pixel column that holds services shorter than a pixel, or spans with pauses inside, is
/// drawn as high as the share of its time the window was busy (at least a pixel), so that a
/// long run's overview reads as the busy share in the table does.
class GanttSeries : public QCPAbstractPlottable {
 public:
  explicit GanttSeries(QCustomPlot* plot);

  /// An invalid color means the series' colour (blue). A bar that starts where the last one
  /// of its row starts, in its colour, is that bar fed again: it is kept once, at the longer
  /// of the two ends.
  void addBar(double start, double end, double row, QColor color = QColor());
  /// A span of services that meet within a chart column, busy for `busyTime` of its length, in
  /// the series' colour; fed again from the same start, it replaces itself.
  void addSpan(double start, double end, double busyTime, double row);
  void clear();
  int count() const;
  /// Bars by row, each row in the order added.
  std::vector<GanttBar> bars() const;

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
    float busyShare;  // 1 for a single service
    QRgb color;
  };
  struct Row {
    std::vector<Bar> bars;
    // True while starts and ends never decrease, as with one window's services; only then can
    // drawing skip the bars outside the visible range by binary search.
    bool ordered = true;
  };

  void add(double start, double end, float busyShare, double row, QRgb color);
  void drawRow(QCPPainter* painter, double rowValue, const Row& row) const;

  std::map<double, Row> rows_;
  int count_ = 0;
  double minStart_ = 0;
  double maxEnd_ = 0;
};
