/*
 * Builds the page on which a queueing model is entered and keeps the figures beside the fields in
 * step with them: reciprocals, the notation and the traffic density ρ. The build methods create
 * the widgets and store pointers to them in one Controls struct, which the other methods share, so
 * building comes before naming, explaining and binding. When a field is left, its handler reads
 * the page through values(), checks it, and either refuses the entry with a message or updates the
 * labels. refreshDensity reports the first problem it meets, while the quiet variants show a dash
 * instead, for changes that should not raise a notice. setEntries writes a whole set of entries
 * into the widgets and brings by hand what the handlers would have brought; entries() reads the
 * texts back unparsed.
 */
#include "ui/settings_page.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "input/entry_rules.h"
#include "input/model_notation.h"
#include "input/text_conversion.h"
#include "results/number_format.h"
#include "ui/entry_edit.h"
#include "ui/handler_guard.h"
#include "ui/layout_helpers.h"
#include "ui/look.h"
#include "ui/problem_display.h"
#include "ui/radio_group.h"
#include "ui/texts.h"

using look::gothic;

namespace {

// The reciprocals and ρ are shown with precision 6 and 3 decimals; the μ worked out for the
// uniform model uses 3 and 3.
QString fixedText(double x, int precision, int decimals) {
  return QString::fromStdString(formatFixed(x, precision, decimals));
}

// For strings from the core code, which are UTF-8. Inside setNotationText a parameter of the same
// name hides this function.
QString text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// The colour is set explicitly, so setEnabled alone would leave a locked field looking open, or
// the reverse. Switch entry fields through here to keep state and colour together.
void setFieldEnabled(EntryEdit* field, bool enabled) {
  field->setEnabled(enabled);
  look::setColor(field, enabled ? look::windowColor() : look::buttonFace());
}

}  // namespace

// Plain pointers that own nothing: the widgets belong to their Qt parents, the page or a box on
// it. make_unique value-initializes the struct, so a pointer is null until its build method has
// run. A new control needs a member here, its creation in a build method and, if it is to be found
// by name, a row in nameControls.
struct SettingsPage::Controls {
  QGroupBox* arrivalGroup;
  QLabel* arrivalModelCaption;
  QLabel* arrivalDistributionCaption;
  QLabel* arrivalOrderHint;
  QLabel* arrivalOrderCaption;
  QLabel* arrivalRateCaption;
  // Holds the reciprocal of the field's text whichever unit is chosen, so its own meaning flips
  // with the unit.
  QLabel* arrivalTimeLabel;  ///< 1/λ (or λ) under the arrival field

  QGroupBox* serviceGroup;
  QGroupBox* serviceModelGroup;
  QLabel* serviceOrderHint;
  QRadioButton* erlangServiceRadioButton;
  QRadioButton* uniformServiceRadioButton;
  QRadioButton* constantServiceRadioButton;
  QLabel* serviceOrderCaption;
  QLabel* serviceRateCaption;
  QLabel* serviceTimeLabel;  ///< 1/μ (or μ) under the service field
  QLabel* minServiceCaption;
  QLabel* maxServiceCaption;
  QLabel* minServiceTimeLabel;
  QLabel* maxServiceTimeLabel;

  EntryEdit* arrivalRateEdit;
  EntryEdit* serviceRateEdit;
  EntryEdit* arrivalOrderEdit;
  EntryEdit* serviceOrderEdit;
  EntryEdit* minServiceEdit;
  EntryEdit* maxServiceEdit;

  // Doubles as a warning light: showDensity turns it red for an overload that is not allowed.
  QFrame* densityPanel;
  /// Under the density panel, once the unit was changed: how λ and μ are read now.
  QLabel* unitNote;
  QLabel* densityFormulaLabel;
  QLabel* densityLabel;
  QPushButton* densityButton;
  QCheckBox* overloadCheckBox;

  QFrame* notationPanel;
  QLabel* arrivalWordsLabel;
  QLabel* serviceWordsLabel;
  QLabel* capacityWordsLabel;
  QLabel* arrivalNotationLabel;
  QLabel* serviceNotationLabel;
  QLabel* capacityNotationLabel;

  // Item 0 reads the fields as rates, item 1 as mean times; meanTimes() and setEntries rely on
  // these positions.
  RadioGroup* unitRadioGroup;

  QGroupBox* runGroup;
  QLabel* windowCountCaption;
  QLabel* endTimeCaption;
  QLabel* capacityCaption;
  EntryEdit* windowCountEdit;
  EntryEdit* endTimeEdit;
  EntryEdit* capacityEdit;
  QCheckBox* unboundedCheckBox;

  QLabel* seedCaption;
  QCheckBox* seedFromClockCheckBox;
  EntryEdit* seedEdit;
};

SettingsPage::SettingsPage(HandlerGuard& guard, QWidget* parent)
    : QWidget(parent), guard_(guard), controls_(std::make_unique<Controls>()) {
  // Set on the page before the children exist; those given no font of their own take it over from
  // their parent.
  setFont(gothic(13, false));
  buildArrivalGroup();
  buildServiceGroup();
  buildPanels();
  buildRunGroup();
  buildSeedRow();
  const Controls& c = *controls_;
  // The entry fields lie over the group boxes that name them.
  for (QWidget* field : {c.arrivalRateEdit, c.serviceRateEdit, c.arrivalOrderEdit,
                         c.serviceOrderEdit, c.minServiceEdit, c.maxServiceEdit}) {
    // These fields are children of the page, not of the group boxes, so box and field are siblings
    // and the stacking order decides which one is seen and gets the mouse. Without raising, a box
    // could cover its fields.
    field->raise();
  }
  // The last three steps dereference the stored pointers, so they must follow all the build
  // methods. Binding comes last, so the initial values set while building run no handler.
  nameControls();
  explainFields();
  bindHandlers();
}

// Defined here because destroying the unique_ptr needs the complete Controls type, which only this
// source file has. It frees the struct of pointers; the widgets go afterwards, when the QWidget
// base deletes its children.
SettingsPage::~SettingsPage() = default;

