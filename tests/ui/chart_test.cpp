#include <QApplication>
#include <QFontInfo>
#include <QMouseEvent>
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ui/chart.h"
#include "ui/chart_feed.h"
#include "ui/chart_series.h"

namespace {

const QColor kBlue(0, 0, 255);
const QColor kFrameColor(240, 240, 240);

// Series contents as text, so that a failed comparison shows both sides.
QString text(const std::vector<QPointF>& points) {
  QStringList parts;
  for (const QPointF& p : points) {
    parts << QString("(%1, %2)").arg(p.x()).arg(p.y());
  }
  return parts.join(' ');
}

QString text(const QList<QPointF>& points) {
  return text(std::vector(points.begin(), points.end()));
}

QString text(const std::vector<GanttBar>& bars) {
  QStringList parts;
  for (const GanttBar& bar : bars) {
    parts << QString("%1..%2 row %3 %4")
                 .arg(bar.start)
                 .arg(bar.end)
                 .arg(bar.row)
                 .arg(bar.color.name());
  }
  return parts.join(", ");
}

// What the area's outline does at x: the level arriving from the left, the lowest and highest
// point of the vertical drawn at x, and the level leaving to the right.
struct Outline {
  double in, low, high, out;
  bool operator==(const Outline&) const = default;
};

Outline OutlineAt(const std::vector<QPointF>& points, double x) {
  double in = -1;
  Outline outline{};
  bool seen = false;
  for (const QPointF& p : points) {
    if (p.x() < x) {
      in = p.y();
    } else if (p.x() == x) {
      if (!seen) {
        outline = {in, in < 0 ? p.y() : std::min(in, p.y()), std::max(in, p.y()), p.y()};
        seen = true;
      }
      outline.low = std::min(outline.low, p.y());
      outline.high = std::max(outline.high, p.y());
      outline.out = p.y();
    }
  }
  return seen ? outline : Outline{in, in, in, in};
}

// The waiting-line feed of a run: every event adds the old and the new length at its time.
// Lengths and gaps come from a fixed generator: a quarter of the events share the time of the
// event before, and most leave the length as it was.
std::vector<QPointF> QueueFeed(int events) {
  std::vector<QPointF> feed;
  std::uint32_t state = 12345;
  double now = 0;
  int length = 0;
  for (int i = 0; i < events; ++i) {
    state = state * 1103515245u + 12345u;
    const std::uint32_t gap = (state >> 16) % 4;
    const std::uint32_t change = (state >> 24) % 5;
    now += 0.125 * gap;
    const int previous = length;
    if (change == 0) {
      ++length;
    } else if (change == 1 && length > 0) {
      --length;
    }
    feed.emplace_back(now, previous);
    feed.emplace_back(now, length);
  }
  return feed;
}

void sendMouse(Chart& chart, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  QMouseEvent event(type, at, chart.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(&chart, &event);
}

void drag(Chart& chart, QPoint from, QPoint to) {
  sendMouse(chart, QEvent::MouseButtonPress, from, Qt::LeftButton);
  sendMouse(chart, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
  sendMouse(chart, QEvent::MouseMove, to, Qt::LeftButton);
  sendMouse(chart, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

QPoint pixelOf(const Chart& chart, double key, double value) {
  return QPointF(chart.xAxis->coordToPixel(key), chart.yAxis->coordToPixel(value)).toPoint();
}

QColor ColorAt(const QImage& image, QPoint at) {
  return image.pixelColor(at);
}

// Per pixel column of the plot, how many pixels of `color` stand in it from the bottom up to
// the highest (0 where there are none).
// Per column of the plot, the line's lowest and highest as drawn: the heights in pixels of its
// solid part and of the solid and lighter parts together.
struct Reach {
  int lowest = 0;
  int highest = 0;
};
std::vector<Reach> ColumnReaches(const Chart& chart, const QImage& image) {
  const QColor solid(255, 0, 0);
  const QColor lighter(255, 153, 153);
  const QRect plot = chart.axisRect()->rect();
  std::vector<Reach> reaches;
  for (int x = plot.left(); x <= plot.right(); ++x) {
    Reach reach;
    for (int y = plot.bottom(); y >= plot.top(); --y) {
      const QColor color = image.pixelColor(x, y);
      if (color == solid && reach.highest == plot.bottom() - y) {
        reach.lowest = reach.highest = plot.bottom() - y + 1;
      } else if (color == solid || color == lighter) {
        reach.highest = plot.bottom() - y + 1;
      }
    }
    reaches.push_back(reach);
  }
  return reaches;
}

// Per column of the plot, how many pixels of the row at `value` have `color`.
std::vector<int> RowHeights(const Chart& chart, const QImage& image, double value,
                            const QColor& color) {
  const QRect plot = chart.axisRect()->rect();
  const auto [top, bottom] =
      std::minmax({static_cast<int>(chart.yAxis->coordToPixel(value + 0.5)),
                   static_cast<int>(chart.yAxis->coordToPixel(value - 0.5))});
  std::vector<int> heights;
  for (int x = plot.left(); x <= plot.right(); ++x) {
    int height = 0;
    for (int y = top; y <= bottom; ++y) {
      height += image.pixelColor(x, y) == color ? 1 : 0;
    }
    heights.push_back(height);
  }
  return heights;
}

// The lowest and highest of `values` from index - reach to index + reach.
std::pair<int, int> Around(const std::vector<int>& values, std::size_t index, std::size_t reach) {
  const std::size_t from = index >= reach ? index - reach : 0;
  const std::size_t to = std::min(values.size(), index + reach + 1);
  const auto [low, high] = std::minmax_element(values.begin() + from, values.begin() + to);
  return {*low, *high};
}

// A Gantt chart at the size the tests draw at, with the frame bars that give it `windows` rows.
GanttSeries* FramedGantt(Chart& chart, int windows) {
  chart.resize(321, 177);
  chart.setFixedMinima(0, 0.5);
  auto* gantt = new GanttSeries(&chart);
  gantt->addBar(1.0, 1.0000001, 0.5, kFrameColor);
  gantt->addBar(1.0, 1.0000001, windows + 0.5, kFrameColor);
  return gantt;
}

struct Service {
  int window;
  double start, end;
};
std::vector<Service> ServiceFeed(int windows, int perWindow) {
  std::vector<Service> services;
  std::uint32_t state = 777;
  for (int window = 0; window < windows; ++window) {
    double free = 0;
    for (int i = 0; i < perWindow; ++i) {
      state = state * 1103515245u + 12345u;
      const std::uint32_t kind = (state >> 16) % 16;
      const double pause = kind < 8    ? 0
                           : kind < 15 ? 0.1 * ((state >> 20) % 64)
                                       : 100 + 10.0 * ((state >> 20) % 64);
      const double length = 0.05 + 0.1 * ((state >> 8) % 32);
      services.push_back({window, free + pause, free + pause + length});
      free += pause + length;
    }
  }
  std::stable_sort(services.begin(), services.end(),
                   [](const Service& a, const Service& b) { return a.start < b.start; });
  return services;
}

}  // namespace

class ChartTest : public QObject {
  Q_OBJECT

 private slots:
  void areaKeepsPointsThatShapeIt_data();
  void areaKeepsPointsThatShapeIt();
  void areaOutlineSurvivesDropping();
  void barsKeepTallestPerX_data();
  void barsKeepTallestPerX();
  void ganttKeepsEachServiceOnce();
  void ganttFrameBarsSpanTheRows_data();
  void ganttFrameBarsSpanTheRows();
  void ganttDrawsBarsInVisibleRange();
  void ganttBarsAreCleanBlue();
  void sparseColumnsShowHowMuchNotOnlyWhether();
  void zoomIsUndone_data();
  void zoomIsUndone();
  void dragsThatDoNotZoom_data();
  void dragsThatDoNotZoom();
  void snapshotIsTheChartOnWhite();
  void axisTextsUseMincho();
  void timeLabelsNeverRunTogether_data();
  void timeLabelsNeverRunTogether();
  void largeFeedStaysBounded();
  void runFeedDrawsWhatEveryEventWould();
  void runFeedStaysBoundedHoweverLong();
};

void ChartTest::areaKeepsPointsThatShapeIt_data() {
  QTest::addColumn<QList<QPointF>>("feed");
  QTest::addColumn<QList<QPointF>>("kept");

  QTest::newRow("steps up and down keep their order at one time")
      << QList<QPointF>{{0, 0}, {0, 1}, {2, 1}, {2, 3}, {5, 3}, {5, 2}}
      << QList<QPointF>{{0, 0}, {0, 1}, {2, 1}, {2, 3}, {5, 3}, {5, 2}};
  QTest::newRow("events that change nothing lengthen the level")
      << QList<QPointF>{{0, 0}, {0, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {3, 1}, {3, 0}}
      << QList<QPointF>{{0, 0}, {0, 1}, {3, 1}, {3, 0}};
  QTest::newRow("a level to the end reaches the last time")
      << QList<QPointF>{{0, 0}, {0, 2}, {4, 2}, {4, 2}, {9, 2}, {9, 2}}
      << QList<QPointF>{{0, 0}, {0, 2}, {9, 2}};
  QTest::newRow("several steps at one time in one direction make one step")
      << QList<QPointF>{{1, 0}, {1, 1}, {1, 1}, {1, 2}, {1, 2}, {1, 3}}
      << QList<QPointF>{{1, 0}, {1, 3}};
  QTest::newRow("a step that turns back at one time keeps its turn")
      << QList<QPointF>{{1, 3}, {1, 2}, {1, 2}, {1, 4}} << QList<QPointF>{{1, 3}, {1, 2}, {1, 4}};
  QTest::newRow("an empty start") << QList<QPointF>{{0, 0}, {0, 0}, {1, 0}, {1, 0}}
                                  << QList<QPointF>{{0, 0}, {1, 0}};
}

void ChartTest::areaKeepsPointsThatShapeIt() {
  QFETCH(QList<QPointF>, feed);
  QFETCH(QList<QPointF>, kept);
  Chart chart;
  auto* area = new AreaSeries(&chart);
  for (const QPointF& p : feed) {
    area->addPoint(p.x(), p.y());
  }
  QCOMPARE(text(area->points()), text(kept));
  QCOMPARE(area->count(), int(kept.size()));

  area->clear();
  QCOMPARE(area->count(), 0);
}

void ChartTest::areaOutlineSurvivesDropping() {
  const std::vector<QPointF> feed = QueueFeed(3000);
  Chart chart;
  auto* area = new AreaSeries(&chart);
  for (const QPointF& p : feed) {
    area->addPoint(p.x(), p.y());
  }
  const std::vector<QPointF> kept = area->points();
  QVERIFY(kept.size() < feed.size() * 3 / 4);
  QVERIFY(std::is_sorted(kept.begin(), kept.end(),
                         [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); }));
  QCOMPARE(kept.front(), feed.front());
  QCOMPARE(kept.back(), feed.back());
  for (std::size_t i = 0; i < feed.size(); i += 2) {
    const double now = feed[i].x();
    const double between = i + 2 < feed.size() ? (now + feed[i + 2].x()) / 2 : now + 1;
    for (const double x : {now, between}) {
      if (!(OutlineAt(kept, x) == OutlineAt(feed, x))) {
        QFAIL(qPrintable(QString("outline differs at x = %1").arg(x)));
      }
    }
  }
}

void ChartTest::barsKeepTallestPerX_data() {
  QTest::addColumn<QList<QPointF>>("feed");
  QTest::addColumn<QList<QPointF>>("kept");

  QTest::newRow("one end time, growing line")
      << QList<QPointF>{{100, 1}, {100, 1}, {100, 2}, {100, 4}, {100, 3}}
      << QList<QPointF>{{100, 4}};
  QTest::newRow("two positions, fed in turns")
      << QList<QPointF>{{5, 1}, {7, 2}, {5, 4}, {7, 1}} << QList<QPointF>{{5, 4}, {7, 2}};
}

void ChartTest::barsKeepTallestPerX() {
  QFETCH(QList<QPointF>, feed);
  QFETCH(QList<QPointF>, kept);
  Chart chart;
  auto* bars = new BarSeries(&chart);
  for (const QPointF& p : feed) {
    bars->addPoint(p.x(), p.y());
  }
  QCOMPARE(text(bars->bars()), text(kept));
  bars->clear();
  QCOMPARE(bars->count(), 0);
}

void ChartTest::ganttKeepsEachServiceOnce() {
  Chart chart;
  auto* gantt = new GanttSeries(&chart);
  // Events at 0, 1, 2, 3, 4: window 1 serves 0..3 then 3..6, window 2 serves 1..4.
  gantt->addBar(0, 3, 1, kBlue);
  gantt->addBar(0, 3, 1, kBlue);
  gantt->addBar(1, 4, 2, kBlue);
  gantt->addBar(0, 3, 1, kBlue);
  gantt->addBar(1, 4, 2, kBlue);
  gantt->addBar(3, 6, 1, kBlue);
  gantt->addBar(1, 4, 2, kBlue);
  gantt->addBar(3, 6, 1, QColor());

  const std::vector<GanttBar> expected{{0, 3, 1, kBlue}, {3, 6, 1, kBlue}, {1, 4, 2, kBlue}};
  QCOMPARE(text(gantt->bars()), text(expected));
  QCOMPARE(gantt->count(), 3);

  gantt->clear();
  QCOMPARE(gantt->count(), 0);
  QVERIFY(gantt->bars().empty());
}

void ChartTest::ganttFrameBarsSpanTheRows_data() {
  QTest::addColumn<int>("windows");
  QTest::newRow("one window") << 1;
  QTest::newRow("four windows") << 4;
}

void ChartTest::ganttFrameBarsSpanTheRows() {
  QFETCH(int, windows);
  Chart chart;
  chart.setFixedMinima(0, 0.5);
  auto* gantt = new GanttSeries(&chart);
  auto* marker = new BarSeries(&chart);
  gantt->addBar(1.0, 1.0000001, 0.5, kFrameColor);
  gantt->addBar(1.0, 1.0000001, windows + 0.5, kFrameColor);
  gantt->addBar(2, 30, 1, kBlue);
  marker->addPoint(20, windows + 0.5);
  chart.undoZoom();

  QCOMPARE(chart.yAxis->range().lower, 0.5);
  QCOMPARE(chart.yAxis->range().upper, windows + 0.5);
  QCOMPARE(chart.xAxis->range().lower, 0.0);
  QVERIFY(chart.xAxis->range().upper >= 30);
}

void ChartTest::ganttDrawsBarsInVisibleRange() {
  Chart chart;
  GanttSeries* gantt = FramedGantt(chart, 2);
  gantt->addBar(10, 20, 1, kBlue);
  gantt->addBar(30, 40, 1, kBlue);
  gantt->addBar(0, 35, 2, QColor(Qt::magenta));
  chart.undoZoom();

  QImage image = chart.snapshot();
  QCOMPARE(ColorAt(image, pixelOf(chart, 15, 1)), kBlue);
  QCOMPARE(ColorAt(image, pixelOf(chart, 35, 1)), kBlue);
  QCOMPARE(ColorAt(image, pixelOf(chart, 25, 1)), QColor(Qt::white));
  QCOMPARE(ColorAt(image, pixelOf(chart, 25, 1.5)), QColor(Qt::white));
  QCOMPARE(ColorAt(image, pixelOf(chart, 25, 2)), QColor(Qt::magenta));

  // Zoomed inside a bar that began before the visible range, and inside a gap.
  for (const auto& [lower, upper, blue] :
       std::vector<std::tuple<double, double, bool>>{{16, 18, true}, {22, 28, false}}) {
    chart.xAxis->setRange(lower, upper);
    chart.replot();
    image = chart.snapshot();
    const QPoint middle = pixelOf(chart, (lower + upper) / 2, 1);
    QCOMPARE(ColorAt(image, middle) == kBlue, blue);
  }
}

// Services back to back on one window make one blue bar, with no dark outline at its edges or
// between the services.
void ChartTest::ganttBarsAreCleanBlue() {
  Chart chart;
  GanttSeries* gantt = FramedGantt(chart, 1);
  for (const double start : {10.0, 25.0, 32.0}) {
    gantt->addBar(start, start == 10.0 ? 25.0 : start == 25.0 ? 32.0 : 60.0, 1, kBlue);
  }
  chart.undoZoom();

  const QImage image = chart.snapshot();
  const QPoint from = pixelOf(chart, 10, 1.29);
  const QPoint to = pixelOf(chart, 60, 0.71);
  QStringList other;
  for (int x = from.x(); x < to.x(); ++x) {
    for (int y = from.y(); y <= to.y(); ++y) {
      if (ColorAt(image, {x, y}) != kBlue) {
        other << QString("(%1, %2) %3").arg(x).arg(y).arg(ColorAt(image, {x, y}).name());
      }
    }
  }
  QCOMPARE(other.join(' '), QString());
}

// A column of many short services, or of a fed span with pauses, is drawn as high as its busy
// share; a column in which the line came and went shows that range lighter over the solid part
// it never left.
void ChartTest::sparseColumnsShowHowMuchNotOnlyWhether() {
  Chart bars;
  GanttSeries* gantt = FramedGantt(bars, 3);
  for (int i = 0; i < 1000; ++i) {
    gantt->addBar(i, i + 0.004, 1, kBlue);  // busy 0.4 % of the time
  }
  gantt->addBar(0, 1000, 2, kBlue);
  gantt->addSpan(0, 1000, 250, 3);  // busy a quarter of the time
  bars.undoZoom();
  const QImage barImage = bars.snapshot();
  const std::vector<int> whole = RowHeights(bars, barImage, 2, kBlue);
  const int full = whole[whole.size() / 2];
  QVERIFY(full >= 8);
  for (const auto& [row, share] : std::vector<std::pair<int, double>>{{1, 0.004}, {3, 0.25}}) {
    const std::vector<int> heights = RowHeights(bars, barImage, row, kBlue);
    const int expected = std::max(1, static_cast<int>(std::lround(share * full)));
    for (const double key : {100.0, 500.0, 900.0}) {
      const auto x =
          static_cast<std::size_t>(pixelOf(bars, key, row).x() - bars.axisRect()->rect().left());
      QVERIFY2(std::abs(heights[x] - expected) <= 1,
               qPrintable(
                   QString("row %1 at %2: %3 of %4").arg(row).arg(key).arg(heights[x]).arg(full)));
    }
  }

  Chart line;
  line.resize(321, 177);
  auto* area = new AreaSeries(&line);
  area->addPoint(0, 0);
  for (int i = 0; i < 1000; ++i) {  // waiting three for a hundredth of every time unit
    for (const QPointF& p :
         {QPointF(i, 0), QPointF(i, 3), QPointF(i + 0.01, 3), QPointF(i + 0.01, 0)}) {
      area->addPoint(p.x(), p.y());
    }
  }
  for (const QPointF& p : {QPointF(1000, 2), QPointF(1500, 2), QPointF(1500, 0)}) {
    area->addPoint(p.x(), p.y());
  }
  line.refresh();
  const std::vector<Reach> reaches = ColumnReaches(line, line.snapshot());
  const int left = line.axisRect()->rect().left();
  const auto reachAt = [&](double key) {
    return reaches[static_cast<std::size_t>(pixelOf(line, key, 0).x() - left)];
  };
  const auto heightOf = [&](double value) {
    return line.axisRect()->rect().bottom() + 1 - std::lround(line.yAxis->coordToPixel(value));
  };
  QVERIFY(std::abs(reachAt(500).highest - heightOf(3)) <= 1);
  QCOMPARE(reachAt(500).lowest, 0);
  QCOMPARE(reachAt(1250).lowest, reachAt(1250).highest);
  QVERIFY(std::abs(reachAt(1250).highest - heightOf(2)) <= 1);
}

void ChartTest::zoomIsUndone_data() {
  QTest::addColumn<bool>("byDrag");
  QTest::newRow("dragging back to the left") << true;
  QTest::newRow("UndoZoom") << false;
}

void ChartTest::zoomIsUndone() {
  QFETCH(bool, byDrag);
  Chart chart;
  chart.resize(321, 177);
  auto* area = new AreaSeries(&chart);
  auto* marker = new BarSeries(&chart);
  area->addPoint(0, 0);
  area->addPoint(0, 5);
  area->addPoint(100, 5);
  area->addPoint(100, 0);
  marker->addPoint(80, 6);
  chart.refresh();
  const QCPRange fittedKeys = chart.xAxis->range();
  QCOMPARE(fittedKeys.lower, 0.0);
  QVERIFY(fittedKeys.upper >= 100 && fittedKeys.upper < 105);
  QCOMPARE(chart.yAxis->range(), QCPRange(0, 6));

  const QRect plot = chart.axisRect()->rect();
  const QPoint topLeft = plot.topLeft() + QPoint(plot.width() / 4, plot.height() / 4);
  const QPoint bottomRight = plot.center() + QPoint(plot.width() / 8, plot.height() / 4);
  drag(chart, topLeft, bottomRight);
  QVERIFY(chart.isZoomed());
  const QCPRange zoomedKeys = chart.xAxis->range();
  QVERIFY(zoomedKeys.lower > 20 && zoomedKeys.upper < 70);
  QVERIFY(chart.yAxis->range().lower > 0 && chart.yAxis->range().upper < 6);

  // A run adding points while zoomed leaves the zoom alone.
  area->addPoint(150, 0);
  chart.refresh();
  QCOMPARE(chart.xAxis->range(), zoomedKeys);

  if (byDrag) {
    drag(chart, bottomRight, topLeft);
  } else {
    chart.undoZoom();
  }
  QVERIFY(!chart.isZoomed());
  QCOMPARE(chart.xAxis->range().lower, 0.0);
  QVERIFY(chart.xAxis->range().upper >= 150 && chart.xAxis->range().upper < 155);
  QCOMPARE(chart.yAxis->range(), QCPRange(0, 6));
}

void ChartTest::dragsThatDoNotZoom_data() {
  QTest::addColumn<QPoint>("from");
  QTest::addColumn<QPoint>("to");
  QTest::addColumn<bool>("enabled");
  QTest::newRow("click") << QPoint(150, 80) << QPoint(150, 80) << true;
  QTest::newRow("upwards to the right") << QPoint(100, 120) << QPoint(200, 40) << true;
  QTest::newRow("disabled chart") << QPoint(100, 40) << QPoint(200, 120) << false;
}

void ChartTest::dragsThatDoNotZoom() {
  QFETCH(QPoint, from);
  QFETCH(QPoint, to);
  QFETCH(bool, enabled);
  Chart chart;
  chart.resize(321, 177);
  auto* area = new AreaSeries(&chart);
  area->addPoint(0, 3);
  area->addPoint(50, 3);
  chart.refresh();
  const QCPRange keys = chart.xAxis->range();
  chart.setEnabled(enabled);
  drag(chart, from, to);
  QVERIFY(!chart.isZoomed());
  QCOMPARE(chart.xAxis->range(), keys);
}

void ChartTest::snapshotIsTheChartOnWhite() {
  Chart chart;
  chart.resize(321, 177);
  chart.setAxisTitles("時間（t）", "待ち行列数（人）");
  auto* area = new AreaSeries(&chart);
  auto* marker = new BarSeries(&chart);
  const std::vector<QPointF> feed = QueueFeed(200);
  for (const QPointF& p : feed) {
    area->addPoint(p.x(), p.y());
  }
  // Empty from 50 to 60, three waiting from 60 to 80.
  for (const QPointF& p :
       std::vector<QPointF>{{50, feed.back().y()}, {50, 0}, {60, 0}, {60, 3}, {80, 3}, {80, 0}}) {
    area->addPoint(p.x(), p.y());
  }
  marker->addPoint(70, 4);
  chart.refresh();

  QImage image = chart.snapshot();
  QCOMPARE(image.size(), chart.size());
  const QColor white(Qt::white);
  const QColor red(255, 0, 0);
  QCOMPARE(ColorAt(image, {0, 0}), white);
  QCOMPARE(ColorAt(image, {image.width() - 1, image.height() - 1}), white);
  QCOMPARE(ColorAt(image, pixelOf(chart, 55, 0.5)), white);
  QCOMPARE(ColorAt(image, pixelOf(chart, 65, 1.5)), red);
  QCOMPARE(ColorAt(image, pixelOf(chart, 65, 3.5)), white);
  QCOMPARE(ColorAt(image, pixelOf(chart, 70, 3.5)), QColor(0, 255, 0));

  // Zoomed inside the level that began left of the visible range.
  chart.xAxis->setRange(64, 66);
  chart.replot();
  image = chart.snapshot();
  QCOMPARE(ColorAt(image, pixelOf(chart, 65, 1.5)), red);
}

void ChartTest::axisTextsUseMincho() {
  Chart chart;
  const QString family = QFontInfo(chart.xAxis->tickLabelFont()).family();
  QVERIFY2(family.contains("Mincho", Qt::CaseInsensitive) || family.contains("明朝"),
           qPrintable(family));
  QVERIFY(chart.yAxis->labelFont().bold());
  QCOMPARE(chart.yAxis->tickLabelFont().pixelSize(), 12);
}

void ChartTest::timeLabelsNeverRunTogether_data() {
  QTest::addColumn<int>("drawnAt");
  QTest::addColumn<int>("width");
  QTest::addColumn<double>("endTime");
  QTest::addColumn<int>("leastLabels");
  QTest::addColumn<double>("largestValue");
  // The narrow chart beside a grid with its interval column, after a long run.
  QTest::newRow("narrow, long run") << 190 << 190 << 40000.0 << 2 << 1.0;
  QTest::newRow("narrow, huge run") << 150 << 150 << 123456789.0 << 2 << 1.0;
  QTest::newRow("narrow, T = 10⁷") << 180 << 180 << 10000000.0 << 2 << 1.0;
  QTest::newRow("very narrow, T = 10⁷") << 120 << 120 << 10000000.0 << 2 << 1.0;
  QTest::newRow("start size, short run") << 296 << 296 << 1.0 << 5 << 1.0;
  QTest::newRow("start size, long run") << 296 << 296 << 40000.0 << 3 << 1.0;
  QTest::newRow("wide, long run") << 900 << 900 << 1000000.0 << 5 << 1.0;
  // The window resized after the run: the labels follow the new width without a new run.
  QTest::newRow("made narrow") << 900 << 190 << 40000.0 << 2 << 1.0;
  QTest::newRow("made wide") << 190 << 600 << 40000.0 << 5 << 1.0;
  // Value labels that grow wider (a line of millions) take room from the time axis.
  QTest::newRow("value labels widen") << 150 << 150 << 40000.0 << 2 << 123456789.0;
}

void ChartTest::timeLabelsNeverRunTogether() {
  QFETCH(int, drawnAt);
  QFETCH(int, width);
  QFETCH(double, endTime);
  QFETCH(int, leastLabels);
  QFETCH(double, largestValue);
  Chart chart;
  chart.resize(drawnAt, 177);
  chart.show();
  auto* area = new AreaSeries(&chart);
  area->addPoint(0, 1);
  area->addPoint(endTime, 1);
  chart.refresh();
  QApplication::processEvents();
  chart.resize(width, 177);
  QApplication::processEvents();
  if (largestValue > 1) {
    area->addPoint(endTime, largestValue);
    chart.refresh();
  }

  const QVector<double> ticks = chart.xAxis->tickVector();
  const QVector<QString> labels = chart.xAxis->tickVectorLabels();
  const QFontMetricsF metrics(chart.xAxis->tickLabelFont());
  // Labels that merely do not overlap still read as one number ("10000200030000").
  constexpr double kLeastGap = 4;
  int shown = 0;
  double previousRight = -1e9;
  for (int i = 0; i < ticks.size(); ++i) {
    if (!chart.xAxis->range().contains(ticks[i])) {
      continue;
    }
    ++shown;
    const double centre = chart.xAxis->coordToPixel(ticks[i]);
    const double half = metrics.horizontalAdvance(labels[i]) / 2;
    QVERIFY2(centre - half >= previousRight + kLeastGap,
             qPrintable(QStringList(labels.begin(), labels.end()).join(' ')));
    previousRight = centre + half;
  }
  QVERIFY2(shown >= leastLabels, qPrintable(QString::number(shown)));
}

void ChartTest::largeFeedStaysBounded() {
  Chart chart;
  chart.resize(321, 177);
  auto* area = new AreaSeries(&chart);
  // 500,000 events, each adding two points; the line changes at every hundredth.
  constexpr int kEvents = 500'000;
  int length = 0;
  for (int i = 0; i < kEvents; ++i) {
    const int previous = length;
    if (i % 100 == 0) {
      length = length == 0 ? 1 : 0;
    }
    area->addPoint(i * 2.0, previous);
    area->addPoint(i * 2.0, length);
  }
  QVERIFY(area->count() <= 2 * (kEvents / 100) + 2);
  QCOMPARE(area->points().back(), QPointF((kEvents - 1) * 2.0, length));

  Chart ganttChart;
  ganttChart.resize(321, 177);
  auto* gantt = new GanttSeries(&ganttChart);
  // 50,000 events over four windows; each service lasts ten events and is fed at each of them.
  constexpr int kRows = 4;
  constexpr int kGanttEvents = 50'000;
  for (int event = 0; event < kGanttEvents; ++event) {
    for (int row = 1; row <= kRows; ++row) {
      const double start = (event / 10) * 10.0;
      gantt->addBar(start, start + 9.5, row, kBlue);
    }
  }
  QCOMPARE(gantt->count(), kRows * kGanttEvents / 10);

  chart.refresh();
  ganttChart.refresh();
  QVERIFY(!chart.snapshot().isNull());
  QVERIFY(!ganttChart.snapshot().isNull());
}

// Fed through the run's columns, the charts show at their resolution what every event would
// show: no peak of the line and no service is lost, and nothing shows more than a pixel away
// from where the events put it.
void ChartTest::runFeedDrawsWhatEveryEventWould() {
  const std::vector<QPointF> line = QueueFeed(200'000);
  const std::vector<Service> services = ServiceFeed(3, 1'200);
  const double end = std::max(line.back().x(), services.back().start);

  // The line and the bars each on a chart of their own, as every event draws them and as the
  // run's feed does.
  Chart lineChart;
  Chart fedLineChart;
  Chart barChart;
  Chart fedBarChart;
  for (Chart* chart : {&lineChart, &fedLineChart, &barChart, &fedBarChart}) {
    chart->resize(321, 177);
  }
  auto* exactArea = new AreaSeries(&lineChart);
  for (const QPointF& p : line) {
    exactArea->addPoint(p.x(), p.y());
  }
  exactArea->addPoint(end, line.back().y());  // the line goes on to the clock
  auto* exactBars = new GanttSeries(&barChart);
  for (const Service& service : services) {
    exactBars->addBar(service.start, service.end, service.window + 1);
  }
  auto* fedArea = new AreaSeries(&fedLineChart);
  auto* fedBars = new GanttSeries(&fedBarChart);
  for (GanttSeries* bars : {exactBars, fedBars}) {
    bars->addBar(1.0, 1.0000001, 0.5, kFrameColor);
    bars->addBar(1.0, 1.0000001, 3.5, kFrameColor);
  }
  ChartFeed feed = ChartFeed::wholeRun(3, end);
  std::size_t next = 0;
  for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
    for (; next < services.size() && services[next].start <= line[i].x(); ++next) {
      feed.serviceStarted(services[next].window, services[next].start, services[next].end);
    }
    if (line[i + 1].y() != line[i].y()) {
      feed.queueLengthChanged(line[i].x(), static_cast<int>(line[i + 1].y()));
    }
  }
  for (; next < services.size(); ++next) {
    feed.serviceStarted(services[next].window, services[next].start, services[next].end);
  }
  feed.flush(end);
  drawChartBatch(feed.takeBatch(), fedArea, fedBars);
  for (Chart* chart : {&lineChart, &fedLineChart, &barChart, &fedBarChart}) {
    chart->refresh();
  }
  QCOMPARE(fedLineChart.xAxis->range(), lineChart.xAxis->range());
  QCOMPARE(fedLineChart.yAxis->range(), lineChart.yAxis->range());
  QCOMPARE(fedBarChart.xAxis->range(), barChart.xAxis->range());
  QVERIFY(fedArea->count() < exactArea->count() / 2);
  QVERIFY(fedBars->count() < exactBars->count() / 2);

  // The line: the fed drawing reaches at least as low and as high in every column as the
  // events do, and no further than they do beside it.
  const std::vector<Reach> reaches = ColumnReaches(lineChart, lineChart.snapshot());
  const std::vector<Reach> fedReaches = ColumnReaches(fedLineChart, fedLineChart.snapshot());
  std::vector<int> lowest;
  std::vector<int> highest;
  for (const Reach& reach : reaches) {
    lowest.push_back(reach.lowest);
    highest.push_back(reach.highest);
  }
  QStringList wrong;
  for (std::size_t x = 0; x < reaches.size(); ++x) {
    const Reach& fed = fedReaches[x];
    if (fed.lowest > reaches[x].lowest || fed.lowest < Around(lowest, x, 1).first ||
        fed.highest < reaches[x].highest || fed.highest > Around(highest, x, 1).second) {
      wrong << QString("line at %1: %2…%3 for %4…%5")
                   .arg(x)
                   .arg(fed.lowest)
                   .arg(fed.highest)
                   .arg(reaches[x].lowest)
                   .arg(reaches[x].highest);
    }
  }
  // The windows: each column as high as the events draw it, give or take a pixel, or within
  // what they draw in the columns beside it (a span spreads its busy time evenly).
  const QImage barImage = barChart.snapshot();
  const QImage fedBarImage = fedBarChart.snapshot();
  int gaps = 0;
  int partial = 0;
  for (int window = 1; window <= 3; ++window) {
    const std::vector<int> heights = RowHeights(barChart, barImage, window, kBlue);
    const std::vector<int> fedHeights = RowHeights(fedBarChart, fedBarImage, window, kBlue);
    const int full = *std::max_element(heights.begin(), heights.end());
    for (std::size_t x = 0; x < heights.size(); ++x) {
      gaps += heights[x] == 0 ? 1 : 0;
      partial += heights[x] > 0 && heights[x] < full ? 1 : 0;
      const auto [low, high] = Around(heights, x, 2);
      const bool nearby = fedHeights[x] >= low - 1 && fedHeights[x] <= high + 1;
      if ((fedHeights[x] == 0) != (heights[x] == 0) && !(fedHeights[x] > 0 && high > 0)) {
        wrong << QString("window %1 at %2: idle %3 for %4")
                     .arg(window)
                     .arg(x)
                     .arg(fedHeights[x])
                     .arg(heights[x]);
      } else if (std::abs(fedHeights[x] - heights[x]) > 1 && !nearby) {
        wrong << QString("window %1 at %2: %3 for %4")
                     .arg(window)
                     .arg(x)
                     .arg(fedHeights[x])
                     .arg(heights[x]);
      }
    }
  }
  QVERIFY(gaps > 20);     // the services leave pauses to see …
  QVERIFY(partial > 20);  // … and columns that are busy only part of the time
  QCOMPARE(wrong.join("; "), QString());
}

// However many events a run has, its charts keep a bounded number of points and bars: a few
// per column for each doubling of the columns' width.
void ChartTest::runFeedStaysBoundedHoweverLong() {
  Chart chart;
  auto* area = new AreaSeries(&chart);
  auto* bars = new GanttSeries(&chart);
  constexpr int kWindows = 2;
  constexpr double kEndTime = 400'000;
  ChartFeed feed = ChartFeed::wholeRun(kWindows, kEndTime);
  // An event every 0.1 t to twice the end time, the line up and down by turns, every window
  // starting a service at every fifth event after a pause of 0.05 t.
  int length = 0;
  double now = 0;
  for (int event = 0; now < 2 * kEndTime; ++event) {
    now = event * 0.1;
    length = length == 0 ? 1 : 0;
    feed.queueLengthChanged(now, length);
    if (event % 5 == 0) {
      for (int window = 0; window < kWindows; ++window) {
        feed.serviceStarted(window, now, now + 0.45);
      }
    }
    if (event % 1'000'000 == 0) {
      feed.flush(now);
      drawChartBatch(feed.takeBatch(), area, bars);
    }
  }
  feed.flush(now);
  drawChartBatch(feed.takeBatch(), area, bars);
  constexpr int kDoublings = 8;  // from a 64th of the end time to twice it
  QVERIFY2(area->count() <= 6 * ChartFeed::kColumns * kDoublings,
           qPrintable(QString::number(area->count())));
  QVERIFY2(bars->count() <= kWindows * ChartFeed::kColumns * kDoublings,
           qPrintable(QString::number(bars->count())));
  QCOMPARE(area->points().back(), QPointF(now, length));
  QCOMPARE(feed.longestQueue(), 1);
}

QTEST_MAIN(ChartTest)
#include "chart_test.moc"
