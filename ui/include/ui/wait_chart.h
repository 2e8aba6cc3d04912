#pragma once
// The chart of a run's waits: the measured density of those who waited as bars, the theory's
// density as a line over them.

#include "ui/chart.h"

struct WaitDensity;

class WaitChart : public Chart {
  Q_OBJECT

 public:
  explicit WaitChart(QWidget* parent = nullptr);

  void showDensity(const WaitDensity& density);
  void clearDensity();

  QCPBars* measuredBars() const { return measured_; }
  QCPGraph* theoryLine() const { return theory_; }

 private:
  QCPBars* measured_;
  QCPGraph* theory_;
};