void SettingsPage::buildArrivalGroup() {
  Controls& c = *controls_;
  using layout::label;
  c.arrivalGroup = new QGroupBox(tx("到着率λ"), this);
  c.arrivalGroup->setGeometry(24, 24, 257, 121);
  c.arrivalGroup->setFont(gothic(13, true));
  // The text is written out to match the field's initial "0.80": 1/0.80 = 1.250. The constructor
  // computes none of these figures, so a changed initial entry needs its label changed too.
  c.arrivalTimeLabel = label(c.arrivalGroup, {198, 100, 40, 12}, "1.250", gothic(12, false));
  c.arrivalModelCaption = label(c.arrivalGroup, {16, 32, 40, 13}, tx("モデル"), gothic(13, true));
  c.arrivalOrderHint =
      label(c.arrivalGroup, {16, 72, 98, 13}, tx("（r=1:指数分布）"), gothic(13, true));
  c.arrivalRateCaption = label(c.arrivalGroup, {134, 80, 30, 12}, "λ", gothic(12, true));
  c.arrivalOrderCaption = label(c.arrivalGroup, {138, 38, 7, 15}, tx("ｒ"), gothic(15, true));
  c.arrivalDistributionCaption =
      label(c.arrivalGroup, {24, 56, 77, 13}, tx("アーラン分布"), gothic(13, true));

  const QFont entry = gothic(15, true);
  // In page coordinates, while the captions are placed relative to their box. The box starts at
  // (24, 24), so this field lies at (166, 72) within it and ends at y = 95, just above the
  // reciprocal label at y = 100.
  c.arrivalRateEdit = layout::edit(this, {190, 96, 57, 23}, "0.80", entry);
  c.arrivalOrderEdit = layout::edit(this, {190, 56, 57, 23}, "1", entry);
  look::setColor(c.arrivalOrderEdit, look::white());
}

void SettingsPage::buildServiceGroup() {
  Controls& c = *controls_;
  using layout::label;
  c.serviceGroup = new QGroupBox(tx("サービス率μ"), this);
  c.serviceGroup->setGeometry(24, 160, 257, 201);
  c.serviceGroup->setFont(gothic(13, true));
  c.minServiceCaption = label(c.serviceGroup, {142, 120, 27, 13}, "Min.", gothic(13, true));
  c.maxServiceCaption = label(c.serviceGroup, {142, 166, 29, 13}, "Max.", gothic(13, true));
  c.maxServiceTimeLabel = label(c.serviceGroup, {199, 184, 40, 12}, "2.857", gothic(12, false));
  c.minServiceTimeLabel = label(c.serviceGroup, {199, 137, 40, 12}, "6.666", gothic(12, false));
  // Matches the initial "0.25" below: 1/0.25 = 4.000.
  c.serviceTimeLabel = label(c.serviceGroup, {199, 88, 40, 12}, "4.000", gothic(12, false));
  c.serviceOrderCaption = label(c.serviceGroup, {142, 34, 10, 15}, tx("ｋ"), gothic(15, true));
  c.serviceRateCaption = label(c.serviceGroup, {140, 72, 30, 13}, "μ", gothic(13, true));

  // The three model buttons share this box as parent, and Qt makes radio buttons with the same
  // parent exclude one another. Moved to different parents, they could be selected together.
  c.serviceModelGroup = new QGroupBox(tx("モデル"), c.serviceGroup);
  c.serviceModelGroup->setGeometry(16, 24, 113, 161);
  c.serviceOrderHint =
      label(c.serviceModelGroup, {10, 56, 99, 13}, tx("（k=1:指数分布）"), gothic(13, true));
  c.erlangServiceRadioButton = new QRadioButton(tx("アーラン分布"), c.serviceModelGroup);
  c.erlangServiceRadioButton->setGeometry(8, 32, 100, 17);
  c.erlangServiceRadioButton->setFont(gothic(12, true));
  // No handler is bound yet, so this selection triggers nothing; the state that goes with it, Min.
  // and Max. locked, is set by hand at the end of this method.
  c.erlangServiceRadioButton->setChecked(true);
  c.uniformServiceRadioButton = new QRadioButton(tx("一様分布"), c.serviceModelGroup);
  c.uniformServiceRadioButton->setGeometry(8, 80, 100, 17);
  c.constantServiceRadioButton = new QRadioButton(tx("一定分布"), c.serviceModelGroup);
  c.constantServiceRadioButton->setGeometry(8, 128, 100, 17);

  const QFont entry = gothic(15, true);
  c.serviceRateEdit = layout::edit(this, {196, 224, 53, 23}, "0.25", entry);
  c.serviceOrderEdit = layout::edit(this, {196, 186, 53, 23}, "2", entry);
  look::setColor(c.serviceOrderEdit, look::white());
  c.minServiceEdit = layout::edit(this, {196, 272, 53, 23}, "0.15", entry);
  c.maxServiceEdit = layout::edit(this, {196, 316, 53, 23}, "0.35", entry);
  // The bounds belong to the uniform model only. Their texts stay in place while locked and are
  // used once that model is chosen.
  setFieldEnabled(c.minServiceEdit, false);
  setFieldEnabled(c.maxServiceEdit, false);
}

