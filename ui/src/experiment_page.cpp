#include "ui/experiment_page.h"

#include <QBoxLayout>
#include <QSignalBlocker>
#include <algorithm>
#include <variant>

#include "batch/summary_file.h"
#include "ui/chart_export.h"
#include "ui/handler_guard.h"
#include "ui/layout_helpers.h"
#include "ui/look.h"
#include "ui/problem_display.h"
#include "ui/sweep_texts.h"

using look::gothic;

namespace {

// Where each sweep row sits and what its controls are called in the layout. The From, To and
// Step fields lie 64 pixels apart on the row of the box.
struct SweepRowLayout {
  SweepParameter parameter;
  const char* caption;
  QRect box;
  int firstFieldX;
  const char* boxName;
  std::array<const char*, 3> fieldNames;
};

const SweepRowLayout kSweepRowLayouts[] = {
    {SweepParameter::ArrivalOrder,
     " ｒ",
     {24, 104, 41, 17},
     80,
     "CheckBox4",
     {"Edit11", "Edit12", "Edit13"}},
    {SweepParameter::ArrivalRate,
     "λ",
     {24, 136, 41, 17},
     80,
     "CheckBox5",
     {"Edit14", "Edit15", "Edit16"}},
    {SweepParameter::ServiceOrder,
     " k",
     {136, 200, 41, 17},
     200,
     "CheckBox6",
     {"Edit23", "Edit24", "Edit25"}},
    {SweepParameter::ServiceRate,
     "μ",
     {136, 232, 49, 17},
     200,
     "CheckBox7",
     {"Edit26", "Edit27", "Edit28"}},
    {SweepParameter::MinRate,
     "Min.",
     {136, 264, 57, 17},
     200,
     "CheckBox8",
     {"Edit29", "Edit30", "Edit31"}},
    {SweepParameter::MaxRate,
     "Max.",
     {136, 296, 57, 17},
     200,
     "CheckBox9",
     {"Edit32", "Edit33", "Edit34"}},
    {SweepParameter::WindowCount,
     " s",
     {304, 104, 41, 17},
     360,
     "CheckBox10",
     {"Edit17", "Edit18", "Edit19"}},
    {SweepParameter::Capacity,
     " N",
     {304, 136, 49, 17},
     360,
     "CheckBox11",
     {"Edit20", "Edit21", "Edit22"}},
};

// The sweep chart's place: right of the controls, or below them and the open button, a margin
// from the page's edges.
constexpr int kChartLeft = 592;
constexpr int kChartTop = 376;
constexpr int kPageMargin = 8;
const QRect kOpenSummaryPlace(16, 342, 145, 25);
// Less than this and the chart's axes and legend no longer read.
const QSize kChartLeast(240, 170);

QColor windowText() {
  return QColor(0, 0, 0);
}

// The page's controls start disabled with the inactive look.
void inactive(QWidget* widget) {
  widget->setEnabled(false);
  look::setTextColor(widget, look::inactiveCaption());
}

void setFieldActive(EntryEdit* field, bool active) {
  field->setEnabled(active);
  look::setColor(field, active ? look::windowColor() : look::buttonFace());
  look::setTextColor(field, active ? windowText() : look::inactiveCaption());
}

}  // namespace

ExperimentPage::ExperimentPage(HandlerGuard& guard, QWidget* parent)
    : QWidget(parent), guard_(guard) {
  buildControls();
  buildSweepRows();
  buildSweepChart();
  nameControls();
  bindHandlers();
}

