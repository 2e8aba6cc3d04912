/*
 * Lays out a run's measured and theoretical figures as text cells: label, measurement, theory.
 * Rows are addressed by index, those below the per-window block shift with the window count, and
 * the table is sized before any row is written. The formatting helpers leave a cell empty where
 * theory has no value.
 */
#include "results/results_table.h"

#include <optional>

#include "input/model_notation.h"
#include "results/number_format.h"

namespace {

std::string fixed(double x) {
  return formatFixed(x, 6, 4);
}
std::string general(double x) {
  return formatGeneral(x, 6);
}
std::string fixedIfPresent(const std::optional<double>& x, double scale = 1.0) {
  // A scale of 100 turns a probability of 0.25 into 25, matching measurements already held as
  // percentages.
  return x ? fixed(*x * scale) : std::string();
}

}  // namespace

std::string headerNotation(const RunParameters& p) {
  return "系=" + arrivalLetters(p.arrivalOrder, false) + "/" +
         serviceLetters(p.serviceModel, p.serviceOrder, false) + "/s" +
         capacityLetters(p.capacity.isUnbounded());
}

ResultsTable buildResultsTable(const RunParameters& p, const MeasuredResults& m,
                               const TheoreticalValues& t) {
  const int s = p.windowCount;
  ResultsTable table;
  table.rows.resize(static_cast<std::size_t>(resultsTableRowCount(s)));
  auto row = [&table](int index) -> ResultsTable::Row& {
    return table.rows[static_cast<std::size_t>(index)];
  };

  row(0) = {headerNotation(p), "計測値", "理論値"};
  row(1) = {"シミュレーション時間", general(m.simulatedTime), ""};
  row(2) = {"総来客数(人)", std::to_string(m.totalArrivals), ""};
  row(3) = {"トラフィック密度ρ", fixed(t.rho), ""};
  row(4) = {"系内人数0の確率(％)", fixed(m.emptyPercent), fixedIfPresent(t.emptyProbability, 100)};
  if (!p.capacity.isUnbounded()) {
    row(5)[0] = "呼損率(％)";
    row(5)[1] = fixed(m.lossPercent);
  }
  // Unbounded capacity leaves the label and measurement blank; this cell depends only on whether a
  // loss probability is present.
  row(5)[2] = fixedIfPresent(t.lossProbability, 100);
  row(7) = {"全窓口の閉塞率(％)", fixed(m.allBusyPercent),
            fixedIfPresent(t.allBusyProbability, 100)};
  // With two windows this fills rows 8 and 9, row 10 stays blank and the queue length goes to row
  // 11. The last index, s + 16, is then 18, so at least 19 rows are needed.
  for (int i = 0; i < s; ++i) {
    row(8 + i) = {"窓口" + std::to_string(i + 1) + "の閉塞率(％)",
                  fixed(m.windowBusyPercent[static_cast<std::size_t>(i)]), ""};
  }
  row(s + 9) = {"平均待ち行列長(人)", general(m.meanQueueLength),
                fixedIfPresent(t.meanQueueLength)};
  row(s + 10) = {"最大待ち行列長(人)", general(m.maxQueueLength), ""};
  row(s + 11) = {"平均系内客数(人)", general(m.meanInSystem), fixedIfPresent(t.meanInSystem)};
  row(s + 12) = {"最大系内客数(人)", general(m.maxInSystem), ""};
  row(s + 13) = {"平均待ち時間 (t)", fixed(m.meanWait), fixedIfPresent(t.meanWait)};
  row(s + 14) = {"最大待ち時間 (t)", fixed(m.maxWait), ""};
  row(s + 15) = {"平均滞在時間 (t)", fixed(m.meanSojourn), fixedIfPresent(t.meanSojourn)};
  row(s + 16) = {"最大滞在時間 (t)", fixed(m.maxSojourn), ""};
  return table;
}