void SettingsPage::buildPanels() {
  Controls& c = *controls_;
  using layout::label;
  c.densityPanel = new QFrame(this);
  c.densityPanel->setGeometry(312, 280, 257, 81);
  c.densityPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  c.densityPanel->setLineWidth(2);
  c.densityPanel->setFont(gothic(13, false));
  look::setColor(c.densityPanel, look::buttonFace());
  c.densityFormulaLabel =
      label(c.densityPanel, {134, 18, 87, 12}, tx("ρ=λ/(μ・s)  "), gothic(12, true));
  // The initial ρ for the initial entries: λ = 0.80, μ = 0.25 and s = 4 give 0.80/(0.25 × 4) =
  // 0.800. It has to be kept in step with those texts by hand.
  c.densityLabel = label(c.densityPanel, {168, 42, 80, 16}, "0.800", gothic(16, true));
  c.densityButton =
      layout::button(c.densityPanel, {16, 8, 92, 33}, tx("トラフィック密度"), gothic(12, true));
  c.overloadCheckBox = layout::checkBox(c.densityPanel, {16, 52, 137, 17},
                                        tx("ρ>1でもシミュレート"), gothic(12, true), false);

  c.notationPanel = new QFrame(this);
  c.notationPanel->setGeometry(312, 216, 257, 57);
  c.notationPanel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  c.notationPanel->setLineWidth(1);
  c.notationPanel->setMidLineWidth(1);
  c.notationPanel->setFont(gothic(12, true));
  // The initial words and letters are literals too. Later texts go through setNotationText, which
  // also moves the labels, so the positions given here hold only until the first change.
  c.arrivalNotationLabel = label(c.notationPanel, {120, 30, 24, 16}, "M/", gothic(16, true));
  c.serviceWordsLabel =
      label(c.notationPanel, {104, 8, 140, 13}, tx("アーランサービス"), gothic(13, true));
  c.capacityWordsLabel =
      label(c.notationPanel, {32, 32, 70, 13}, tx("行列無限大"), gothic(13, true));
  c.capacityNotationLabel = label(c.notationPanel, {184, 30, 40, 15}, "(∞)", gothic(15, true));
  c.arrivalWordsLabel = label(c.notationPanel, {40, 8, 66, 13}, tx("指数到着、"), gothic(13, true));
  c.serviceNotationLabel = label(c.notationPanel, {144, 30, 40, 16}, "Ek/s", gothic(16, true));
  // The layout's places fit the Japanese words; other words are laid out as a change would.
  if (windowInEnglish()) {
    // Giving the label its own text changes no wording; the call is made for the layout it does.
    // One call is enough, as it arranges both lines, and it must come after the six notation
    // labels are made.
    setNotationText(c.arrivalWordsLabel, c.arrivalWordsLabel->text());
  }

  c.unitRadioGroup = new RadioGroup(tx("単位 ( t =Sec/Min/Hour/Day )"),
                                    {tx(" （人/t）"), tx(" （t/人）")}, 2, this);
  c.unitRadioGroup->setGeometry(312, 160, 257, 49);
  c.unitRadioGroup->setFont(gothic(12, true));
  c.unitRadioGroup->arrangeItems();
  // Starts with the texts read as rates. The handler for a chosen unit is not bound yet, so no
  // note appears.
  c.unitRadioGroup->setItemIndex(0);

  // Empty means that the unit has not been changed since the entries were set. rateFieldLeft tests
  // for this, so the text is state as well as display.
  c.unitNote = label(this, {312, 364, 257, 13}, QString(), gothic(10, false));
}

void SettingsPage::buildRunGroup() {
  Controls& c = *controls_;
  using layout::label;
  c.runGroup = new QGroupBox(QString(), this);
  c.runGroup->setGeometry(312, 24, 257, 121);
  c.runGroup->setFont(gothic(13, false));
  c.windowCountCaption =
      label(c.runGroup, {15, 33, 75, 12}, tx("窓口数\u3000   s "), gothic(12, true));
  c.endTimeCaption = label(c.runGroup, {15, 64, 69, 12}, tx("終了時刻\u3000T"), gothic(12, true));
  c.capacityCaption = label(c.runGroup, {15, 98, 74, 12}, tx("最大系内数N"), gothic(12, true));
  const QFont entry = gothic(15, true);
  // The fields of this box are its own children, placed in its coordinates, and so need no
  // raising, unlike those for arrivals and service.
  c.windowCountEdit = layout::edit(c.runGroup, {112, 26, 57, 23}, "4", entry);
  c.endTimeEdit = layout::edit(c.runGroup, {112, 56, 57, 23}, "1000", entry);
  // An end time may run to eleven digits (10¹⁰ written out); the row has room to its right.
  c.endTimeEdit->resize(
      std::max(c.endTimeEdit->width(), layout::fieldWidthFor(*c.endTimeEdit, "10000000000")),
      c.endTimeEdit->height());
  c.capacityEdit = layout::edit(c.runGroup, {112, 86, 57, 23}, "20", entry);
  // Goes with the check box below, which starts ticked: an unbounded system has no use for N. The
  // "20" stays as the proposal for when the box is unticked.
  setFieldEnabled(c.capacityEdit, false);
  c.unboundedCheckBox =
      layout::checkBox(c.runGroup, {176, 90, 65, 17}, tx("無限大"), gothic(13, true), true);
}

// Above the run's group: the seed of the random source, a fresh one from the clock for every
// run (as always) or one given, so that a run can be made again here or on the command line.
void SettingsPage::buildSeedRow() {
  Controls& c = *controls_;
  c.seedCaption = layout::label(this, {316, 6, 52, 12}, tx("乱数の種"), gothic(12, true));
  c.seedFromClockCheckBox =
      layout::checkBox(this, {376, 4, 82, 17}, tx("時計から"), gothic(12, true), true);
  // Starts empty and locked, as the clock supplies the seed. The emptiness is what later tells
  // seedFromClockClicked to propose one.
  c.seedEdit = layout::edit(this, {462, 1, 107, 20}, QString(), gothic(12, true));
  setFieldEnabled(c.seedEdit, false);
}