void ExperimentPage::buildControls() {
  using layout::label;
  const QFont bold13 = gothic(13, true);
  const QFont bold15 = gothic(15, true);
  trialCountCaption_ = label(this, {400, 192, 181, 13}, "同一パラメ－タによる試行回数", bold13);
  sweepHeadingLabels_ = {label(this, {88, 88, 160, 15}, "From      To      Step", bold15),
                         label(this, {368, 88, 160, 15}, "From      To      Step", bold15),
                         label(this, {208, 184, 160, 15}, "From      To      Step", bold15)};
  arrivalModelLabel_ = label(this, {32, 72, 155, 13}, "到着モデル\u3000アーラン分布", bold13);
  for (QLabel* caption : {trialCountCaption_, sweepHeadingLabels_[0], sweepHeadingLabels_[1],
                          sweepHeadingLabels_[2], arrivalModelLabel_}) {
    look::setTextColor(caption, look::inactiveCaption());
  }

  batchServiceRadioGroup_ =
      new RadioGroup("サービスモデル", {"アーラン分布", "一様分布", "一定分布"}, 1, this);
  batchServiceRadioGroup_->setGeometry(16, 184, 105, 145);
  batchServiceRadioGroup_->setFont(gothic(12, true));
  batchServiceRadioGroup_->arrangeItems();
  batchServiceRadioGroup_->setItemIndex(0);
  inactive(batchServiceRadioGroup_);

  batchModeCheckBox_ = layout::checkBox(this, {32, 32, 145, 17}, "バッチ処理を行う", bold15, false);
  independentStreamsCheckBox_ =
      layout::checkBox(this, {304, 32, 290, 17}, "独立乱数ストリーム（並列実行）", bold15, false);
  inactive(independentStreamsCheckBox_);

  const auto field = [&](int x, int y, const QString& text, int width) {
    EntryEdit* edit = layout::edit(this, {x, y, width, 23}, text, bold15);
    inactive(edit);
    look::setColor(edit, look::buttonFace());
    return edit;
  };
  trialCountEdit_ = field(456, 216, "10", 65);
  resultFileEdit_ = field(408, 296, "", 169);

  QFont buttonFont = bold15;
  buttonFont.setFamilies({"Lucida Sans Unicode", "DejaVu Sans", "sans-serif"});
  chooseResultFileButton_ = layout::button(this, {448, 256, 81, 25}, "保存先・・・", buttonFont);
  chooseResultFileButton_->setEnabled(false);
  look::setTextColor(chooseResultFileButton_, look::inactiveCaptionText());
  resultFileSaveDialog_ = new SaveDialog(this, "Text File (*.txt)|*.txt", true);
}

void ExperimentPage::buildSweepRows() {
  const QFont bold15 = gothic(15, true);
  const BatchEntries defaults;
  for (const SweepRowLayout& layout : kSweepRowLayouts) {
    const SweepEntries& texts = defaults.sweep(layout.parameter);
    SweepRow& row = sweepRows_[indexOf(layout.parameter)];
    row.parameter = layout.parameter;
    row.box = layout::checkBox(this, layout.box, layout.caption, bold15, false);
    inactive(row.box);
    const QString fieldTexts[] = {QString::fromStdString(texts.from),
                                  QString::fromStdString(texts.to),
                                  QString::fromStdString(texts.step)};
    EntryEdit* fields[3];
    for (int i = 0; i < 3; ++i) {
      fields[i] = layout::edit(this, {layout.firstFieldX + 64 * i, layout.box.y(), 57, 23},
                               fieldTexts[i], bold15);
      setFieldActive(fields[i], false);
    }
    row.from = fields[0];
    row.to = fields[1];
    row.step = fields[2];
  }
}

void ExperimentPage::buildSweepChart() {
  const QFont bold13 = gothic(13, true);
  openSummaryButton_ = layout::button(this, kOpenSummaryPlace, "集計ファイルを開く", bold13);
  summaryOpenDialog_ = new OpenDialog(this, "CSVファイル (*.csv)");
  const int hintX = openSummaryButton_->geometry().right() + 12;
  sweepChartHint_ = layout::label(this, {hintX, kOpenSummaryPlace.y() + 6, 280, 13},
                                  "グラフはウィンドウを広げると表示されます", bold13);

  sweepChartPanel_ = new QWidget(this);
  const auto choice = [&](const char* caption, QLabel*& label, QComboBox*& combo) {
    label = new QLabel(caption, sweepChartPanel_);
    label->setFont(bold13);
    combo = new QComboBox(sweepChartPanel_);
    combo->setFont(bold13);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setEnabled(false);
  };
  choice("縦軸", quantityCaption_, quantityComboBox_);
  choice("横軸", axisCaption_, axisComboBox_);
  choice("系列", seriesCaption_, seriesComboBox_);
  choice("固定", fixedCaption_, fixedComboBox_);
  sweepChart_ = new SweepChart(sweepChartPanel_);
  sweepChart_->setMinimumSize(kChartLeast);
  sweepChart_->setEnabled(false);

  auto* firstRow = new QHBoxLayout;
  for (const auto& [label, combo] :
       {std::pair{quantityCaption_, quantityComboBox_}, std::pair{axisCaption_, axisComboBox_},
        std::pair{seriesCaption_, seriesComboBox_}}) {
    firstRow->addWidget(label);
    firstRow->addWidget(combo);
    firstRow->addSpacing(8);
  }
  firstRow->addStretch(1);
  auto* secondRow = new QHBoxLayout;
  secondRow->addWidget(fixedCaption_);
  secondRow->addWidget(fixedComboBox_);
  secondRow->addStretch(1);
  auto* panel = new QVBoxLayout(sweepChartPanel_);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->setSpacing(4);
  panel->addLayout(firstRow);
  panel->addLayout(secondRow);
  panel->addWidget(sweepChart_, 1);

  sweepChartMenu_ = new QMenu(this);
  copySweepChartAction_ = sweepChartMenu_->addAction("Copy to Clipboard");
  saveSweepChartAction_ = sweepChartMenu_->addAction("Save as Bitmap");
  attachMenu(sweepChart_, sweepChartMenu_);
  sweepChartSaveDialog_ = new SaveDialog(this, "BMPファイル(*.bmp)|*.bmp", false);
  placeSweepChart();
}

