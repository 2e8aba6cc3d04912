#include "ui/chart.h"

#include <algorithm>

#include <qdrawutil.h>
#include <QPainter>
#include <QRubberBand>

#include "ui/fitting_ticker.h"
#include "ui/look.h"

namespace {

constexpr int kBevelPixels = 2;
// A drag shorter than this is a click that slipped, neither a zoom nor its undoing.
constexpr int kMinDragPixels = 4;
// Room right of the last point, so that a marker bar there shows whole.
constexpr double kRightRoomPixels = 4;
// Enough digits that a long end time reads 1000000 rather than 1e+06.
constexpr int kTickDigits = 9;

QFont minchoFont() {
  QFont font = look::mincho(12, false);
  font.setStyleHint(QFont::Serif);
  return font;
}

// The fitted upper end: the points' maximum, or one unit above the minimum while there is
// nothing to fit, so that an empty chart still has a usable scale.
double upperEnd(double minimum, bool found, double maximum) {
  return found && maximum > minimum ? maximum : minimum + 1;
}

}  // namespace

Chart::Chart(QWidget* parent)
    : QCustomPlot(parent), band_(new QRubberBand(QRubberBand::Rectangle, this)) {
  setBackground(palette().window());
  // The bevel is painted over the outer pixels, so the plot keeps clear of them.
  plotLayout()->setAutoMargins(QCP::msNone);
  plotLayout()->setMargins(QMargins(kBevelPixels, kBevelPixels, kBevelPixels, kBevelPixels));

  const QFont tickFont = minchoFont();
  QFont titleFont = tickFont;
  titleFont.setBold(true);
  for (QCPAxis* axis : {xAxis, yAxis}) {
    axis->setTickLabelFont(tickFont);
    axis->setLabelFont(titleFont);
    axis->setNumberPrecision(kTickDigits);
  }
  // Both charts count on the left axis (people waiting, window numbers), so ticks fall on
  // whole numbers.
  auto wholeTicks = QSharedPointer<QCPAxisTickerFixed>::create();
  wholeTicks->setTickStep(1);
  wholeTicks->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
  yAxis->setTicker(wholeTicks);
  // A narrow chart of a long run would otherwise write 10000, 20000, 30000 into one another.
  xAxis->setTicker(QSharedPointer<FittingTicker>::create(xAxis));

  applyEnabledLook();
  fitToPoints();
}

void Chart::setAxisTitles(const QString& bottom, const QString& left) {
  xAxis->setLabel(bottom);
  yAxis->setLabel(left);
}

void Chart::setFixedMinima(double bottomMin, double leftMin) {
  bottomMin_ = bottomMin;
  leftMin_ = leftMin;
  if (!zoomed_) {
    fitToPoints();
  }
}

void Chart::refresh() {
  if (!zoomed_) {
    fitToPoints();
  }
  replot();
}

void Chart::undoZoom() {
  zoomed_ = false;
  emit zoomUndone();
  fitToPoints();
  replot();
}

QImage Chart::snapshot() const {
  // Drawing into an image lays the plot out for the image and back again; what is shown does
  // not change, so the chart counts as unchanged.
  auto& self = const_cast<Chart&>(*this);
  const QBrush shown = mBackgroundBrush;
  self.setBackground(QBrush(Qt::white));
  const QImage image = self.toPixmap().toImage();
  self.setBackground(shown);
  return image;
}

void Chart::layOutAtCurrentSize() {
  setViewport(rect());
  // A replot makes the ticks before it lays the plot out; without this the ticks would be
  // chosen for the old width, and a chart just made narrower would crowd its labels.
  plotLayout()->update(QCPLayoutElement::upLayout);
}

void Chart::resizeEvent(QResizeEvent* event) {
  // Placed first, so that the replot the resize makes picks its ticks for the new width.
  layOutAtCurrentSize();
  QCustomPlot::resizeEvent(event);
}

