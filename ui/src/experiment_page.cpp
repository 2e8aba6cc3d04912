/*
 * Builds the form for a batch of parameter sweeps and turns its contents into BatchEntries and
 * back. Each swept parameter has one row of controls, placed and named from a table and stored by
 * parameter, and reading, loading and locking work on those rows. What can be edited is decided in
 * three stages: the batch switch opens the form, the service model picks the service sweeps on
 * offer, and a row's box opens its three fields. The sweep chart lies beside the form rather than
 * in it, and moves or hides as the page is resized.
 */
#include "ui/experiment_page.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "batch/summary_file.h"
#include "ui/entry_edit.h"
#include "ui/handler_guard.h"
#include "ui/layout_helpers.h"
#include "ui/look.h"
#include "ui/radio_group.h"
#include "ui/save_dialog.h"
#include "ui/staffing_dialog.h"
#include "ui/sweep_chart_viewer.h"
#include "ui/texts.h"

using look::gothic;

namespace {

// Where each sweep row sits and what its controls are called in the layout. The From, To and
// Step fields lie 64 pixels apart on the row of the box.
struct SweepRowLayout {
  SweepParameter parameter;
  const char* caption;
  QRect box;
  // Left edge of the From field; the other two follow from it, so 80 stands for 80, 144 and 208.
  int firstFieldX;
  const char* boxName;
  std::array<const char*, 3> fieldNames;
};

// Every parameter needs an entry. buildSweepRows fills only the rows listed here, while the loops
// over the rows use the pointers of all of them without a null check.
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
// The open button's row ends at 342 + 25 = 367, so a chart placed below starts clear of it.
constexpr int kChartTop = 376;
constexpr int kPageMargin = 8;
const QRect kOpenSummaryPlace(16, 342, 145, 25);
// Right of the sweep chart's hint, in the row of the button that opens a summary.
const QRect kStaffingPlace(462, 342, 125, 25);

QColor windowText() {
  return QColor(0, 0, 0);
}

// The page's controls start disabled with the inactive look.
void inactive(QWidget* widget) {
  widget->setEnabled(false);
  look::setTextColor(widget, look::inactiveCaption());
}

// Changes the state and the colours but not the text, so a row that is unticked and ticked again
// shows what was typed before.
void setFieldActive(EntryEdit* field, bool active) {
  field->setEnabled(active);
  look::setColor(field, active ? look::windowColor() : look::buttonFace());
  look::setTextColor(field, active ? windowText() : look::inactiveCaption());
}

}  // namespace

/// The controls of one swept parameter.
struct ExperimentPage::SweepRow {
  SweepParameter parameter;
  QCheckBox* box;
  EntryEdit* from;
  EntryEdit* to;
  EntryEdit* step;
};

struct ExperimentPage::Controls {
  /// Every control of the batch's form, so that a batch in progress can lock them at once.
  QWidget* form;
  QCheckBox* batchModeCheckBox;
  QLabel* arrivalModelLabel;
  QLabel* trialCountCaption;
  std::array<QLabel*, 3> sweepHeadingLabels;  ///< "From To Step" over the three blocks
  RadioGroup* batchServiceRadioGroup;
  // Indexed by indexOf(parameter), not by the order of the layout table.
  std::array<SweepRow, kSweepParameterCount> sweepRows;
  EntryEdit* trialCountEdit;
  EntryEdit* resultFileEdit;
  QPushButton* chooseResultFileButton;
  QCheckBox* independentStreamsCheckBox;
  SaveDialog* resultFileSaveDialog;
  QPushButton* openSummaryButton;
  /// Opens the staffing dialog for the settings tab's model.
  QPushButton* staffingButton;
  // Null until the staffing button is first clicked; the same dialog is shown again after that.
  StaffingDialog* staffingDialog = nullptr;
  QLabel* sweepChartHint;
  SweepChartViewer* viewer;
};