// The layout names of the controls: what the issues and the tests call them.
void ExperimentPage::nameControls() {
  const std::pair<QObject*, const char*> names[] = {
      {this, "TabSheet3"},
      {batchModeCheckBox_, "CheckBox3"},
      {independentStreamsCheckBox_, "IndependentStreamsCheckBox"},
      {arrivalModelLabel_, "Label27"},
      {trialCountCaption_, "Label28"},
      {sweepHeadingLabels_[0], "Label29"},
      {sweepHeadingLabels_[1], "Label30"},
      {sweepHeadingLabels_[2], "Label31"},
      {batchServiceRadioGroup_, "RadioGroup1"},
      {trialCountEdit_, "Edit35"},
      {resultFileEdit_, "Edit36"},
      {chooseResultFileButton_, "Button3"},
      {resultFileSaveDialog_, "SaveDialog3"},
      {openSummaryButton_, "OpenSummaryButton"},
      {summaryOpenDialog_, "SummaryOpenDialog"},
      {sweepChartHint_, "SweepChartHint"},
      {sweepChartPanel_, "SweepChartPanel"},
      {quantityCaption_, "QuantityCaption"},
      {quantityComboBox_, "QuantityComboBox"},
      {axisCaption_, "AxisCaption"},
      {axisComboBox_, "AxisComboBox"},
      {seriesCaption_, "SeriesCaption"},
      {seriesComboBox_, "SeriesComboBox"},
      {fixedCaption_, "FixedCaption"},
      {fixedComboBox_, "FixedComboBox"},
      {sweepChart_, "SweepChart"},
      {sweepChartMenu_, "SweepChartPopupMenu"},
      {copySweepChartAction_, "CopySweepChart"},
      {saveSweepChartAction_, "SaveSweepChart"},
      {sweepChartSaveDialog_, "SweepChartSaveDialog"},
  };
  for (const auto& [control, name] : names) {
    control->setObjectName(name);
  }
  for (const SweepRowLayout& layout : kSweepRowLayouts) {
    const SweepRow& r = row(layout.parameter);
    r.box->setObjectName(layout.boxName);
    r.from->setObjectName(layout.fieldNames[0]);
    r.to->setObjectName(layout.fieldNames[1]);
    r.step->setObjectName(layout.fieldNames[2]);
  }
}

void ExperimentPage::bindHandlers() {
  HandlerGuard& g = guard_;
  g.onClick(chooseResultFileButton_, [this] { chooseResultFileClicked(); });
  g.on(batchModeCheckBox_, &QCheckBox::clicked, [this] { batchModeClicked(); });
  g.on(batchServiceRadioGroup_, &RadioGroup::chosen, [this] { batchServiceChosen(); });
  for (const SweepRow& sweepRow : sweepRows_) {
    g.on(sweepRow.box, &QCheckBox::clicked, [this, &sweepRow] { sweepBoxClicked(sweepRow); });
  }
  g.onClick(openSummaryButton_, [this] { openSummaryClicked(); });
  g.on(quantityComboBox_, &QComboBox::currentIndexChanged, [this] { drawSweepChart(); });
  g.on(axisComboBox_, &QComboBox::currentIndexChanged, [this] { chartAxisChosen(); });
  g.on(seriesComboBox_, &QComboBox::currentIndexChanged, [this] { chartSeriesChosen(); });
  g.on(fixedComboBox_, &QComboBox::currentIndexChanged, [this] { drawSweepChart(); });
  g.on(copySweepChartAction_, &QAction::triggered, [this] { copySweepChartClicked(); });
  g.on(saveSweepChartAction_, &QAction::triggered, [this] { saveSweepChartClicked(); });
}