// The layout names of the controls: what the issues and the tests call them.
void SettingsPage::nameControls() {
  Controls& c = *controls_;
  // Keep the names unique: a lookup with findChild returns a single match, so a repeated name
  // could yield the wrong control.
  const std::pair<QObject*, const char*> names[] = {
      {this, "TabSheet1"},
      {c.arrivalGroup, "GroupBox1"},
      {c.arrivalTimeLabel, "Label10"},
      {c.arrivalModelCaption, "Label21"},
      {c.arrivalOrderHint, "Label22"},
      {c.arrivalRateCaption, "Label2"},
      {c.arrivalOrderCaption, "Label23"},
      {c.arrivalDistributionCaption, "Label19"},
      {c.serviceGroup, "GroupBox3"},
      {c.minServiceCaption, "Label8"},
      {c.maxServiceCaption, "Label9"},
      {c.maxServiceTimeLabel, "Label13"},
      {c.minServiceTimeLabel, "Label12"},
      {c.serviceTimeLabel, "Label11"},
      {c.serviceOrderCaption, "Label20"},
      {c.serviceRateCaption, "Label24"},
      {c.serviceModelGroup, "GroupBox2"},
      {c.serviceOrderHint, "Label14"},
      {c.erlangServiceRadioButton, "RadioButton1"},
      {c.uniformServiceRadioButton, "RadioButton2"},
      {c.constantServiceRadioButton, "RadioButton3"},
      {c.arrivalRateEdit, "Edit2"},
      {c.serviceRateEdit, "Edit3"},
      {c.arrivalOrderEdit, "Edit9"},
      {c.serviceOrderEdit, "Edit10"},
      {c.minServiceEdit, "Edit4"},
      {c.maxServiceEdit, "Edit7"},
      {c.densityPanel, "Panel1"},
      {c.densityFormulaLabel, "Label6"},
      {c.unitNote, "UnitNote"},
      {c.densityLabel, "Label7"},
      {c.densityButton, "Button2"},
      {c.overloadCheckBox, "CheckBox1"},
      {c.notationPanel, "Panel2"},
      {c.arrivalNotationLabel, "Label3"},
      {c.serviceWordsLabel, "Label5"},
      {c.capacityWordsLabel, "Label16"},
      {c.capacityNotationLabel, "Label17"},
      {c.arrivalWordsLabel, "Label25"},
      {c.serviceNotationLabel, "Label26"},
      {c.unitRadioGroup, "RadioGroup2"},
      {c.runGroup, "GroupBox4"},
      {c.windowCountCaption, "Label1"},
      {c.endTimeCaption, "Label4"},
      {c.capacityCaption, "Label15"},
      {c.windowCountEdit, "Edit1"},
      {c.endTimeEdit, "Edit6"},
      {c.capacityEdit, "Edit8"},
      {c.unboundedCheckBox, "CheckBox2"},
      {c.seedCaption, "SeedCaption"},
      {c.seedFromClockCheckBox, "SeedFromClockCheckBox"},
      {c.seedEdit, "SeedEdit"},
  };
  for (const auto& [control, name] : names) {
    control->setObjectName(name);
  }
}

// What each field means, its unit and what it takes, in its tooltip.
void SettingsPage::explainFields() {
  Controls& c = *controls_;
  // Every entry field of the page has a row. The table holds the Japanese texts, and tx() is
  // applied when they are set, in the loop below.
  const std::pair<EntryEdit*, const char*> explanations[] = {
      {c.arrivalOrderEdit,
       "r：到着間隔のアーラン分布の相数（1 = 指数分布、ポアソン到着）。1 以上の整数"},
      {c.arrivalRateEdit,
       "λ：到着率（人/t）。単位を（t/人）にすると平均到着間隔 1/λ。0 より大きい数"},
      {c.serviceOrderEdit, "k：サービス時間のアーラン分布の相数（1 = 指数分布）。1 以上の整数"},
      {c.serviceRateEdit,
       "μ：1 窓口のサービス率（人/t）。単位を（t/人）にすると平均サービス時間 1/μ。0 より大きい数"},
      {c.minServiceEdit, "Min.：一様分布のサービス率の下限（単位が（t/人）なら時間の下限）"},
      {c.maxServiceEdit, "Max.：一様分布のサービス率の上限（単位が（t/人）なら時間の上限）"},
      {c.windowCountEdit, "s：窓口の数。1 以上の整数"},
      {c.endTimeEdit,
       "T：終了時刻（t）。T で到着は止まり、そのとき系内にいる客は最後までサービスを受けます。1 "
       "以上の整数"},
      {c.seedEdit,
       "乱数の種：0～4294967295 の整数。同じ種と同じ設定の実行は同じ結果になり、"
       "taluvo-cli run --seed でも同じ表が出ます"},
      {c.capacityEdit,
       "N：系内に入れる最大の人数（待っている人とサービス中の人の合計）。満員のとき来た客は入れませ"
       "ん"},
  };
  for (const auto& [edit, text] : explanations) {
    edit->setExplanation(tx(text));
  }
}

// Connects the controls to their handlers, nearly all through the guard. End time and capacity
// have no leave handler: neither text enters ρ or the notation, where only the bounded or
// unbounded choice shows.
void SettingsPage::bindHandlers() {
  Controls& c = *controls_;
  HandlerGuard& g = guard_;
  g.onClick(c.densityButton, [this] { densityClicked(); });
  g.onLeave(c.windowCountEdit, [this] { windowCountLeft(); });
  // Each rate or time field shows its reciprocal below it once its check lets it pass.
  g.onLeave(c.arrivalRateEdit, [this, &c] {
    // One handler serves the four fields: it is given the check to make, the member of
    // SettingsValues that holds the number, and the label for the reciprocal. Capturing c by
    // reference refers to the Controls object itself, not to the local name, so it stays valid for
    // as long as controls_ keeps that object.
    rateFieldLeft(checkArrivalRateField, &SettingsValues::arrivalRate, c.arrivalTimeLabel);
  });
  g.onLeave(c.serviceRateEdit, [this, &c] {
    rateFieldLeft(checkServiceRateField, &SettingsValues::serviceRate, c.serviceTimeLabel);
  });
  g.onLeave(c.minServiceEdit, [this, &c] {
    rateFieldLeft(checkMinServiceField, &SettingsValues::minService, c.minServiceTimeLabel);
  });
  g.onLeave(c.maxServiceEdit, [this, &c] {
    rateFieldLeft(checkMaxServiceField, &SettingsValues::maxService, c.maxServiceTimeLabel);
  });
  g.onLeave(c.arrivalOrderEdit, [this] { arrivalOrderLeft(); });
  g.onLeave(c.serviceOrderEdit, [this] { serviceOrderLeft(); });
  // A service-model button acts when it becomes selected, not when it is clicked again.
  const std::pair<QRadioButton*, void (SettingsPage::*)()> modelButtons[] = {
      {c.erlangServiceRadioButton, &SettingsPage::erlangServiceSelected},
      {c.uniformServiceRadioButton, &SettingsPage::uniformServiceSelected},
      {c.constantServiceRadioButton, &SettingsPage::constantServiceSelected}};
  for (const auto& [button, handler] : modelButtons) {
    // A change of model toggles two buttons, the one left and the one chosen, and only the chosen
    // one passes the test below; otherwise the handler of the model being left would run as well.
    // The handler is copied by an init-capture because a structured binding cannot be captured
    // directly before C++20.
    connect(button, &QRadioButton::toggled, this, [this, handler = handler](bool selected) {
      if (selected) {
        guard_.run([this, handler] { (this->*handler)(); });
      }
    });
  }
  // The remaining switches act through signals raised by the user. QCheckBox emits clicked for a
  // click or key press but not for setChecked, which is why setEntries has to apply the
  // consequences itself.
  g.on(c.unitRadioGroup, &RadioGroup::chosen, [this] { unitChosen(); });
  for (EntryEdit* edit :
       {c.arrivalRateEdit, c.serviceRateEdit, c.arrivalOrderEdit, c.serviceOrderEdit,
        c.minServiceEdit, c.maxServiceEdit, c.windowCountEdit, c.endTimeEdit, c.capacityEdit}) {
    // Return goes straight to startAsked, without the guard. The seed field is connected the same
    // way further down.
    connect(edit, &QLineEdit::returnPressed, this, &SettingsPage::startAsked);
  }
  g.on(c.overloadCheckBox, &QCheckBox::clicked, [this] { overloadClicked(); });
  g.on(c.unboundedCheckBox, &QCheckBox::clicked, [this] { unboundedClicked(); });
  g.on(c.seedFromClockCheckBox, &QCheckBox::clicked, [this] { seedFromClockClicked(); });
  g.onLeave(c.seedEdit, [this] { seedLeft(); });
  connect(c.seedEdit, &QLineEdit::returnPressed, this, &SettingsPage::startAsked);
}