ExperimentPage::ExperimentPage(HandlerGuard& guard, QWidget* parent)
    : QWidget(parent), guard_(guard), controls_(std::make_unique<Controls>()) {
  // The form comes first because the build steps create their controls on it. Naming and binding
  // come last because they use the pointers those steps store.
  controls_->form = new QWidget(this);
  buildControls();
  buildSweepRows();
  buildSweepChart();
  nameControls();
  bindHandlers();
}

// Defined here, where Controls is complete, because destroying the pointer to it needs the whole
// type.
ExperimentPage::~ExperimentPage() = default;

void ExperimentPage::buildControls() {
  Controls& c = *controls_;
  using layout::label;
  const QFont bold13 = gothic(13, true);
  const QFont bold15 = gothic(15, true);
  c.trialCountCaption =
      label(c.form, {400, 192, 181, 13}, tx("同一パラメ－タによる試行回数"), bold13);
  // nameControls gives out object names by position in this array: left block, right block, then
  // the service block.
  c.sweepHeadingLabels = {label(c.form, {88, 88, 160, 15}, "From      To      Step", bold15),
                          label(c.form, {368, 88, 160, 15}, "From      To      Step", bold15),
                          label(c.form, {208, 184, 160, 15}, "From      To      Step", bold15)};
  c.arrivalModelLabel =
      label(c.form, {32, 72, 155, 13}, tx("到着モデル\u3000アーラン分布"), bold13);
  for (QLabel* caption : {c.trialCountCaption, c.sweepHeadingLabels[0], c.sweepHeadingLabels[1],
                          c.sweepHeadingLabels[2], c.arrivalModelLabel}) {
    look::setTextColor(caption, look::inactiveCaption());
  }

  // The order of the items carries meaning. batchServiceChosen compares the index with 0 and 1,
  // and batchEntries and setBatchEntries convert it to and from the service choice, so a reordered
  // or added item needs changes there too.
  c.batchServiceRadioGroup = new RadioGroup(
      tx("サービスモデル"), {tx("アーラン分布"), tx("一様分布"), tx("一定分布")}, 1, c.form);
  c.batchServiceRadioGroup->setGeometry(16, 184, 105, 145);
  c.batchServiceRadioGroup->setFont(gothic(12, true));
  c.batchServiceRadioGroup->arrangeItems();
  c.batchServiceRadioGroup->setItemIndex(0);
  inactive(c.batchServiceRadioGroup);

  c.batchModeCheckBox =
      layout::checkBox(c.form, {32, 32, 145, 17}, tx("バッチ処理を行う"), bold15, false);
  c.independentStreamsCheckBox = layout::checkBox(
      c.form, {304, 32, 290, 17}, tx("独立乱数ストリーム（並列実行）"), bold15, false);
  inactive(c.independentStreamsCheckBox);

  const auto field = [&](int x, int y, const QString& text, int width) {
    EntryEdit* edit = layout::edit(c.form, {x, y, width, 23}, text, bold15);
    inactive(edit);
    // inactive() sets only the text colour, so the grey background of a closed field is set
    // separately.
    look::setColor(edit, look::buttonFace());
    return edit;
  };
  c.trialCountEdit = field(456, 216, "10", 65);
  c.resultFileEdit = field(408, 296, "", 169);

  QFont buttonFont = bold15;
  buttonFont.setFamilies({"Lucida Sans Unicode", "DejaVu Sans", "sans-serif"});
  c.chooseResultFileButton =
      layout::button(c.form, {448, 256, 81, 25}, tx("保存先・・・"), buttonFont);
  c.chooseResultFileButton->setEnabled(false);
  look::setTextColor(c.chooseResultFileButton, look::inactiveCaptionText());
  c.resultFileSaveDialog = new SaveDialog(c.form, "Text File (*.txt)|*.txt", true);
}