const ExperimentPage::SweepRow& ExperimentPage::row(SweepParameter parameter) const {
  return sweepRows_[indexOf(parameter)];
}

std::vector<QWidget*> ExperimentPage::tabOrder() const {
  using P = SweepParameter;
  std::vector<QWidget*> order = {batchModeCheckBox_,
                                 independentStreamsCheckBox_,
                                 row(P::ArrivalOrder).box,
                                 row(P::ArrivalRate).box,
                                 row(P::ServiceOrder).box,
                                 batchServiceRadioGroup_->item(0),
                                 batchServiceRadioGroup_->item(1),
                                 batchServiceRadioGroup_->item(2),
                                 row(P::ServiceRate).box,
                                 row(P::MinRate).box,
                                 row(P::MaxRate).box,
                                 row(P::WindowCount).box,
                                 row(P::Capacity).box};
  // The fields in reading order: the upper block left, then right, then the service block.
  for (const P parameter : {P::ArrivalOrder, P::ArrivalRate, P::WindowCount, P::Capacity,
                            P::ServiceOrder, P::ServiceRate, P::MinRate, P::MaxRate}) {
    const SweepRow& r = row(parameter);
    order.insert(order.end(), {r.from, r.to, r.step});
  }
  order.insert(order.end(),
               {trialCountEdit_, resultFileEdit_, chooseResultFileButton_, openSummaryButton_,
                quantityComboBox_, axisComboBox_, seriesComboBox_, fixedComboBox_, sweepChart_});
  return order;
}

bool ExperimentPage::batchRequested() const {
  return batchModeCheckBox_->isChecked();
}

bool ExperimentPage::independentStreamsRequested() const {
  return independentStreamsCheckBox_->isChecked();
}

BatchEntries ExperimentPage::batchEntries(const SettingsEntries& settings) const {
  BatchEntries entries;
  entries.settings = settings;
  for (const SweepRow& r : sweepRows_) {
    entries.sweep(r.parameter) = {r.box->isChecked(), r.from->text().toStdString(),
                                  r.to->text().toStdString(), r.step->text().toStdString()};
  }
  const int service = batchServiceRadioGroup_->itemIndex();
  entries.service = service == 1   ? ServiceChoice::Uniform
                    : service == 2 ? ServiceChoice::Constant
                                   : ServiceChoice::Erlang;
  entries.trials = trialCountEdit_->text().toStdString();
  entries.fileName = resultFileEdit_->text().toStdString();
  return entries;
}

void ExperimentPage::batchModeClicked() {
  std::vector<QLabel*> captions = {arrivalModelLabel_, trialCountCaption_};
  captions.insert(captions.end(), sweepHeadingLabels_.begin(), sweepHeadingLabels_.end());
  const std::initializer_list<QWidget*> batchControls = {batchServiceRadioGroup_, trialCountEdit_,
                                                         resultFileEdit_, chooseResultFileButton_,
                                                         independentStreamsCheckBox_};
  if (batchModeCheckBox_->isChecked()) {
    for (const SweepRow& r : sweepRows_) {
      look::setTextColor(r.box, windowText());
    }
    for (QWidget* control : batchControls) {
      control->setEnabled(true);
      look::setTextColor(control, windowText());
    }
    for (QLabel* caption : captions) {
      look::setTextColor(caption, windowText());
    }
    look::setColor(trialCountEdit_, look::windowColor());
    look::setColor(resultFileEdit_, look::windowColor());
    // The boxes follow the model selected in the group, so the two always agree.
    for (const SweepParameter always : {SweepParameter::ArrivalOrder, SweepParameter::ArrivalRate,
                                        SweepParameter::WindowCount, SweepParameter::Capacity}) {
      row(always).box->setEnabled(true);
    }
    batchServiceChosen();
    return;
  }

  for (const SweepRow& r : sweepRows_) {
    r.box->setEnabled(false);
    look::setTextColor(r.box, look::inactiveCaption());
  }
  for (QWidget* control : batchControls) {
    control->setEnabled(false);
  }
  for (QLabel* caption : captions) {
    look::setTextColor(caption, look::inactiveCaption());
  }
  // Unchecking a box from here runs its own handler, as a click would.
  for (const SweepRow& r : sweepRows_) {
    if (r.box->isChecked()) {
      r.box->setChecked(false);
      r.box->clicked(false);
    }
  }
  for (QWidget* control : batchControls) {
    look::setTextColor(control, look::inactiveCaption());
  }
  look::setColor(trialCountEdit_, look::buttonFace());
  look::setColor(resultFileEdit_, look::buttonFace());
  for (const SweepRow& r : sweepRows_) {
    for (EntryEdit* field : {r.from, r.to, r.step}) {
      setFieldActive(field, false);
    }
  }
}