std::vector<QWidget*> SettingsPage::tabOrder() const {
  const Controls& c = *controls_;
  // Lists locked fields too: Qt skips a disabled widget when tabbing, so the order need not change
  // with the model. The unit group is entered by its two items, as they take the focus and not the
  // box.
  return {c.arrivalRateEdit,
          c.serviceRateEdit,
          c.arrivalOrderEdit,
          c.serviceOrderEdit,
          c.minServiceEdit,
          c.maxServiceEdit,
          c.erlangServiceRadioButton,
          c.uniformServiceRadioButton,
          c.constantServiceRadioButton,
          c.densityButton,
          c.overloadCheckBox,
          c.unitRadioGroup->item(0),
          c.unitRadioGroup->item(1),
          c.windowCountEdit,
          c.endTimeEdit,
          c.capacityEdit,
          c.unboundedCheckBox,
          c.seedFromClockCheckBox,
          c.seedEdit};
}

// Copies the texts exactly as they stand, even if unreadable; nothing is checked or converted.
// While the uniform model is selected, the service rate here can be the figure worked out for
// display, not what the user typed earlier.
SettingsEntries SettingsPage::entries() const {
  const Controls& c = *controls_;
  SettingsEntries e;
  e.arrivalOrder = c.arrivalOrderEdit->text().toStdString();
  e.serviceOrder = c.serviceOrderEdit->text().toStdString();
  e.windowCount = c.windowCountEdit->text().toStdString();
  e.unbounded = c.unboundedCheckBox->isChecked();
  e.capacity = c.capacityEdit->text().toStdString();
  e.inputMode = meanTimes() ? InputMode::MeanTimes : InputMode::Rates;
  // The buttons exclude one another, so neither of the first two being checked means the constant
  // model.
  e.service = c.erlangServiceRadioButton->isChecked()    ? ServiceChoice::Erlang
              : c.uniformServiceRadioButton->isChecked() ? ServiceChoice::Uniform
                                                         : ServiceChoice::Constant;
  e.arrivalRate = c.arrivalRateEdit->text().toStdString();
  e.serviceRate = c.serviceRateEdit->text().toStdString();
  e.minService = c.minServiceEdit->text().toStdString();
  e.maxService = c.maxServiceEdit->text().toStdString();
  e.allowOverload = c.overloadCheckBox->isChecked();
  e.endTime = c.endTimeEdit->text().toStdString();
  e.seedFromClock = c.seedFromClockCheckBox->isChecked();
  e.seed = c.seedEdit->text().toStdString();
  return e;
}

// Puts a whole set of entries on the page, for instance another scenario's, without a notice.
// Handlers do not run for most of these changes, so each dependent state (locked fields, captions,
// notation, figures) is set here in turn, and the figures last, since they are read from the
// finished page.
void SettingsPage::setEntries(const SettingsEntries& e) {
  Controls& c = *controls_;
  const std::pair<EntryEdit*, const std::string*> texts[] = {
      {c.arrivalOrderEdit, &e.arrivalOrder}, {c.serviceOrderEdit, &e.serviceOrder},
      {c.windowCountEdit, &e.windowCount},   {c.capacityEdit, &e.capacity},
      {c.arrivalRateEdit, &e.arrivalRate},   {c.serviceRateEdit, &e.serviceRate},
      {c.minServiceEdit, &e.minService},     {c.maxServiceEdit, &e.maxService},
      {c.endTimeEdit, &e.endTime},           {c.seedEdit, &e.seed},
  };
  for (const auto& [edit, value] : texts) {
    edit->setText(text(*value));
    // setText leaves the cursor at the end, which would scroll a long text so that its beginning
    // is hidden.
    edit->setCursorPosition(0);
  }
  c.unboundedCheckBox->setChecked(e.unbounded);
  c.overloadCheckBox->setChecked(e.allowOverload);
  c.seedFromClockCheckBox->setChecked(e.seedFromClock);
  c.unitRadioGroup->setItemIndex(e.inputMode == InputMode::MeanTimes ? 1 : 0);
  // The μ the user had before the uniform model took the field belongs to the settings left.
  serviceRateBeforeUniform_.reset();
  // Unlike clicked, toggled is also emitted by setChecked. Unblocked, the model handlers would run
  // in the middle of the change: the uniform one would overwrite the μ just set, and a problem
  // would raise a message. The blockers last until the method returns.
  const QSignalBlocker blockErlang(c.erlangServiceRadioButton);
  const QSignalBlocker blockUniform(c.uniformServiceRadioButton);
  const QSignalBlocker blockConstant(c.constantServiceRadioButton);
  // Qt ignores unchecking the selected button of an exclusive set, so it is the one call with true
  // that makes the change and releases the old button. The order of the three calls therefore does
  // not matter.
  c.erlangServiceRadioButton->setChecked(e.service == ServiceChoice::Erlang);
  c.uniformServiceRadioButton->setChecked(e.service == ServiceChoice::Uniform);
  c.constantServiceRadioButton->setChecked(e.service == ServiceChoice::Constant);
  // Stands in for the blocked handlers: Erlang opens k and μ, constant opens μ alone, uniform
  // opens the two bounds alone.
  setServiceFieldsEnabled(e.service == ServiceChoice::Erlang, e.service != ServiceChoice::Uniform,
                          e.service == ServiceChoice::Uniform);
  // Reads the unit group, so it must follow setItemIndex above.
  showUnitCaptions();
  c.unitNote->clear();
  // Called as a refresh: it derives the notation and the lock on N from the check box, whose state
  // was set above.
  unboundedClicked();
  // Done directly and not through seedFromClockClicked, which would fill an empty seed with a
  // proposal and so change the entries being set.
  setFieldEnabled(c.seedEdit, !e.seedFromClock);
  showEntriesQuietly();
}

