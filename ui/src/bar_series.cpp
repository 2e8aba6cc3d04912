/*
 * Draws marker bars of a constant pixel width and keeps one bar per key, as tall as the largest
 * value added there.
 */
#include "ui/bar_series.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "series_common.h"

using namespace series_detail;

BarSeries::BarSeries(QCustomPlot* plot) : QCPBars(plot->xAxis, plot->yAxis) {
  setWidthType(wtAbsolute);
  setWidth(kMarkerBarPixels);
  setPen(Qt::NoPen);
  setBrush(kMarkerColor);
  setSelectable(QCP::stNone);
  removeFromLegend();
}

void BarSeries::addPoint(double x, double y) {
  auto& data = *mDataContainer;
  // With false, the search gives the first bar whose key is not below x, so an equal key means x
  // already has one. Adding 5, then 3, at x = 2 leaves one bar of 5.
  const auto found = data.findBegin(x, false);
  if (found != data.constEnd() && found->key == x) {
    auto bar = data.begin() + (found - data.constBegin());
    bar->value = std::max(bar->value, y);
    return;
  }
  data.add(QCPBarsData(x, y));
}

void BarSeries::clear() {
  mDataContainer->clear();
}

int BarSeries::count() const {
  return mDataContainer->size();
}

std::vector<QPointF> BarSeries::bars() const {
  std::vector<QPointF> bars;
  for (auto it = mDataContainer->constBegin(); it != mDataContainer->constEnd(); ++it) {
    bars.emplace_back(it->key, it->value);
  }
  return bars;
}

QCPRange BarSeries::getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain) const {
  return mDataContainer->keyRange(foundRange, inSignDomain);
}