void ExperimentPage::sweepBoxClicked(const SweepRow& sweepRow) {
  const bool swept = sweepRow.box->isChecked();
  for (EntryEdit* field : {sweepRow.from, sweepRow.to, sweepRow.step}) {
    setFieldActive(field, swept);
  }
}

// Only the sweeps that belong to the batch's service model can be ticked.
void ExperimentPage::batchServiceChosen() {
  const int index = batchServiceRadioGroup_->itemIndex();
  if (index < 0 || index > 2) {
    return;
  }
  row(SweepParameter::ServiceOrder).box->setEnabled(index == 0);
  row(SweepParameter::ServiceRate).box->setEnabled(true);
  row(SweepParameter::MinRate).box->setEnabled(index == 1);
  row(SweepParameter::MaxRate).box->setEnabled(index == 1);
}

void ExperimentPage::chooseResultFileClicked() {
  if (resultFileSaveDialog_->execute()) {
    resultFileEdit_->setText(resultFileSaveDialog_->fileName());
  }
  if (!resultFileEdit_->text().contains(".txt", Qt::CaseSensitive)) {
    resultFileEdit_->setText(resultFileEdit_->text() + ".txt");
  }
}

void ExperimentPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeSweepChart();
}

void ExperimentPage::placeSweepChart() {
  const QSize least = sweepChartPanel_->minimumSizeHint();
  const QRect right(kChartLeft, kPageMargin, width() - kPageMargin - kChartLeft,
                    height() - 2 * kPageMargin);
  const QRect below(kPageMargin, kChartTop, width() - 2 * kPageMargin,
                    height() - kPageMargin - kChartTop);
  // A chart needs both height and width: the place whose shorter side is longer wins.
  const auto shorterSide = [](const QRect& r) { return std::min(r.width(), r.height()); };
  std::optional<QRect> place;
  for (const QRect& candidate : {right, below}) {
    const bool fits = candidate.width() >= least.width() && candidate.height() >= least.height();
    if (fits && (!place || shorterSide(candidate) > shorterSide(*place))) {
      place = candidate;
    }
  }
  if (place) {
    sweepChartPanel_->setGeometry(*place);
  }
  sweepChartPanel_->setVisible(place.has_value());
  sweepChartHint_->setVisible(!place);
}

void ExperimentPage::showSummaries(std::vector<SettingSummary> summaries) {
  if (summaries.empty()) {
    return;
  }
  summaries_ = std::move(summaries);
  sweepChart_->setEnabled(true);
  fillChartChoices();
  drawSweepChart();
}

void ExperimentPage::fillChartChoices() {
  const QSignalBlocker quiet(quantityComboBox_);
  const QSignalBlocker quietAxis(axisComboBox_);
  const QVariant quantity = quantityComboBox_->currentData();
  quantityComboBox_->clear();
  for (const std::string& key : chartQuantities(summaries_)) {
    quantityComboBox_->addItem(quantityName(key), QString::fromStdString(key));
  }
  quantityComboBox_->setCurrentIndex(std::max(quantityComboBox_->findData(quantity), 0));
  quantityComboBox_->setEnabled(quantityComboBox_->count() > 0);

  const std::optional<SweepParameter> series =
      seriesComboBox_->currentData().isValid()
          ? std::optional(static_cast<SweepParameter>(seriesComboBox_->currentData().toInt()))
          : std::nullopt;
  const QVariant axis = axisComboBox_->currentData();
  axisComboBox_->clear();
  for (const SweepParameter parameter : sweptParameters(summaries_)) {
    axisComboBox_->addItem(parameterSymbol(parameter), static_cast<int>(parameter));
  }
  axisComboBox_->setEnabled(axisComboBox_->count() > 0);
  if (axisComboBox_->count() == 0) {
    axisComboBox_->addItem("なし");
  }
  axisComboBox_->setCurrentIndex(std::max(axisComboBox_->findData(axis), 0));
  shownAxis_.reset();
  if (axisComboBox_->currentData().isValid()) {
    shownAxis_ = static_cast<SweepParameter>(axisComboBox_->currentData().toInt());
  }
  fillSeriesChoices(series);
}