// Everything shown beside the fields, from the fields as they stand and without a notice: the
// reciprocals, the notation and ρ.
void SettingsPage::showEntriesQuietly() {
  Controls& c = *controls_;
  const SettingsValues v = values();
  const std::pair<const Expected<double>*, QLabel*> reciprocals[] = {
      {&v.arrivalRate, c.arrivalTimeLabel},
      {&v.serviceRate, c.serviceTimeLabel},
      {&v.minService, c.minServiceTimeLabel},
      {&v.maxService, c.maxServiceTimeLabel},
  };
  for (const auto& [value, label] : reciprocals) {
    // A field that could not be read passes its problem on, so an unreadable text and a division
    // that fails end alike, as a dash. The value is dereferenced only when it is there.
    const Expected<double> reciprocal =
        *value ? checkedDivide(1.0, **value) : Expected<double>(value->problem());
    layout::setLabelText(label, reciprocal ? fixedText(*reciprocal, 6, 3) : QString("—"));
  }
  // An order that cannot be read leaves the previous words and letters standing, as there is no
  // dash for them.
  if (v.arrivalOrder) {
    setNotationText(c.arrivalWordsLabel, coreText(arrivalWords(*v.arrivalOrder)));
    setNotationText(c.arrivalNotationLabel, text(arrivalLetters(*v.arrivalOrder, true) + "/"));
  }
  if (v.serviceOrder) {
    const ServiceModel model = serviceModelOf(v.service, *v.serviceOrder);
    setNotationText(c.serviceWordsLabel, coreText(serviceWords(model)));
    setNotationText(c.serviceNotationLabel,
                    text(serviceLetters(model, *v.serviceOrder, true) + "/s"));
  }
  refreshDensityQuietly();
}

void SettingsPage::undoLastEdit(EntryField which) {
  field(which)->undoLastEdit();
}

EntryEdit* SettingsPage::field(EntryField which) const {
  const Controls& c = *controls_;
  // There is no default, so a compiler can warn when a new EntryField has no case. EndTime leaves
  // the switch for the final return, which also means that the result is a field on any path.
  switch (which) {
    case EntryField::ArrivalOrder:
      return c.arrivalOrderEdit;
    case EntryField::ServiceOrder:
      return c.serviceOrderEdit;
    case EntryField::WindowCount:
      return c.windowCountEdit;
    case EntryField::Capacity:
      return c.capacityEdit;
    case EntryField::ArrivalRate:
      return c.arrivalRateEdit;
    case EntryField::ServiceRate:
      return c.serviceRateEdit;
    case EntryField::MinService:
      return c.minServiceEdit;
    case EntryField::MaxService:
      return c.maxServiceEdit;
    case EntryField::Seed:
      return c.seedEdit;
    case EntryField::EndTime:
      break;
  }
  return c.endTimeEdit;
}

bool SettingsPage::meanTimes() const {
  const Controls& c = *controls_;
  return c.unitRadioGroup->itemIndex() == 1;
}

// A refusal that names fields is tied to the first of them through the guard; a problem of another
// kind, or one that names no field, is only shown as a message.
void SettingsPage::refuse(const Problem& problem) {
  if (problem.kind == Problem::Kind::Refused && !problem.fields.empty()) {
    guard_.refuse(coreText(problem.message), field(problem.fields.front()));
    return;
  }
  showProblem(guard_.messages(), problem);
}

// The outspoken refresh: it stops at the first problem and reports it, so one call raises at most
// one refusal. Each part of the notation is updated as soon as its order passes, so a valid r is
// shown even when k is then refused. The checks must precede the dereferences, as a value that
// failed to parse is not there.
void SettingsPage::refreshDensity() {
  Controls& c = *controls_;
  const SettingsValues v = values();
  if (const auto problem = checkArrivalOrderField(v)) {
    refuse(*problem);
    return;
  }
  const int r = *v.arrivalOrder;
  setNotationText(c.arrivalWordsLabel, coreText(arrivalWords(r)));
  setNotationText(c.arrivalNotationLabel, text(arrivalLetters(r, true) + "/"));

  if (const auto problem = checkServiceOrderField(v)) {
    refuse(*problem);
    return;
  }
  const int k = *v.serviceOrder;
  const ServiceModel model = serviceModelOf(v.service, k);
  setNotationText(c.serviceWordsLabel, coreText(serviceWords(model)));
  setNotationText(c.serviceNotationLabel, text(serviceLetters(model, k, true) + "/s"));

  if (const auto problem = checkWindowCountField(v)) {
    refuse(*problem);
    return;
  }
  // densityOf repeats the three checks just passed, because the quiet caller comes without them.
  // What can still fail here is a rate or the division.
  const Expected<double> rho = densityOf(v);
  if (!rho) {
    refuse(rho.problem());
    return;
  }
  showDensity(*rho, v.allowOverload);
}

void SettingsPage::refreshDensityQuietly() {
  const SettingsValues v = values();
  if (const Expected<double> rho = densityOf(v)) {
    showDensity(*rho, v.allowOverload);
    return;
  }
  // The colour is reset with the text: without a ρ, red from an earlier overload would have
  // nothing to refer to.
  Controls& c = *controls_;
  layout::setLabelText(c.densityLabel, "—");
  look::setColor(c.densityPanel, look::buttonFace());
}