void ExperimentPage::buildSweepRows() {
  Controls& c = *controls_;
  const QFont bold15 = gothic(15, true);
  // A default BatchEntries supplies the starting texts, so the fields open with the values a fresh
  // set of entries holds.
  const BatchEntries defaults;
  for (const SweepRowLayout& layout : kSweepRowLayouts) {
    const SweepEntries& texts = defaults.sweep(layout.parameter);
    SweepRow& row = c.sweepRows[indexOf(layout.parameter)];
    row.parameter = layout.parameter;
    row.box = layout::checkBox(c.form, layout.box, tx(layout.caption), bold15, false);
    inactive(row.box);
    const QString fieldTexts[] = {QString::fromStdString(texts.from),
                                  QString::fromStdString(texts.to),
                                  QString::fromStdString(texts.step)};
    EntryEdit* fields[3];
    for (int i = 0; i < 3; ++i) {
      // Fields 57 wide at steps of 64 leave 7 pixels between neighbours. All three share the top
      // edge of the row's box.
      fields[i] = layout::edit(c.form, {layout.firstFieldX + 64 * i, layout.box.y(), 57, 23},
                               fieldTexts[i], bold15);
      setFieldActive(fields[i], false);
    }
    row.from = fields[0];
    row.to = fields[1];
    row.step = fields[2];
  }
}

void ExperimentPage::buildSweepChart() {
  Controls& c = *controls_;
  const QFont bold13 = gothic(13, true);
  c.openSummaryButton = layout::button(c.form, kOpenSummaryPlace, tx("集計ファイルを開く"), bold13);
  // QRect::right() is the last pixel inside the rectangle. With the button at 16 and 145 wide that
  // is 160, so the hint starts at 172 and ends before 452, short of the staffing button at 462.
  const int hintX = c.openSummaryButton->geometry().right() + 12;
  c.sweepChartHint = layout::label(c.form, {hintX, kOpenSummaryPlace.y() + 6, 280, 13},
                                   tx("グラフはウィンドウを広げると表示されます"), bold13);
  // A child of the page and not of the form, so the chart stays usable while lockForm has the form
  // disabled.
  c.viewer = new SweepChartViewer(guard_, this);
  // Has to wait until both the viewer and the hint exist, since it shows one and hides the other.
  placeSweepChart();
  c.staffingButton = layout::button(c.form, kStaffingPlace, tx("必要な窓口数…"), bold13);
  c.staffingButton->setToolTip(
      tx("目標（平均待ち時間・サービス水準・呼損率）を満たす最少の窓口数"));
}

// The staffing dialog's callback reads settings_ each time it is called, so a source set after the
// dialog was created still takes effect. Without a source the dialog gets default settings.
void ExperimentPage::setSettingsSource(std::function<SettingsEntries()> settings) {
  settings_ = std::move(settings);
}