void Chart::fitToPoints() {
  // A chart that was never shown has had no resize event; lay it out at its size all the same,
  // so that a snapshot or a zoom agrees with what a refresh drew.
  layOutAtCurrentSize();
  bool foundKey = false;
  bool foundValue = false;
  double keyMax = bottomMin_;
  double valueMax = leftMin_;
  for (int i = 0; i < plottableCount(); ++i) {
    const QCPAbstractPlottable* series = plottable(i);
    bool found = false;
    const QCPRange keys = series->getKeyRange(found);
    if (found) {
      keyMax = foundKey ? std::max(keyMax, keys.upper) : keys.upper;
      foundKey = true;
    }
    found = false;
    const QCPRange values = series->getValueRange(found);
    if (found) {
      valueMax = foundValue ? std::max(valueMax, values.upper) : values.upper;
      foundValue = true;
    }
  }
  double keyUpper = upperEnd(bottomMin_, foundKey, keyMax);
  const double width = axisRect()->width();
  if (width > 10 * kRightRoomPixels) {
    keyUpper += (keyUpper - bottomMin_) * kRightRoomPixels / (width - kRightRoomPixels);
  }
  xAxis->setRange(bottomMin_, keyUpper);
  yAxis->setRange(leftMin_, upperEnd(leftMin_, foundValue, valueMax));
  settleMargins();
}

void Chart::settleMargins() {
  // Longer value labels widen the left margin, and narrow the time axis, only when the plot is
  // laid out: done now, the next replot picks its time ticks for the width they will have.
  updateLayout();
}

void Chart::zoomTo(const QRect& pixels) {
  const QRect area = pixels.intersected(axisRect()->rect());
  if (area.width() < kMinDragPixels || area.height() < kMinDragPixels) {
    return;
  }
  xAxis->setRange(xAxis->pixelToCoord(area.left()), xAxis->pixelToCoord(area.right()));
  yAxis->setRange(yAxis->pixelToCoord(area.bottom()), yAxis->pixelToCoord(area.top()));
  settleMargins();
  zoomed_ = true;
  emit zoomedIn();
  replot();
}

void Chart::applyEnabledLook() {
  const QColor text =
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
  for (QCPAxis* axis : {xAxis, yAxis}) {
    axis->setLabelColor(text);
    axis->setTickLabelColor(text);
    axis->setBasePen(text);
    axis->setTickPen(text);
    axis->setSubTickPen(text);
  }
}

void Chart::paintEvent(QPaintEvent* event) {
  QCustomPlot::paintEvent(event);
  QPainter painter(this);
  qDrawShadePanel(&painter, rect(), palette(), /*sunken=*/true, kBevelPixels);
}

void Chart::changeEvent(QEvent* event) {
  QCustomPlot::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    // A disabled widget gets no release, so a drag in progress ends here.
    dragStart_.reset();
    band_->hide();
    applyEnabledLook();
    replot();
  }
}

void Chart::mousePressEvent(QMouseEvent* event) {
  QCustomPlot::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) {
    dragStart_ = event->position().toPoint();
    band_->setGeometry(QRect(*dragStart_, QSize()));
    band_->show();
  }
}

void Chart::mouseMoveEvent(QMouseEvent* event) {
  QCustomPlot::mouseMoveEvent(event);
  if (dragStart_) {
    band_->setGeometry(QRect(*dragStart_, event->position().toPoint()).normalized());
  }
}

void Chart::mouseReleaseEvent(QMouseEvent* event) {
  QCustomPlot::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !dragStart_) {
    return;
  }
  band_->hide();
  const QPoint from = *dragStart_;
  const QPoint to = event->position().toPoint();
  dragStart_.reset();
  // Towards the lower right zooms in; back towards the left takes the zoom back.
  if (to.x() - from.x() <= -kMinDragPixels) {
    undoZoom();
  } else if (to.x() > from.x() && to.y() > from.y()) {
    zoomTo(QRect(from, to));
  }
}
