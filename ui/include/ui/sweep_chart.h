#pragma once
// The chart of the experiment tab: a quantity over a swept parameter, the mean of each setting
// with its 95 % interval as an error bar, the theory as a line (solid where closed or exact,
// dashed where an approximation), one colour per value of a second swept parameter with a legend
// beside the plot, and a note over it of what else it holds fixed or leaves out. It zooms and
// is copied or saved as the results page's charts are.

#include <QString>
#include <optional>
#include <string>

#include "batch/sweep_chart_data.h"
#include "ui/chart.h"

class SweepChart : public Chart {
  Q_OBJECT

 public:
  explicit SweepChart(QWidget* parent = nullptr);
  ~SweepChart() override;
  SweepChart(const SweepChart&) = delete;
  SweepChart& operator=(const SweepChart&) = delete;

  /// Draws `chart`: `quantity` along `axis`, a series per value of `series`.
  void draw(const SweepChartData& chart, const std::string& quantity, SweepParameter axis,
            std::optional<SweepParameter> series);
  /// An empty chart whose note says why.
  void showNothing(const QString& note);
  /// What the note over the plot says; empty when there is none.
  QString note() const;

 protected:
  /// Both axes fit around the points and their intervals, with room for the markers.
  void fitToPoints() override;
  /// The legend moves beside or under the plot as the chart's shape asks, and the axes fit
  /// again unless zoomed.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void clearPlot();
  /// One of a series' theory lines; false when it has no value.
  bool addTheoryLine(const TheoryLine& line, std::size_t series, Qt::PenStyle style);
  /// A series' means with their intervals, and its legend entry when it has a name.
  void addMeans(const SweepSeries& s, std::size_t series, const QString& name);
  /// A legend entry that explains a mark rather than a series.
  void addKey(const QString& name, const QCPScatterStyle& mark, Qt::PenStyle line);
  /// The note over the plot, and the legend beside a wide chart or under a narrow one; each
  /// only when it has something to say.
  void arrangePlot();

  QCPTextElement* note_;
  QCPLayoutGrid* legendBox_;            ///< the legend, at the top of its room
  std::optional<SweepParameter> axis_;  ///< along the bottom axis; none while empty
};
