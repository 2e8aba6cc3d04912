// The statistics moment of a run: measure, compute the theory, lay out and show the table.

#include "engine/q_base.h"
#include "engine/run_display.h"
#include "results/measured_results.h"
#include "results/results_table.h"
#include "results/theoretical_values.h"

void Q_base::Statistics() {
  if (admitted == 0) {
    display_.ShowNotice("来客数=0です！！パラメータを変えてください。");
    return;
  }
  const MeasuredResults measured = MeasureResults(*this);
  const SimParameters parameters = Parameters();
  const TheoreticalValues theory = ComputeTheory(parameters);
  display_.ShowResultsTable(BuildResultsTable(parameters, measured, theory));
}
