/*
 * Lays out one run as rows of three texts, label, measured value and theory, with a heading in
 * queueing notation. BuildResultsTable copies and formats what the measurement and the theory
 * already hold; a theory value that is absent becomes an empty cell.
 */
#include "results/results_table.h"

#include <optional>

#include "results/number_format.h"

namespace {

std::string Fixed(double x) {
  return FormatFixed(x, 6, 4);
}
std::string General(double x) {
  return FormatGeneral(x, 6);
}
// Theory gives probabilities as fractions while the measured shares are already percentages, so
// those rows pass scale 100: 0.25 becomes 25 before formatting.
std::string FixedIfPresent(const std::optional<double>& x, double scale = 1.0) {
  return x ? Fixed(*x * scale) : std::string();
}

// Constant leaves the switch for the final return, so a value outside the enumeration also reads
// "D".
const char* ServiceLetters(ServiceModel model) {
  switch (model) {
    case ServiceModel::Exponential:
      return "M";
    case ServiceModel::Erlang:
      return "Ek";
    case ServiceModel::Uniform:
      return "GI";
    case ServiceModel::Constant:
      break;
  }
  return "D";
}

}  // namespace

std::string HeaderNotation(const SimParameters& p) {
  std::string text = "系=";
  text += p.arrivalOrder == 1 ? "M/" : "Er/";
  text += ServiceLetters(p.serviceModel);
  text += p.capacity == -1 ? "/s(∞)" : "/s(N)";
  return text;
}

ResultsTable BuildResultsTable(const SimParameters& p, const MeasuredResults& m,
                               const TheoreticalValues& t) {
  const int s = p.windowCount;
  ResultsTable table;
  // Indices run from 0 to s + 16. Rows 6 and s + 8 are never filled and stay as blank separators;
  // with s = 2 the windows take rows 8 and 9, row 10 is blank, and the last is 18.
  table.rows.resize(static_cast<std::size_t>(s) + 17);
  auto row = [&table](int index) -> ResultsTable::Row& {
    return table.rows[static_cast<std::size_t>(index)];
  };

  row(0) = {HeaderNotation(p), "計測値", "理論値"};
  row(1) = {"シミュレーション時間", General(m.simulatedTime), ""};
  row(2) = {"総来客数(人)", std::to_string(m.totalArrivals), ""};
  row(3) = {"トラフィック密度ρ", Fixed(t.rho), ""};
  row(4) = {"系内人数0の確率(％)", Fixed(m.emptyPercent), FixedIfPresent(t.emptyProbability, 100)};
  // Capacity -1 means an unbounded line: label and measured loss stay empty, but the row keeps its
  // place so later indices hold.
  if (p.capacity != -1) {
    row(5)[0] = "呼損率(％)";
    row(5)[1] = Fixed(m.lossPercent);
  }
  row(5)[2] = FixedIfPresent(t.lossProbability, 100);
  row(7) = {"全窓口の閉塞率(％)", Fixed(m.allBusyPercent),
            FixedIfPresent(t.allBusyProbability, 100)};
  // Needs at least s entries in windowBusyPercent.
  for (int i = 0; i < s; ++i) {
    row(8 + i) = {"窓口" + std::to_string(i + 1) + "の閉塞率(％)",
                  Fixed(m.windowBusyPercent[static_cast<std::size_t>(i)]), ""};
  }
  row(s + 9) = {"平均待ち行列長(人)", General(m.meanQueueLength),
                FixedIfPresent(t.meanQueueLength)};
  row(s + 10) = {"最大待ち行列長(人)", General(m.maxQueueLength), ""};
  row(s + 11) = {"平均系内客数(人)", General(m.meanInSystem), FixedIfPresent(t.meanInSystem)};
  row(s + 12) = {"最大系内客数(人)", General(m.maxInSystem), ""};
  row(s + 13) = {"平均待ち時間 (t)", Fixed(m.meanWait), FixedIfPresent(t.meanWait)};
  row(s + 14) = {"最大待ち時間 (t)", Fixed(m.maxWait), ""};
  row(s + 15) = {"平均滞在時間 (t)", Fixed(m.meanSojourn), FixedIfPresent(t.meanSojourn)};
  row(s + 16) = {"最大滞在時間 (t)", Fixed(m.maxSojourn), ""};
  return table;
}
