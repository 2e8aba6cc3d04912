#include "ui/sweep_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/fitting_ticker.h"
#include "ui/sweep_texts.h"
#include "ui/texts.h"

namespace {

// Eight colours told apart at a glance, one per series.
const QColor kSeriesColors[kMaxChartSeries] = {
    QColor(31, 119, 180),  QColor(255, 127, 14), QColor(44, 160, 44),   QColor(214, 39, 40),
    QColor(148, 103, 189), QColor(140, 86, 75),  QColor(227, 119, 194), QColor(127, 127, 127)};
const QColor kKeyColor(0, 0, 0);

// Room around the outermost points, so that a marker or a whisker there shows whole.
constexpr double kRoomPixels = 12;
constexpr double kMeanPixels = 7;
constexpr double kTheoryPixels = 6;
constexpr double kWhiskerPixels = 8;
constexpr double kTheoryPenWidth = 1.5;
// A chart this much wider than tall keeps its legend beside the plot, a narrower one under it.
constexpr double kLegendBesideRatio = 1.3;

// Means are filled, theory values open: a mean that meets its theory sits inside the ring.
QCPScatterStyle meanMark(const QColor& color) {
  return QCPScatterStyle(QCPScatterStyle::ssDisc, color, color, kMeanPixels);
}
QCPScatterStyle theoryMark(const QColor& color) {
  return QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(color, kTheoryPenWidth), Qt::NoBrush,
                         kTheoryPixels);
}

// How far to widen a range of `span` shown on `length` pixels for `pixels` of room at each end.
double roomFor(double span, double length, double pixels) {
  return length > 4 * pixels ? span * pixels / (length - 2 * pixels) : 0.0;
}

bool isCount(SweepParameter parameter) {
  return parameter == SweepParameter::ArrivalOrder || parameter == SweepParameter::ServiceOrder ||
         parameter == SweepParameter::WindowCount || parameter == SweepParameter::Capacity;
}

QVector<double> vectorOf(const std::vector<double>& values) {
  return QVector<double>(values.begin(), values.end());
}

}  // namespace

SweepChart::SweepChart(QWidget* parent)
    : Chart(parent), note_(new QCPTextElement(this)), legendBox_(new QCPLayoutGrid) {
  setAutoAddPlottableToLegend(false);
  // The quantities are times, counts of people and shares: ticks wherever they read best.
  yAxis->setTicker(QSharedPointer<QCPAxisTicker>::create());
  note_->setFont(xAxis->tickLabelFont());
  note_->setTextColor(palette().color(QPalette::WindowText));
  legend->setFont(xAxis->tickLabelFont());
  legend->setVisible(true);
  // The legend stands outside the plot, where it covers no point, at the top of its box.
  axisRect()->insetLayout()->take(legend);
  legendBox_->addElement(0, 0, legend);
  legendBox_->addElement(1, 0, new QCPLayoutElement(this));
  legendBox_->setRowStretchFactor(0, 0.001);
  legendBox_->setMargins(QMargins(6, 6, 6, 6));
  showNothing(QString());
}

SweepChart::~SweepChart() {
  // What the plot's layout does not hold at the end is not deleted with it.
  if (note_->layout() == nullptr) {
    delete note_;
  }
  if (legendBox_->layout() == nullptr) {
    delete legendBox_;
  }
}