// Works out ρ or returns the first problem, touching no widget, so the outspoken and the quiet
// refresh share one calculation. The order and window count checks come first because their values
// are dereferenced further down.
Expected<double> SettingsPage::densityOf(const SettingsValues& v) {
  for (const auto check : {checkArrivalOrderField, checkServiceOrderField, checkWindowCountField}) {
    if (auto problem = check(v)) {
      return *problem;
    }
  }
  // The model decides where μ comes from, and the later steps use only the resulting rate,
  // whichever unit or model was entered.
  const Expected<ServiceRate> mu = serviceRateOf(v, serviceModelOf(v.service, *v.serviceOrder));
  if (!mu) {
    return mu.problem();
  }
  const Expected<double> lambda = arrivalRateOf(v);
  if (!lambda) {
    return lambda.problem();
  }
  return trafficDensity(*lambda, mu->rate, *v.windowCount);
}

void SettingsPage::showDensity(double rho, bool allowOverload) {
  Controls& c = *controls_;
  layout::setLabelText(c.densityLabel, fixedText(rho, 6, 3));
  // Exactly 1 is not yet marked. With λ = 0.80, μ = 0.25 and s = 3, ρ is about 1.067: red, unless
  // overload is allowed.
  look::setColor(c.densityPanel, rho > 1 && !allowOverload ? look::red() : look::buttonFace());
}

void SettingsPage::showUnitNote() {
  Controls& c = *controls_;
  // In the uniform model μ is worked out and not entered, so the note names the two bounds, which
  // are what the unit applies to.
  const QString service = c.uniformServiceRadioButton->isChecked()
                              ? tx("Min.・Max.")
                              : "μ " + c.serviceRateEdit->text();
  // Both texts go into one arg() call, which replaces the markers in a single pass. Chained calls
  // would also replace a "%2" that happened to be typed into the λ field.
  const QString note =
      (meanTimes() ? tx("λ %1・%2 を平均時間として読みます") : tx("λ %1・%2 を率として読みます"))
          .arg(c.arrivalRateEdit->text(), service);
  // Long texts of λ and μ are cut in the middle; the tooltip has the whole note.
  c.unitNote->setText(
      c.unitNote->fontMetrics().elidedText(note, Qt::ElideMiddle, c.unitNote->width()));
  c.unitNote->setToolTip(note);
}

// --- leaving a field ---

void SettingsPage::rateFieldLeft(FieldCheck check, Expected<double> SettingsValues::*value,
                                 QLabel* reciprocalLabel) {
  // Shared by the λ, μ, Min. and Max. fields. The check comes first because the value is
  // dereferenced right after it; on a refusal the labels keep their earlier figures.
  const SettingsValues v = values();
  if (const auto problem = check(v)) {
    refuse(*problem);
    return;
  }
  // For a μ field with "0.25" this is 1/0.25 = 4, shown as 4.000. The division can fail even for a
  // value that passed its check, and is then refused like a bad entry.
  const Expected<double> reciprocal = checkedDivide(1.0, *(v.*value));
  if (!reciprocal) {
    refuse(reciprocal.problem());
    return;
  }
  layout::setLabelText(reciprocalLabel, fixedText(*reciprocal, 6, 3));
  // Follows the reciprocal, so that this field's own label is right even if the refresh is refused
  // over another field.
  refreshDensity();
  // The note quotes the texts of λ and μ, so one on display must be rewritten. An empty one stays
  // empty, as the unit was not changed.
  if (!controls_->unitNote->text().isEmpty()) {
    showUnitNote();
  }
}

void SettingsPage::arrivalOrderLeft() {
  Controls& c = *controls_;
  const SettingsValues v = values();
  if (const auto problem = checkArrivalOrderField(v)) {
    refuse(*problem);
    return;
  }
  const int r = *v.arrivalOrder;
  setNotationText(c.arrivalWordsLabel, coreText(arrivalWords(r)));
  setNotationText(c.arrivalNotationLabel, text(arrivalLetters(r, false) + "/"));
}

void SettingsPage::serviceOrderLeft() {
  const SettingsValues v = values();
  if (const auto problem = checkServiceOrderField(v)) {
    refuse(*problem);
    return;
  }
  // Can assume Erlang, since the order field is open for entry in that model only.
  showErlangServiceNotation(*v.serviceOrder);
}

void SettingsPage::windowCountLeft() {
  // Has no check of its own: the refresh checks the window count, but after r and k, so a bad
  // order is reported before a bad count.
  refreshDensity();
}

// --- switches ---

void SettingsPage::setNotationText(QLabel* label, const QString& text) {
  // Both lines are laid out again whichever label changed, as a longer text shifts those after it.
  // All six notation labels must therefore exist before the first call.
  Controls& c = *controls_;
  label->setText(text);
  // The notation reads as one line of words and one of letters: each label follows the one
  // before it, letters close up ("E2/E3/s"), and the capacity stands a little apart.
  layout::arrangeLine({{c.arrivalWordsLabel, 0}, {c.serviceWordsLabel, 0}});
  layout::arrangeLine({{c.capacityWordsLabel, 0},
                       {c.arrivalNotationLabel, 8},
                       {c.serviceNotationLabel, 0},
                       {c.capacityNotationLabel, 6}});
}

void SettingsPage::showErlangServiceNotation(int serviceOrder) {
  Controls& c = *controls_;
  // Names the model outright and does not ask the buttons. The order is passed as well, so the
  // model and its words can depend on k.
  const ServiceModel model = serviceModelOf(ServiceChoice::Erlang, serviceOrder);
  setNotationText(c.serviceWordsLabel, coreText(serviceWords(model)));
  setNotationText(c.serviceNotationLabel, text(serviceLetters(model, serviceOrder, false) + "/s"));
}

void SettingsPage::setServiceFieldsEnabled(bool order, bool rate, bool bounds) {
  Controls& c = *controls_;
  setFieldEnabled(c.serviceOrderEdit, order);
  setFieldEnabled(c.serviceRateEdit, rate);
  setFieldEnabled(c.minServiceEdit, bounds);
  setFieldEnabled(c.maxServiceEdit, bounds);
}

