/*
 * Lets the user chart a set of summaries: combo boxes choose the quantity, the axis parameter, the
 * series parameter and the fixed values, and the chart is redrawn from the summaries kept here.
 * The choices depend on each other in one direction: the axis decides which series are offered,
 * and both together decide the fixed values, so a change refills the boxes after it and then
 * draws. Boxes are refilled with their signals blocked, which leaves a single draw once they all
 * agree. A summary file ends up in the same path as summaries handed over directly.
 */
#include "ui/sweep_chart_viewer.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <algorithm>

#include "batch/summary_file.h"
#include "ui/chart_export.h"
#include "ui/handler_guard.h"
#include "ui/look.h"
#include "ui/open_dialog.h"
#include "ui/problem_display.h"
#include "ui/save_dialog.h"
#include "ui/sweep_chart.h"
#include "ui/sweep_texts.h"
#include "ui/texts.h"

namespace {
// Less than this and the chart's axes and legend no longer read.
const QSize kChartLeast(240, 170);
}  // namespace

// The widgets are children of the viewer, which deletes them; these are plain pointers, null until
// buildControls() sets them.
struct SweepChartViewer::Controls {
  QLabel* quantityCaption;
  QComboBox* quantityComboBox;
  QLabel* axisCaption;
  QComboBox* axisComboBox;
  QLabel* seriesCaption;
  QComboBox* seriesComboBox;
  QLabel* fixedCaption;
  QComboBox* fixedComboBox;
  SweepChart* sweepChart;
  QMenu* sweepChartMenu;
  QAction* copySweepChartAction;
  QAction* saveSweepChartAction;
  SaveDialog* sweepChartSaveDialog;
  OpenDialog* summaryOpenDialog;
};

SweepChartViewer::SweepChartViewer(HandlerGuard& guard, QWidget* parent)
    : QWidget(parent), guard_(guard), controls_(std::make_unique<Controls>()) {
  // The controls have to exist first: the two calls after this one dereference the pointers it
  // fills.
  buildControls();
  nameControls();
  bindHandlers();
}

// Defined here, where Controls is a complete type, because deleting it through the unique_ptr
// needs its definition.
SweepChartViewer::~SweepChartViewer() = default;

void SweepChartViewer::buildControls() {
  Controls& c = *controls_;
  const QFont bold13 = look::gothic(13, true);
  // Label and box are taken as references to pointers, so each call fills two fields of Controls.
  // The boxes start disabled, and filling them decides whether there is anything to choose.
  const auto choice = [&](const char* caption, QLabel*& label, QComboBox*& combo) {
    label = new QLabel(tx(caption), this);
    label->setFont(bold13);
    combo = new QComboBox(this);
    combo->setFont(bold13);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setEnabled(false);
  };
  choice("縦軸", c.quantityCaption, c.quantityComboBox);
  choice("横軸", c.axisCaption, c.axisComboBox);
  choice("系列", c.seriesCaption, c.seriesComboBox);
  choice("固定", c.fixedCaption, c.fixedComboBox);
  c.sweepChart = new SweepChart(this);
  c.sweepChart->setMinimumSize(kChartLeast);
  c.sweepChart->setEnabled(false);

  auto* firstRow = new QHBoxLayout;
  for (const auto& [label, combo] :
       {std::pair{c.quantityCaption, c.quantityComboBox}, std::pair{c.axisCaption, c.axisComboBox},
        std::pair{c.seriesCaption, c.seriesComboBox}}) {
    firstRow->addWidget(label);
    firstRow->addWidget(combo);
    firstRow->addSpacing(8);
  }
  firstRow->addStretch(1);
  // One entry of this box can list several parameters with their values, and the box grows with
  // its contents, so it has a row to itself.
  auto* secondRow = new QHBoxLayout;
  secondRow->addWidget(c.fixedCaption);
  secondRow->addWidget(c.fixedComboBox);
  secondRow->addStretch(1);
  auto* panel = new QVBoxLayout(this);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->setSpacing(4);
  panel->addLayout(firstRow);
  panel->addLayout(secondRow);
  // Only the chart has a stretch factor, so spare height goes to it and not to the rows of boxes.
  panel->addWidget(c.sweepChart, 1);

  c.sweepChartMenu = new QMenu(this);
  c.copySweepChartAction = c.sweepChartMenu->addAction("Copy to Clipboard");
  c.saveSweepChartAction = c.sweepChartMenu->addAction("Save as Bitmap");
  attachMenu(c.sweepChart, c.sweepChartMenu);
  c.sweepChartSaveDialog = new SaveDialog(this, tx("BMPファイル(*.bmp)|*.bmp"), false);
  c.summaryOpenDialog = new OpenDialog(this, tx("CSVファイル (*.csv)"));
}

