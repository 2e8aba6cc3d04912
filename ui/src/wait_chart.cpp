/*
 * Draws a measured waiting-time density as bars and the theoretical density as a line in the same
 * chart. The constructor sets up the axes and both plots once; each call of showDensity empties
 * them and fills them again.
 */
#include "ui/wait_chart.h"

#include "results/wait_density.h"
#include "ui/texts.h"

WaitChart::WaitChart(QWidget* parent) : Chart(parent) {
  setAxisTitles(tx("待ち時間（t）"), tx("密度（1/t）"));
  setFixedMinima(0, 0);
  // A density is a fraction: plain ticks, not the whole counts of the other charts.
  auto ticks = QSharedPointer<QCPAxisTicker>::create();
  ticks->setTickCount(4);
  yAxis->setTicker(ticks);
  measured_ = new QCPBars(xAxis, yAxis);
  measured_->setWidthType(QCPBars::wtPlotCoords);
  measured_->setPen(QPen(QColor(200, 0, 0), 0.5));
  measured_->setBrush(QColor(255, 110, 110));
  measured_->setSelectable(QCP::stNone);
  theory_ = addGraph();
  theory_->setPen(QPen(QColor(0, 0, 160), 1.5));
}

void WaitChart::showDensity(const WaitDensity& density) {
  clearDensity();
  measured_->setWidth(density.binWidth);
  for (std::size_t i = 0; i < density.measured.size(); ++i) {
    // Each bar is centred on its bin: with a binWidth of 0.5, bin 0 stands at 0.25 and bin 1 at
    // 0.75.
    measured_->addData((static_cast<double>(i) + 0.5) * density.binWidth, density.measured[i]);
  }
  for (const auto& [t, value] : density.theory) {
    theory_->addData(t, value);
  }
  undoZoom();
}

void WaitChart::clearDensity() {
  measured_->data()->clear();
  theory_->data()->clear();
}