void ExperimentPage::fillSeriesChoices(std::optional<SweepParameter> preferred) {
  const QSignalBlocker quiet(seriesComboBox_);
  seriesComboBox_->clear();
  for (const SweepParameter parameter : sweptParameters(summaries_)) {
    if (parameter != shownAxis_) {
      seriesComboBox_->addItem(parameterSymbol(parameter), static_cast<int>(parameter));
    }
  }
  seriesComboBox_->setEnabled(seriesComboBox_->count() > 1);
  if (seriesComboBox_->count() == 0) {
    seriesComboBox_->addItem("なし");
  }
  const int index = preferred ? seriesComboBox_->findData(static_cast<int>(*preferred)) : -1;
  seriesComboBox_->setCurrentIndex(std::max(index, 0));
  fillFixedChoices();
}

void ExperimentPage::fillFixedChoices() {
  const QSignalBlocker quiet(fixedComboBox_);
  fixedComboBox_->clear();
  const SweepChartChoice choice = chartChoice();
  if (shownAxis_) {
    for (const FixedValues& values : fixedChoices(summaries_, choice.axis, choice.series)) {
      if (!values.empty()) {
        fixedComboBox_->addItem(fixedValuesText(values));
      }
    }
  }
  fixedComboBox_->setEnabled(fixedComboBox_->count() > 1);
  if (fixedComboBox_->count() == 0) {
    fixedComboBox_->addItem("なし");
  }
}

SweepChartChoice ExperimentPage::chartChoice() const {
  SweepChartChoice choice;
  choice.quantity = quantityComboBox_->currentData().toString().toStdString();
  if (shownAxis_) {
    choice.axis = *shownAxis_;
  }
  if (seriesComboBox_->currentData().isValid()) {
    choice.series = static_cast<SweepParameter>(seriesComboBox_->currentData().toInt());
  }
  choice.fixedIndex = static_cast<std::size_t>(std::max(fixedComboBox_->currentIndex(), 0));
  return choice;
}

void ExperimentPage::drawSweepChart() {
  if (summaries_.empty()) {
    return;
  }
  if (!shownAxis_) {
    sweepChart_->showNothing("どのパラメータも設定ごとに同じです");
    return;
  }
  const SweepChartChoice choice = chartChoice();
  sweepChart_->draw(sweepChartData(summaries_, choice), choice.quantity, choice.axis,
                    choice.series);
}

void ExperimentPage::chartAxisChosen() {
  const std::optional<SweepParameter> previousAxis = shownAxis_;
  std::optional<SweepParameter> series = chartChoice().series;
  shownAxis_ = static_cast<SweepParameter>(axisComboBox_->currentData().toInt());
  // The parameter that was along the axis takes the place of the series it replaces there.
  if (series == shownAxis_) {
    series = previousAxis;
  }
  fillSeriesChoices(series);
  drawSweepChart();
}

void ExperimentPage::chartSeriesChosen() {
  fillFixedChoices();
  drawSweepChart();
}

void ExperimentPage::openSummaryClicked() {
  if (!resultFileEdit_->text().isEmpty()) {
    summaryOpenDialog_->setFileName(resultFileEdit_->text() + kSummarySuffix);
  }
  if (!summaryOpenDialog_->execute()) {
    return;
  }
  SummaryReading reading = readSummaryFile(summaryOpenDialog_->fileName().toStdString());
  if (!reading) {
    showProblem(guard_.messages(), reading.problem());
    return;
  }
  std::vector<SettingSummary>& summaries = *reading;
  if (summaries.empty()) {
    guard_.messages().showNotice("集計ファイル「" + summaryOpenDialog_->fileName() +
                                 "」に設定の集計がありません");
    return;
  }
  showSummaries(std::move(summaries));
}

void ExperimentPage::copySweepChartClicked() {
  copyChart(sweepChart_);
}

void ExperimentPage::saveSweepChartClicked() {
  saveChart(sweepChart_, *sweepChartSaveDialog_);
}