void SweepChart::draw(const SweepChartData& chart, const std::string& quantity, SweepParameter axis,
                      std::optional<SweepParameter> series) {
  clearPlot();
  axis_ = axis;
  setAxisTitles(parameterAxisTitle(axis), quantityAxisTitle(quantity));
  if (isCount(axis)) {
    auto wholeTicks = QSharedPointer<QCPAxisTickerFixed>::create();
    wholeTicks->setTickStep(1);
    wholeTicks->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
    xAxis->setTicker(wholeTicks);
  } else {
    xAxis->setTicker(QSharedPointer<FittingTicker>::create(xAxis));
  }

  // The theory first, so that the means are drawn over it.
  bool anySolid = false;
  bool anyDashed = false;
  bool anyRunLength = false;
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    const TheoryLines lines = theoryLines(chart.series[i].points);
    anySolid |= addTheoryLine(lines.solid, i, Qt::SolidLine);
    anyDashed |= addTheoryLine(lines.dashed, i, Qt::DashLine);
    anyRunLength |= addTheoryLine(runLengthLine(chart.series[i].points), i, Qt::DotLine);
  }
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    const SweepSeries& s = chart.series[i];
    addMeans(s, i, series && s.value ? parameterValueText(*series, *s.value) : QString());
  }

  QStringList notes;
  if (!chart.fixed.empty()) {
    notes << tx("%1 で固定").arg(fixedValuesText(chart.fixed));
  }
  if (chart.seriesLeftOut > 0 && series) {
    notes << tx("%1 は小さい方から %2 値（ほか %3 値は省略）")
                 .arg(parameterSymbol(*series))
                 .arg(chart.series.size())
                 .arg(chart.seriesLeftOut);
  }
  if (chart.series.empty()) {
    notes << tx("この量の集計はありません");
  } else {
    addKey(tx("平均と95%区間"), meanMark(kKeyColor), Qt::NoPen);
    if (anySolid) {
      addKey(tx("理論値"), theoryMark(kKeyColor), Qt::SolidLine);
    }
    if (anyDashed) {
      addKey(tx("理論値（近似）"), theoryMark(kKeyColor), Qt::DashLine);
    }
    if (anyRunLength) {
      addKey(tx("T での期待値"), QCPScatterStyle(), Qt::DotLine);
    }
  }
  note_->setText(notes.join(tx("　")));
  arrangePlot();
  undoZoom();
}

void SweepChart::showNothing(const QString& note) {
  clearPlot();
  axis_.reset();
  setAxisTitles(QString(), QString());
  note_->setText(note);
  arrangePlot();
  undoZoom();
}

QString SweepChart::note() const {
  return note_->layout() != nullptr ? note_->text() : QString();
}

void SweepChart::clearPlot() {
  clearPlottables();
  legend->clearItems();
}

// Solid between exact values, dashed where an approximation takes part, both marked; dotted and
// unmarked for the expected values of runs from empty, which a short run's means should meet.
bool SweepChart::addTheoryLine(const TheoryLine& line, std::size_t series, Qt::PenStyle style) {
  if (line.keys.empty()) {
    return false;
  }
  const QColor color = kSeriesColors[series];
  auto* graph = new QCPGraph(xAxis, yAxis);
  const char* name = style == Qt::SolidLine  ? "SweepTheory"
                     : style == Qt::DashLine ? "SweepApproximateTheory"
                                             : "SweepRunLengthTheory";
  graph->setObjectName(name + QString::number(series));
  graph->setPen(QPen(color, kTheoryPenWidth, style));
  if (style != Qt::DotLine) {
    graph->setScatterStyle(theoryMark(color));
  }
  graph->setData(vectorOf(line.keys), vectorOf(line.values), true);
  return true;
}

void SweepChart::addMeans(const SweepSeries& s, std::size_t series, const QString& name) {
  const QColor color = kSeriesColors[series];
  QVector<double> keys;
  QVector<double> means;
  QVector<double> halfWidths;
  for (const SweepPoint& p : s.points) {
    if (p.mean) {
      keys << p.x;
      means << *p.mean;
      halfWidths << p.halfWidth.value_or(std::numeric_limits<double>::quiet_NaN());
    }
  }
  auto* graph = new QCPGraph(xAxis, yAxis);
  graph->setObjectName("SweepMeans" + QString::number(series));
  graph->setLineStyle(QCPGraph::lsNone);
  graph->setScatterStyle(meanMark(color));
  graph->setPen(QPen(color));
  graph->setData(keys, means, true);
  if (!name.isEmpty()) {
    graph->setName(name);
    graph->addToLegend();
  }
  auto* intervals = new QCPErrorBars(xAxis, yAxis);
  intervals->setObjectName("SweepIntervals" + QString::number(series));
  intervals->setDataPlottable(graph);
  intervals->setErrorType(QCPErrorBars::etValueError);
  intervals->setData(halfWidths);
  intervals->setPen(QPen(color));
  intervals->setWhiskerWidth(kWhiskerPixels);
  intervals->setSymbolGap(kMeanPixels);
}