// The layout names of the controls: what the issues and the tests call them.
void ExperimentPage::nameControls() {
  Controls& c = *controls_;
  const std::pair<QObject*, const char*> names[] = {
      {this, "TabSheet3"},
      {c.batchModeCheckBox, "CheckBox3"},
      {c.independentStreamsCheckBox, "IndependentStreamsCheckBox"},
      {c.arrivalModelLabel, "Label27"},
      {c.trialCountCaption, "Label28"},
      {c.sweepHeadingLabels[0], "Label29"},
      {c.sweepHeadingLabels[1], "Label30"},
      {c.sweepHeadingLabels[2], "Label31"},
      {c.batchServiceRadioGroup, "RadioGroup1"},
      {c.trialCountEdit, "Edit35"},
      {c.resultFileEdit, "Edit36"},
      {c.chooseResultFileButton, "Button3"},
      {c.resultFileSaveDialog, "SaveDialog3"},
      {c.openSummaryButton, "OpenSummaryButton"},
      {c.staffingButton, "StaffingButton"},
      {c.sweepChartHint, "SweepChartHint"},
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
  Controls& c = *controls_;
  HandlerGuard& g = guard_;
  g.onClick(c.chooseResultFileButton, [this] { chooseResultFileClicked(); });
  // clicked is emitted for the user's clicks but not for setChecked. Code that ticks a box itself
  // must therefore run the handler too, as setBatchEntries and batchModeClicked do; otherwise the
  // fields would keep the state of the old tick.
  g.on(c.batchModeCheckBox, &QCheckBox::clicked, [this] { batchModeClicked(); });
  g.on(c.batchServiceRadioGroup, &RadioGroup::chosen, [this] { batchServiceChosen(); });
  for (const SweepRow& sweepRow : c.sweepRows) {
    // The handler keeps a reference to the row inside Controls, not a copy. The array must
    // therefore stay where it is for as long as the boxes can send clicks.
    g.on(sweepRow.box, &QCheckBox::clicked, [this, &sweepRow] { sweepBoxClicked(sweepRow); });
  }
  // A summary file opened next to the result file named here is the one to suggest.
  g.onClick(c.staffingButton, [this] {
    Controls& controls = *controls_;
    if (controls.staffingDialog == nullptr) {
      controls.staffingDialog =
          new StaffingDialog([this] { return settings_ ? settings_() : SettingsEntries{}; }, this);
    }
    controls.staffingDialog->show();
    // show() does nothing for a dialog that is already open, so raise() brings it out from behind
    // other windows.
    controls.staffingDialog->raise();
  });
  g.onClick(c.openSummaryButton, [this] {
    const QString resultFile = controls_->resultFileEdit->text();
    // The suffix follows the whole name, extension included. With no result file named, an empty
    // string is passed, since the suffix alone would suggest a file that belongs to no batch.
    controls_->viewer->openSummary(resultFile.isEmpty() ? QString() : resultFile + kSummarySuffix);
  });
}

const ExperimentPage::SweepRow& ExperimentPage::row(SweepParameter parameter) const {
  const Controls& c = *controls_;
  return c.sweepRows[indexOf(parameter)];
}

// Only returns the sequence and sets no focus order itself. The boxes and the service model come
// before the text fields, so what opens a field is reached before the field.
std::vector<QWidget*> ExperimentPage::tabOrder() const {
  const Controls& c = *controls_;
  using P = SweepParameter;
  std::vector<QWidget*> order = {c.batchModeCheckBox,
                                 c.independentStreamsCheckBox,
                                 row(P::ArrivalOrder).box,
                                 row(P::ArrivalRate).box,
                                 row(P::ServiceOrder).box,
                                 c.batchServiceRadioGroup->item(0),
                                 c.batchServiceRadioGroup->item(1),
                                 c.batchServiceRadioGroup->item(2),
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
  // With 13 switches and boxes and 8 rows of 3 fields before them, these five make 42 controls
  // ahead of the chart's own.
  order.insert(order.end(), {c.trialCountEdit, c.resultFileEdit, c.chooseResultFileButton,
                             c.openSummaryButton, c.staffingButton});
  const std::vector<QWidget*> chart = c.viewer->tabOrder();
  order.insert(order.end(), chart.begin(), chart.end());
  return order;
}

bool ExperimentPage::batchRequested() const {
  const Controls& c = *controls_;
  return c.batchModeCheckBox->isChecked();
}

bool ExperimentPage::independentStreamsRequested() const {
  const Controls& c = *controls_;
  return c.independentStreamsCheckBox->isChecked();
}

// Takes the texts exactly as typed, with no parsing or checking. Rows that are not ticked are
// included as well, marked only by their swept flag, so a saved set of entries keeps their values.
BatchEntries ExperimentPage::batchEntries(const SettingsEntries& settings) const {
  const Controls& c = *controls_;
  BatchEntries entries;
  entries.settings = settings;
  for (const SweepRow& r : c.sweepRows) {
    entries.sweep(r.parameter) = {r.box->isChecked(), r.from->text().toStdString(),
                                  r.to->text().toStdString(), r.step->text().toStdString()};
  }
  entries.service = serviceChoiceAt(c.batchServiceRadioGroup->itemIndex());
  entries.trials = c.trialCountEdit->text().toStdString();
  entries.fileName = c.resultFileEdit->text().toStdString();
  return entries;
}

// Texts are loaded whether or not batch mode is on, so they are in place when it is switched on
// later. Ticks survive only with batch mode on, because switching it off clears them.
void ExperimentPage::setBatchEntries(const BatchEntries& entries, bool batchMode,
                                     bool independentStreams) {
  Controls& c = *controls_;
  for (const SweepRow& r : c.sweepRows) {
    const SweepEntries& e = entries.sweep(r.parameter);
    r.box->setChecked(e.swept);
    r.from->setText(QString::fromStdString(e.from));
    r.to->setText(QString::fromStdString(e.to));
    r.step->setText(QString::fromStdString(e.step));
  }
  // Must be set before batchModeClicked runs below, which reads this index to decide which service
  // boxes are enabled.
  c.batchServiceRadioGroup->setItemIndex(indexOf(entries.service));
  c.trialCountEdit->setText(QString::fromStdString(entries.trials));
  c.resultFileEdit->setText(QString::fromStdString(entries.fileName));
  c.independentStreamsCheckBox->setChecked(independentStreams);
  // The switch's handler sets what may be ticked and what is grey, as a click would; a row
  // ticked in the file then shows its fields.
  c.batchModeCheckBox->setChecked(batchMode);
  batchModeClicked();
  for (const SweepRow& r : c.sweepRows) {
    // A tick is kept only where the service model allows the sweep: with the uniform model, a tick
    // on the service order is dropped. isEnabled() is also false while a parent is disabled, so
    // the form must not be locked during this call, or every tick would be lost.
    r.box->setChecked(batchMode && entries.sweep(r.parameter).swept && r.box->isEnabled());
    sweepBoxClicked(r);
  }
}

// Switching on enables the general controls and the sweep boxes but no sweep fields, which wait
// for their own box. Switching off disables everything except the switch itself and the two
// buttons below, and clears the ticks, while the typed texts stay.
void ExperimentPage::batchModeClicked() {
  Controls& c = *controls_;
  std::vector<QLabel*> captions = {c.arrivalModelLabel, c.trialCountCaption};
  captions.insert(captions.end(), c.sweepHeadingLabels.begin(), c.sweepHeadingLabels.end());
  const std::initializer_list<QWidget*> batchControls = {c.batchServiceRadioGroup, c.trialCountEdit,
                                                         c.resultFileEdit, c.chooseResultFileButton,
                                                         c.independentStreamsCheckBox};
  if (c.batchModeCheckBox->isChecked()) {
    for (const SweepRow& r : c.sweepRows) {
      look::setTextColor(r.box, windowText());
    }
    for (QWidget* control : batchControls) {
      control->setEnabled(true);
      look::setTextColor(control, windowText());
    }
    for (QLabel* caption : captions) {
      look::setTextColor(caption, windowText());
    }
    look::setColor(c.trialCountEdit, look::windowColor());
    look::setColor(c.resultFileEdit, look::windowColor());
    // The boxes follow the model selected in the group, so the two always agree.
    for (const SweepParameter always : {SweepParameter::ArrivalOrder, SweepParameter::ArrivalRate,
                                        SweepParameter::WindowCount, SweepParameter::Capacity}) {
      row(always).box->setEnabled(true);
    }
    // Settles the four service boxes, which the loop above leaves out because they depend on the
    // chosen model.
    batchServiceChosen();
    return;
  }

  for (const SweepRow& r : c.sweepRows) {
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
  for (const SweepRow& r : c.sweepRows) {
    if (r.box->isChecked()) {
      // The box is unticked before the signal goes out because the row's handler looks at the box
      // and not at the signal's argument.
      r.box->setChecked(false);
      r.box->clicked(false);
    }
  }
  for (QWidget* control : batchControls) {
    look::setTextColor(control, look::inactiveCaption());
  }
  look::setColor(c.trialCountEdit, look::buttonFace());
  look::setColor(c.resultFileEdit, look::buttonFace());
  // The handlers run above closed only the rows that had been ticked; this brings all rows to the
  // same closed look.
  for (const SweepRow& r : c.sweepRows) {
    for (EntryEdit* field : {r.from, r.to, r.step}) {
      setFieldActive(field, false);
    }
  }
}

// Takes the state from the box itself, so it can be called directly after setChecked as well as
// from a click.
void ExperimentPage::sweepBoxClicked(const SweepRow& sweepRow) {
  const bool swept = sweepRow.box->isChecked();
  for (EntryEdit* field : {sweepRow.from, sweepRow.to, sweepRow.step}) {
    setFieldActive(field, swept);
  }
}

// Only the sweeps that belong to the batch's service model can be ticked.
void ExperimentPage::batchServiceChosen() {
  Controls& c = *controls_;
  const int index = c.batchServiceRadioGroup->itemIndex();
  // An index outside the three models leaves the boxes as they are.
  if (index < 0 || index > 2) {
    return;
  }
  // The service rate can be swept under each model. The Erlang model (0) adds the order, the
  // uniform model (1) adds the minimum and maximum rates, and the constant model (2) adds nothing.
  row(SweepParameter::ServiceOrder).box->setEnabled(index == 0);
  row(SweepParameter::ServiceRate).box->setEnabled(true);
  row(SweepParameter::MinRate).box->setEnabled(index == 1);
  row(SweepParameter::MaxRate).box->setEnabled(index == 1);
}

void ExperimentPage::chooseResultFileClicked() {
  Controls& c = *controls_;
  const bool chosen = c.resultFileSaveDialog->execute();
  if (chosen) {
    c.resultFileEdit->setText(c.resultFileSaveDialog->fileName());
  }
  if (!c.resultFileEdit->text().contains(".txt", Qt::CaseSensitive)) {
    c.resultFileEdit->setText(c.resultFileEdit->text() + ".txt");
  }
  // Passes on the name as the field now shows it, with any .txt added above, rather than the one
  // the dialog returned. replacingNeedsAsking compares whole names, so run and run.txt would count
  // as different files.
  if (chosen) {
    replacingConfirmed(c.resultFileEdit->text());  // the dialog asked
  }
}

// The names are compared as text, so another spelling of a confirmed path is asked about again. A
// name that does not exist yet, or that is a folder, needs no question here.
bool ExperimentPage::replacingNeedsAsking(const QString& fileName) const {
  return fileName != confirmedFileName_ && QFileInfo(fileName).isFile();
}

void ExperimentPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The form covers the whole page. The viewer is its sibling, created later, and so lies on top
  // of it where the two overlap.
  controls_->form->setGeometry(rect());
  placeSweepChart();
}

void ExperimentPage::showSummaries(std::vector<SettingSummary> summaries) {
  controls_->viewer->showSummaries(std::move(summaries));
}

// Tries the two free areas of the page and takes one only if it holds the viewer's minimum size,
// so on a small page the hint appears in place of the chart.
void ExperimentPage::placeSweepChart() {
  Controls& c = *controls_;
  const QSize least = c.viewer->minimumSizeHint();
  const QRect right(kChartLeft, kPageMargin, width() - kPageMargin - kChartLeft,
                    height() - 2 * kPageMargin);
  const QRect below(kPageMargin, kChartTop, width() - 2 * kPageMargin,
                    height() - kPageMargin - kChartTop);
  // A chart needs both height and width: the place whose shorter side is longer wins.
  const auto shorterSide = [](const QRect& r) { return std::min(r.width(), r.height()); };
  std::optional<QRect> place;
  for (const QRect& candidate : {right, below}) {
    const bool fits = candidate.width() >= least.width() && candidate.height() >= least.height();
    // On a page of 1000 by 700 the right place is 400 by 684 and the lower one 984 by 316, so the
    // right one wins with 400 against 316. At a width of 800 the right place shrinks to 200 and
    // the lower one wins, if it fits. A tie goes to the right, which is tried first.
    if (fits && (!place || shorterSide(candidate) > shorterSide(*place))) {
      place = candidate;
    }
  }
  // With no place the viewer keeps its last geometry and is only hidden. One of the viewer and the
  // hint is shown at a time.
  if (place) {
    c.viewer->setGeometry(*place);
  }
  c.viewer->setVisible(place.has_value());
  c.sweepChartHint->setVisible(!place);
}

// Disabling the parent leaves each control's own setting alone, so unlocking brings back the
// earlier mix of open and closed fields without running any handler. The buttons for summaries and
// staffing are on the form and are locked with it.
void ExperimentPage::lockForm(bool locked) {
  controls_->form->setEnabled(!locked);
}