// The layout names of the controls: what the issues and the tests call them.
void SweepChartViewer::nameControls() {
  const Controls& c = *controls_;
  const std::pair<QObject*, const char*> names[] = {
      {this, "SweepChartPanel"},
      {c.summaryOpenDialog, "SummaryOpenDialog"},
      {c.quantityCaption, "QuantityCaption"},
      {c.quantityComboBox, "QuantityComboBox"},
      {c.axisCaption, "AxisCaption"},
      {c.axisComboBox, "AxisComboBox"},
      {c.seriesCaption, "SeriesCaption"},
      {c.seriesComboBox, "SeriesComboBox"},
      {c.fixedCaption, "FixedCaption"},
      {c.fixedComboBox, "FixedComboBox"},
      {c.sweepChart, "SweepChart"},
      {c.sweepChartMenu, "SweepChartPopupMenu"},
      {c.copySweepChartAction, "CopySweepChart"},
      {c.saveSweepChartAction, "SaveSweepChart"},
      {c.sweepChartSaveDialog, "SweepChartSaveDialog"},
  };
  for (const auto& [control, name] : names) {
    control->setObjectName(name);
  }
}

// The quantity and the fixed values change no other box, so they only redraw; the axis and the
// series must first refill the boxes that depend on them.
void SweepChartViewer::bindHandlers() {
  Controls& c = *controls_;
  HandlerGuard& g = guard_;
  g.on(c.quantityComboBox, &QComboBox::currentIndexChanged, [this] { drawSweepChart(); });
  g.on(c.axisComboBox, &QComboBox::currentIndexChanged, [this] { chartAxisChosen(); });
  g.on(c.seriesComboBox, &QComboBox::currentIndexChanged, [this] { chartSeriesChosen(); });
  g.on(c.fixedComboBox, &QComboBox::currentIndexChanged, [this] { drawSweepChart(); });
  // The captured reference is bound to the Controls object itself, not to the local name, so it
  // holds for as long as controls_ keeps that object.
  g.on(c.copySweepChartAction, &QAction::triggered, [&c] { copyChart(c.sweepChart); });
  g.on(c.saveSweepChartAction, &QAction::triggered,
       [&c] { saveChart(c.sweepChart, *c.sweepChartSaveDialog); });
}

std::vector<QWidget*> SweepChartViewer::tabOrder() const {
  const Controls& c = *controls_;
  return {c.quantityComboBox, c.axisComboBox, c.seriesComboBox, c.fixedComboBox, c.sweepChart};
}

// An empty list changes nothing: the earlier summaries and their chart stay. Otherwise the
// summaries are stored before the boxes are filled from them, and the draw is called explicitly
// because the filling emits no signals.
void SweepChartViewer::showSummaries(std::vector<SettingSummary> summaries) {
  if (summaries.empty()) {
    return;
  }
  summaries_ = std::move(summaries);
  controls_->sweepChart->setEnabled(true);
  fillChartChoices();
  drawSweepChart();
}

void SweepChartViewer::openSummary(const QString& suggested) {
  OpenDialog& dialog = *controls_->summaryOpenDialog;
  if (!suggested.isEmpty()) {
    dialog.setFileName(suggested);
  }
  if (!dialog.execute()) {
    return;
  }
  SummaryReading reading = readSummaryFile(dialog.fileName().toStdString());
  if (!reading) {
    showProblem(guard_.messages(), reading.problem());
    return;
  }
  // showSummaries() would ignore an empty list silently, so the user is told here. As after a
  // cancelled dialog or a failed reading, the chart shown before remains.
  if (reading->empty()) {
    guard_.messages().showNotice(
        tx("集計ファイル「%1」に設定の集計がありません").arg(dialog.fileName()));
    return;
  }
  showSummaries(std::move(*reading));
}

void SweepChartViewer::fillChartChoices() {
  Controls& c = *controls_;
  const QSignalBlocker quiet(c.quantityComboBox);
  const QSignalBlocker quietAxis(c.axisComboBox);
  // The choice is remembered by its key, not its position, since new summaries may list other
  // quantities. If the key is gone, findData() gives -1 and the first entry is taken.
  const QVariant quantity = c.quantityComboBox->currentData();
  c.quantityComboBox->clear();
  for (const std::string& key : chartQuantities(summaries_)) {
    c.quantityComboBox->addItem(quantityName(key), QString::fromStdString(key));
  }
  c.quantityComboBox->setCurrentIndex(std::max(c.quantityComboBox->findData(quantity), 0));
  c.quantityComboBox->setEnabled(c.quantityComboBox->count() > 0);

  // Read before fillSeriesChoices() clears the box. The placeholder entry carries no data, so an
  // invalid value means that there is no series.
  const std::optional<SweepParameter> series =
      c.seriesComboBox->currentData().isValid()
          ? std::optional(static_cast<SweepParameter>(c.seriesComboBox->currentData().toInt()))
          : std::nullopt;
  const QVariant axis = c.axisComboBox->currentData();
  c.axisComboBox->clear();
  for (const SweepParameter parameter : sweptParameters(summaries_)) {
    c.axisComboBox->addItem(parameterSymbol(parameter), static_cast<int>(parameter));
  }
  // Decided before the placeholder is added, which would otherwise count as a choice.
  c.axisComboBox->setEnabled(c.axisComboBox->count() > 0);
  if (c.axisComboBox->count() == 0) {
    c.axisComboBox->addItem(tx("なし"));
  }
  c.axisComboBox->setCurrentIndex(std::max(c.axisComboBox->findData(axis), 0));
  // Stays empty when only the placeholder is there; drawSweepChart() then shows a note in place of
  // a chart.
  shownAxis_.reset();
  if (c.axisComboBox->currentData().isValid()) {
    shownAxis_ = static_cast<SweepParameter>(c.axisComboBox->currentData().toInt());
  }
  fillSeriesChoices(series);
}