void SweepChart::addKey(const QString& name, const QCPScatterStyle& mark, Qt::PenStyle line) {
  auto* key = new QCPGraph(xAxis, yAxis);
  key->setName(name);
  key->setPen(QPen(kKeyColor, kTheoryPenWidth, line));
  key->setLineStyle(line == Qt::NoPen ? QCPGraph::lsNone : QCPGraph::lsLine);
  key->setScatterStyle(mark);
  key->addToLegend();
}

void SweepChart::arrangePlot() {
  QCPLayoutGrid* grid = plotLayout();
  for (QCPLayoutElement* element :
       {static_cast<QCPLayoutElement*>(note_), static_cast<QCPLayoutElement*>(legendBox_)}) {
    if (element->layout() == grid) {
      grid->take(element);
    }
  }
  grid->simplify();
  // The note and the legend take room only when they have something to say.
  const bool withNote = !note_->text().isEmpty();
  if (withNote) {
    grid->insertRow(0);
    grid->addElement(0, 0, note_);
  }
  if (legend->itemCount() == 0) {
    return;
  }
  const int plotRow = withNote ? 1 : 0;
  if (width() >= kLegendBesideRatio * height()) {
    legend->setFillOrder(QCPLayoutGrid::foRowsFirst, false);
    legend->setWrap(0);
    grid->addElement(plotRow, 1, legendBox_);
    grid->setColumnStretchFactor(1, 0.001);
  } else {
    // Under the plot, as many entries to a row as its width holds.
    int widest = 1;
    for (int i = 0; i < legend->itemCount(); ++i) {
      // A wrapped legend counts the empty cells of its last row among its items.
      if (const QCPAbstractLegendItem* item = legend->item(i)) {
        widest = std::max(widest, item->minimumOuterSizeHint().width());
      }
    }
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, false);
    legend->setWrap(std::max(1, (width() - 40) / widest));
    grid->addElement(plotRow + 1, 0, legendBox_);
    grid->setRowStretchFactor(plotRow + 1, 0.001);
  }
  legend->setFillOrder(legend->fillOrder(), true);
}

void SweepChart::resizeEvent(QResizeEvent* event) {
  if (legend->itemCount() > 0) {
    arrangePlot();
  }
  Chart::resizeEvent(event);
  // The room around the points is counted in pixels, which a new size changes. The plot was
  // drawn at the new size before the new ranges were set: it is drawn again with them.
  if (!isZoomed()) {
    fitToPoints();
    replot(QCustomPlot::rpQueuedReplot);
  }
}

void SweepChart::fitToPoints() {
  layOutAtCurrentSize();
  bool foundKey = false;
  bool foundValue = false;
  QCPRange keys(0, 1);
  QCPRange values(0, 1);
  for (int i = 0; i < plottableCount(); ++i) {
    bool found = false;
    const QCPRange k = plottable(i)->getKeyRange(found);
    if (found) {
      keys = foundKey ? QCPRange(std::min(keys.lower, k.lower), std::max(keys.upper, k.upper)) : k;
      foundKey = true;
    }
    found = false;
    const QCPRange v = plottable(i)->getValueRange(found);
    if (found) {
      values = foundValue
                   ? QCPRange(std::min(values.lower, v.lower), std::max(values.upper, v.upper))
                   : v;
      foundValue = true;
    }
  }
  // A single value of the parameter stands amid a unit either side, or a tenth of itself.
  if (keys.upper <= keys.lower) {
    const bool count = !axis_ || isCount(*axis_);
    const double half = !count && keys.lower != 0 ? std::abs(keys.lower) * 0.1 : 1.0;
    keys = QCPRange(keys.lower - half, keys.upper + half);
  }
  // Every quantity is 0 or more: the axis starts at 0, and an interval that reaches below it
  // (a wide one about a small mean) runs into the axis.
  values.lower = 0.0;
  if (!foundValue || values.upper <= values.lower) {
    values.upper = values.lower + 1;
  }
  // The tick labels of the new ranges may take other margins, which change the room in pixels:
  // a second pass fits to the plot as it will be drawn.
  for (int pass = 0; pass < 2; ++pass) {
    updateLayout();
    const double keyRoom = roomFor(keys.size(), axisRect()->width(), kRoomPixels);
    xAxis->setRange(keys.lower - keyRoom, keys.upper + keyRoom);
    const double valueRoom = roomFor(values.size(), axisRect()->height(), kRoomPixels);
    yAxis->setRange(0.0, values.upper + valueRoom);
  }
}