void SettingsPage::erlangServiceSelected() {
  Controls& c = *controls_;
  // Comes before k is read, so that the field is already open for correction if k is refused
  // below.
  setServiceFieldsEnabled(true, true, false);
  if (serviceRateBeforeUniform_) {
    // Brings back the μ typed before the uniform model replaced it. The exchange empties the
    // store, so it is restored once and cannot later overwrite a newer entry.
    c.serviceRateEdit->setText(*std::exchange(serviceRateBeforeUniform_, std::nullopt));
  }
  const Expected<int> k = textToInt(c.serviceOrderEdit->text().toStdString());
  if (!k) {
    refuse(k.problem());
    return;
  }
  showErlangServiceNotation(*k);
  // Quiet, so that choosing a model does not raise a message about some other field still being
  // filled in.
  refreshDensityQuietly();
}

void SettingsPage::uniformServiceSelected() {
  Controls& c = *controls_;
  setServiceFieldsEnabled(false, false, true);
  // Must be saved before the field is overwritten below. Leaving for either of the other models
  // puts it back.
  serviceRateBeforeUniform_ = c.serviceRateEdit->text();

  // The service field shows the model's μ in the unit of entry (μ, or its mean time 1/μ), and
  // the label below it the other, to 3 significant digits.
  const Expected<ServiceRate> mu = serviceRateOf(values(), ServiceModel::Uniform);
  // On a refusal the field still shows the user's own μ, and the bounds are already open, so the
  // faulty one can be corrected.
  if (!mu) {
    refuse(mu.problem());
    return;
  }
  const double meanTime = mu->uniformMeanTime;
  const double meanRate = mu->rate;
  // Field and label swap roles with the unit: for mean times the field gets the time and the label
  // the rate, for rates the other way round.
  c.serviceRateEdit->setText(fixedText(meanTimes() ? meanTime : meanRate, 3, 3));
  layout::setLabelText(c.serviceTimeLabel, fixedText(meanTimes() ? meanRate : meanTime, 3, 3));

  setNotationText(c.serviceWordsLabel, coreText(serviceWords(ServiceModel::Uniform)));
  // The order is given as a fixed 1 and not read from the locked k field, whose text has no part
  // in this model.
  setNotationText(c.serviceNotationLabel,
                  text(serviceLetters(ServiceModel::Uniform, 1, false) + "/s"));
  refreshDensityQuietly();
}

void SettingsPage::constantServiceSelected() {
  Controls& c = *controls_;
  setServiceFieldsEnabled(false, true, false);
  // The same restoration as for Erlang, needed here too because the user may go from uniform
  // straight to constant.
  if (serviceRateBeforeUniform_) {
    c.serviceRateEdit->setText(*std::exchange(serviceRateBeforeUniform_, std::nullopt));
  }
  setNotationText(c.serviceWordsLabel, coreText(serviceWords(ServiceModel::Constant)));
  setNotationText(c.serviceNotationLabel,
                  text(serviceLetters(ServiceModel::Constant, 1, false) + "/s"));
  refreshDensityQuietly();
}

// Changes only the titles and captions, not the entries, so setEntries can use it without raising
// the note that unitChosen shows.
void SettingsPage::showUnitCaptions() {
  Controls& c = *controls_;
  const bool times = meanTimes();
  c.arrivalGroup->setTitle(times ? tx("到着時間1/λ") : tx("到着率λ"));
  c.serviceGroup->setTitle(times ? tx("サービス時間1/μ") : tx("サービス率μ"));
  layout::setLabelText(c.arrivalRateCaption, times ? "1/λ" : "λ");
  layout::setLabelText(c.serviceRateCaption, times ? "1/μ" : "μ");
}

// The reciprocal labels are left alone: 1/x of an unchanged text is the same number, and only its
// reading changes from time to rate or back.
void SettingsPage::unitChosen() {
  showUnitCaptions();
  // The texts stay and are read in the new unit: said at once, so that nobody runs a model ten
  // times faster by surprise.
  showUnitNote();
  // May refuse an entry, so it comes after the captions and the note. The effect can be large:
  // "0.80" and "0.25" with s = 4 give ρ = 0.8 as rates, but as mean times λ = 1.25 and μ = 4, so ρ
  // is about 0.078.
  refreshDensity();
}

void SettingsPage::unboundedClicked() {
  Controls& c = *controls_;
  const bool unbounded = c.unboundedCheckBox->isChecked();
  setNotationText(c.capacityWordsLabel, coreText(capacityWords(unbounded)));
  setNotationText(c.capacityNotationLabel, text(capacityLetters(unbounded)));
  // Only the lock changes. The text of N stays, so unticking the box brings back the earlier
  // number.
  setFieldEnabled(c.capacityEdit, !unbounded);
}

void SettingsPage::seedFromClockClicked() {
  Controls& c = *controls_;
  const bool fromClock = c.seedFromClockCheckBox->isChecked();
  setFieldEnabled(c.seedEdit, !fromClock);
  // A fixed seed starts from the last run's, so that it can be made again at once.
  if (!fromClock && c.seedEdit->text().trimmed().isEmpty()) {
    // Without a run so far there is no seed to repeat, and 1 is proposed. A seed already in the
    // field is kept, as only a blank one gets here.
    c.seedEdit->setText(lastSeed_ ? QString::number(*lastSeed_) : QString("1"));
  }
}

void SettingsPage::seedLeft() {
  // Nothing else on the page depends on the seed, so a valid one needs no refresh.
  if (const auto problem = checkSeedField(values())) {
    refuse(*problem);
  }
}

void SettingsPage::showLastSeed(std::uint32_t seed) {
  // Only remembered, not displayed: the field stays as it is, and the number is proposed when the
  // user next switches to a fixed seed with the field blank. The 32-bit type matches the range of
  // 0 to 4294967295 given in the field's tooltip.
  lastSeed_ = seed;
}

void SettingsPage::overloadClicked() {
  Controls& c = *controls_;
  if (c.overloadCheckBox->isChecked()) {
    // Allowing overload does not alter ρ, only whether it counts as a warning, so the colour is
    // cleared without a new calculation.
    look::setColor(c.densityPanel, look::buttonFace());
  }
}

void SettingsPage::densityClicked() {
  // Pressing the button asks for ρ expressly, so a problem is reported here and not merely shown
  // as a dash.
  refreshDensity();
}