// Offers the swept parameters other than the one along the axis, so shownAxis_ must be up to date.
// With λ, s and N swept and λ on the axis, the box holds s and N, and a preferred N is found at
// index 1. A preferred parameter that is not offered gives -1, and the first entry is chosen.
void SweepChartViewer::fillSeriesChoices(std::optional<SweepParameter> preferred) {
  Controls& c = *controls_;
  const QSignalBlocker quiet(c.seriesComboBox);
  c.seriesComboBox->clear();
  for (const SweepParameter parameter : sweptParameters(summaries_)) {
    if (parameter != shownAxis_) {
      c.seriesComboBox->addItem(parameterSymbol(parameter), static_cast<int>(parameter));
    }
  }
  // A single entry leaves nothing to choose, so the box is enabled from two on.
  c.seriesComboBox->setEnabled(c.seriesComboBox->count() > 1);
  if (c.seriesComboBox->count() == 0) {
    c.seriesComboBox->addItem(tx("なし"));
  }
  const int index = preferred ? c.seriesComboBox->findData(static_cast<int>(*preferred)) : -1;
  c.seriesComboBox->setCurrentIndex(std::max(index, 0));
  fillFixedChoices();
}

void SweepChartViewer::fillFixedChoices() {
  Controls& c = *controls_;
  const QSignalBlocker quiet(c.fixedComboBox);
  c.fixedComboBox->clear();
  // Takes the series from its box, which must therefore be filled before this method runs.
  const SweepChartChoice choice = chartChoice();
  if (shownAxis_) {
    for (const FixedValues& values : fixedChoices(summaries_, choice.axis, choice.series)) {
      // An empty set would make an entry without text. If no entry remains, the placeholder below
      // is added.
      if (!values.empty()) {
        c.fixedComboBox->addItem(fixedValuesText(values));
      }
    }
  }
  c.fixedComboBox->setEnabled(c.fixedComboBox->count() > 1);
  if (c.fixedComboBox->count() == 0) {
    c.fixedComboBox->addItem(tx("なし"));
  }
}

// Without a shown axis, the axis field keeps its default, so callers test shownAxis_ before they
// use it.
SweepChartChoice SweepChartViewer::chartChoice() const {
  const Controls& c = *controls_;
  SweepChartChoice choice;
  choice.quantity = c.quantityComboBox->currentData().toString().toStdString();
  if (shownAxis_) {
    choice.axis = *shownAxis_;
  }
  if (c.seriesComboBox->currentData().isValid()) {
    choice.series = static_cast<SweepParameter>(c.seriesComboBox->currentData().toInt());
  }
  // An empty box has index -1, which the cast would turn into a huge unsigned number; it is raised
  // to 0 first.
  choice.fixedIndex = static_cast<std::size_t>(std::max(c.fixedComboBox->currentIndex(), 0));
  return choice;
}

void SweepChartViewer::drawSweepChart() {
  Controls& c = *controls_;
  if (summaries_.empty()) {
    return;
  }
  if (!shownAxis_) {
    c.sweepChart->showNothing(tx("どのパラメータも設定ごとに同じです"));
    return;
  }
  const SweepChartChoice choice = chartChoice();
  c.sweepChart->draw(sweepChartData(summaries_, choice), choice.quantity, choice.axis,
                     choice.series);
}

// The old axis and series are read before shownAxis_ changes and the series box is refilled. With
// λ on the axis and s as the series, choosing s for the axis makes λ the series, so the two swap.
void SweepChartViewer::chartAxisChosen() {
  Controls& c = *controls_;
  const std::optional<SweepParameter> previousAxis = shownAxis_;
  std::optional<SweepParameter> series = chartChoice().series;
  shownAxis_ = static_cast<SweepParameter>(c.axisComboBox->currentData().toInt());
  // The parameter that was along the axis takes the place of the series it replaces there.
  if (series == shownAxis_) {
    series = previousAxis;
  }
  fillSeriesChoices(series);
  drawSweepChart();
}

// The sets of fixed values depend on the series, so they are rebuilt before the draw reads the
// index of that box.
void SweepChartViewer::chartSeriesChosen() {
  fillFixedChoices();
  drawSweepChart();
}
