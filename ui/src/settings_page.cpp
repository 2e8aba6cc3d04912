#include "ui/settings_page.h"

#include <algorithm>

#include "input/entry_rules.h"
#include "input/model_notation.h"
#include "input/text_conversion.h"
#include "results/number_format.h"
#include "ui/handler_guard.h"
#include "ui/layout_helpers.h"
#include "ui/look.h"
#include "ui/problem_display.h"

using look::gothic;

namespace {

QString fixedText(double x, int precision, int decimals) {
  return QString::fromStdString(formatFixed(x, precision, decimals));
}

QString text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

void setFieldEnabled(EntryEdit* field, bool enabled) {
  field->setEnabled(enabled);
  look::setColor(field, enabled ? look::windowColor() : look::buttonFace());
}

}  // namespace

SettingsPage::SettingsPage(HandlerGuard& guard, QWidget* parent) : QWidget(parent), guard_(guard) {
  setFont(gothic(13, false));
  buildArrivalGroup();
  buildServiceGroup();
  buildPanels();
  buildRunGroup();
  // The entry fields lie over the group boxes that name them.
  for (QWidget* field : {arrivalRateEdit_, serviceRateEdit_, arrivalOrderEdit_, serviceOrderEdit_,
                         minServiceEdit_, maxServiceEdit_}) {
    field->raise();
  }
  nameControls();
  bindHandlers();
}

void SettingsPage::buildArrivalGroup() {
  using layout::label;
  arrivalGroup_ = new QGroupBox("到着率λ", this);
  arrivalGroup_->setGeometry(24, 24, 257, 121);
  arrivalGroup_->setFont(gothic(13, true));
  arrivalTimeLabel_ = label(arrivalGroup_, {198, 100, 40, 12}, "1.250", gothic(12, false));
  arrivalModelCaption_ = label(arrivalGroup_, {16, 32, 40, 13}, "モデル", gothic(13, true));
  arrivalOrderHint_ = label(arrivalGroup_, {16, 72, 98, 13}, "（r=1:指数分布）", gothic(13, true));
  arrivalRateCaption_ = label(arrivalGroup_, {134, 80, 30, 12}, "λ", gothic(12, true));
  arrivalOrderCaption_ = label(arrivalGroup_, {138, 38, 7, 15}, "ｒ", gothic(15, true));
  arrivalDistributionCaption_ =
      label(arrivalGroup_, {24, 56, 77, 13}, "アーラン分布", gothic(13, true));

  const QFont entry = gothic(15, true);
  arrivalRateEdit_ = layout::edit(this, {190, 96, 57, 23}, "0.80", entry);
  arrivalOrderEdit_ = layout::edit(this, {190, 56, 57, 23}, "1", entry);
  look::setColor(arrivalOrderEdit_, look::white());
}

void SettingsPage::buildServiceGroup() {
  using layout::label;
  serviceGroup_ = new QGroupBox("サービス率μ", this);
  serviceGroup_->setGeometry(24, 160, 257, 201);
  serviceGroup_->setFont(gothic(13, true));
  minServiceCaption_ = label(serviceGroup_, {142, 120, 27, 13}, "Min.", gothic(13, true));
  maxServiceCaption_ = label(serviceGroup_, {142, 166, 29, 13}, "Max.", gothic(13, true));
  maxServiceTimeLabel_ = label(serviceGroup_, {199, 184, 40, 12}, "2.857", gothic(12, false));
  minServiceTimeLabel_ = label(serviceGroup_, {199, 137, 40, 12}, "6.666", gothic(12, false));
  serviceTimeLabel_ = label(serviceGroup_, {199, 88, 40, 12}, "4.000", gothic(12, false));
  serviceOrderCaption_ = label(serviceGroup_, {142, 34, 10, 15}, "ｋ", gothic(15, true));
  serviceRateCaption_ = label(serviceGroup_, {140, 72, 30, 13}, "μ", gothic(13, true));

  serviceModelGroup_ = new QGroupBox("モデル", serviceGroup_);
  serviceModelGroup_->setGeometry(16, 24, 113, 161);
  serviceOrderHint_ =
      label(serviceModelGroup_, {10, 56, 99, 13}, "（k=1:指数分布）", gothic(13, true));
  erlangServiceRadioButton_ = new QRadioButton("アーラン分布", serviceModelGroup_);
  erlangServiceRadioButton_->setGeometry(8, 32, 100, 17);
  erlangServiceRadioButton_->setFont(gothic(12, true));
  erlangServiceRadioButton_->setChecked(true);
  uniformServiceRadioButton_ = new QRadioButton("一様分布", serviceModelGroup_);
  uniformServiceRadioButton_->setGeometry(8, 80, 100, 17);
  constantServiceRadioButton_ = new QRadioButton("一定分布", serviceModelGroup_);
  constantServiceRadioButton_->setGeometry(8, 128, 100, 17);

  const QFont entry = gothic(15, true);
  serviceRateEdit_ = layout::edit(this, {196, 224, 53, 23}, "0.25", entry);
  serviceOrderEdit_ = layout::edit(this, {196, 186, 53, 23}, "2", entry);
  look::setColor(serviceOrderEdit_, look::white());
  minServiceEdit_ = layout::edit(this, {196, 272, 53, 23}, "0.15", entry);
  maxServiceEdit_ = layout::edit(this, {196, 316, 53, 23}, "0.35", entry);
  setFieldEnabled(minServiceEdit_, false);
  setFieldEnabled(maxServiceEdit_, false);
}

void SettingsPage::buildPanels() {
  using layout::label;
  densityPanel_ = new QFrame(this);
  densityPanel_->setGeometry(312, 280, 257, 81);
  densityPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  densityPanel_->setLineWidth(2);
  densityPanel_->setFont(gothic(13, false));
  look::setColor(densityPanel_, look::buttonFace());
  densityFormulaLabel_ = label(densityPanel_, {134, 18, 87, 12}, "ρ=λ/(μ・s)  ", gothic(12, true));
  densityLabel_ = label(densityPanel_, {168, 42, 80, 16}, "0.800", gothic(16, true));
  densityButton_ =
      layout::button(densityPanel_, {16, 8, 92, 33}, "トラフィック密度", gothic(12, true));
  overloadCheckBox_ = layout::checkBox(densityPanel_, {16, 52, 137, 17}, "ρ>1でもシミュレート",
                                       gothic(12, true), false);

  notationPanel_ = new QFrame(this);
  notationPanel_->setGeometry(312, 216, 257, 57);
  notationPanel_->setFrameStyle(QFrame::Box | QFrame::Sunken);
  notationPanel_->setLineWidth(1);
  notationPanel_->setMidLineWidth(1);
  notationPanel_->setFont(gothic(12, true));
  arrivalNotationLabel_ = label(notationPanel_, {120, 30, 24, 16}, "M/", gothic(16, true));
  serviceWordsLabel_ =
      label(notationPanel_, {104, 8, 140, 13}, "アーランサービス", gothic(13, true));
  capacityWordsLabel_ = label(notationPanel_, {32, 32, 70, 13}, "行列無限大", gothic(13, true));
  capacityNotationLabel_ = label(notationPanel_, {184, 30, 40, 15}, "(∞)", gothic(15, true));
  arrivalWordsLabel_ = label(notationPanel_, {40, 8, 66, 13}, "指数到着、", gothic(13, true));
  serviceNotationLabel_ = label(notationPanel_, {144, 30, 40, 16}, "Ek/s", gothic(16, true));

  unitRadioGroup_ =
      new RadioGroup("単位 ( t =Sec/Min/Hour/Day )", {" （人/t）", " （t/人）"}, 2, this);
  unitRadioGroup_->setGeometry(312, 160, 257, 49);
  unitRadioGroup_->setFont(gothic(12, true));
  unitRadioGroup_->arrangeItems();
  unitRadioGroup_->setItemIndex(0);
}

void SettingsPage::buildRunGroup() {
  using layout::label;
  runGroup_ = new QGroupBox(QString(), this);
  runGroup_->setGeometry(312, 24, 257, 121);
  runGroup_->setFont(gothic(13, false));
  windowCountCaption_ = label(runGroup_, {15, 33, 75, 12}, "窓口数\u3000   s ", gothic(12, true));
  endTimeCaption_ = label(runGroup_, {15, 64, 69, 12}, "終了時刻\u3000T", gothic(12, true));
  capacityCaption_ = label(runGroup_, {15, 98, 74, 12}, "最大系内数N", gothic(12, true));
  const QFont entry = gothic(15, true);
  windowCountEdit_ = layout::edit(runGroup_, {112, 26, 57, 23}, "4", entry);
  endTimeEdit_ = layout::edit(runGroup_, {112, 56, 57, 23}, "1000", entry);
  // An end time may run to eleven digits (10¹⁰ written out); the row has room to its right.
  endTimeEdit_->resize(
      std::max(endTimeEdit_->width(), layout::fieldWidthFor(*endTimeEdit_, "10000000000")),
      endTimeEdit_->height());
  capacityEdit_ = layout::edit(runGroup_, {112, 86, 57, 23}, "20", entry);
  setFieldEnabled(capacityEdit_, false);
  unboundedCheckBox_ =
      layout::checkBox(runGroup_, {176, 90, 65, 17}, "無限大", gothic(13, true), true);
}

// The layout names of the controls: what the issues and the tests call them.
void SettingsPage::nameControls() {
  const std::pair<QObject*, const char*> names[] = {
      {this, "TabSheet1"},
      {arrivalGroup_, "GroupBox1"},
      {arrivalTimeLabel_, "Label10"},
      {arrivalModelCaption_, "Label21"},
      {arrivalOrderHint_, "Label22"},
      {arrivalRateCaption_, "Label2"},
      {arrivalOrderCaption_, "Label23"},
      {arrivalDistributionCaption_, "Label19"},
      {serviceGroup_, "GroupBox3"},
      {minServiceCaption_, "Label8"},
      {maxServiceCaption_, "Label9"},
      {maxServiceTimeLabel_, "Label13"},
      {minServiceTimeLabel_, "Label12"},
      {serviceTimeLabel_, "Label11"},
      {serviceOrderCaption_, "Label20"},
      {serviceRateCaption_, "Label24"},
      {serviceModelGroup_, "GroupBox2"},
      {serviceOrderHint_, "Label14"},
      {erlangServiceRadioButton_, "RadioButton1"},
      {uniformServiceRadioButton_, "RadioButton2"},
      {constantServiceRadioButton_, "RadioButton3"},
      {arrivalRateEdit_, "Edit2"},
      {serviceRateEdit_, "Edit3"},
      {arrivalOrderEdit_, "Edit9"},
      {serviceOrderEdit_, "Edit10"},
      {minServiceEdit_, "Edit4"},
      {maxServiceEdit_, "Edit7"},
      {densityPanel_, "Panel1"},
      {densityFormulaLabel_, "Label6"},
      {densityLabel_, "Label7"},
      {densityButton_, "Button2"},
      {overloadCheckBox_, "CheckBox1"},
      {notationPanel_, "Panel2"},
      {arrivalNotationLabel_, "Label3"},
      {serviceWordsLabel_, "Label5"},
      {capacityWordsLabel_, "Label16"},
      {capacityNotationLabel_, "Label17"},
      {arrivalWordsLabel_, "Label25"},
      {serviceNotationLabel_, "Label26"},
      {unitRadioGroup_, "RadioGroup2"},
      {runGroup_, "GroupBox4"},
      {windowCountCaption_, "Label1"},
      {endTimeCaption_, "Label4"},
      {capacityCaption_, "Label15"},
      {windowCountEdit_, "Edit1"},
      {endTimeEdit_, "Edit6"},
      {capacityEdit_, "Edit8"},
      {unboundedCheckBox_, "CheckBox2"},
  };
  for (const auto& [control, name] : names) {
    control->setObjectName(name);
  }
}

void SettingsPage::bindHandlers() {
  HandlerGuard& g = guard_;
  g.onClick(densityButton_, [this] { densityClicked(); });
  g.onLeave(windowCountEdit_, [this] { windowCountLeft(); });
  // Each rate or time field shows its reciprocal below it once its check lets it pass.
  g.onLeave(arrivalRateEdit_, [this] {
    rateFieldLeft(checkArrivalRateField, &SettingsValues::arrivalRate, arrivalTimeLabel_);
  });
  g.onLeave(serviceRateEdit_, [this] {
    rateFieldLeft(checkServiceRateField, &SettingsValues::serviceRate, serviceTimeLabel_);
  });
  g.onLeave(minServiceEdit_, [this] {
    rateFieldLeft(checkMinServiceField, &SettingsValues::minService, minServiceTimeLabel_);
  });
  g.onLeave(maxServiceEdit_, [this] {
    rateFieldLeft(checkMaxServiceField, &SettingsValues::maxService, maxServiceTimeLabel_);
  });
  g.onLeave(arrivalOrderEdit_, [this] { arrivalOrderLeft(); });
  g.onLeave(serviceOrderEdit_, [this] { serviceOrderLeft(); });
  // A service-model button acts when it becomes selected, not when it is clicked again.
  const std::pair<QRadioButton*, void (SettingsPage::*)()> modelButtons[] = {
      {erlangServiceRadioButton_, &SettingsPage::erlangServiceSelected},
      {uniformServiceRadioButton_, &SettingsPage::uniformServiceSelected},
      {constantServiceRadioButton_, &SettingsPage::constantServiceSelected}};
  for (const auto& [button, handler] : modelButtons) {
    connect(button, &QRadioButton::toggled, this, [this, handler = handler](bool selected) {
      if (selected) {
        guard_.run([this, handler] { (this->*handler)(); });
      }
    });
  }
  g.on(unitRadioGroup_, &RadioGroup::chosen, [this] { unitChosen(); });
  g.on(overloadCheckBox_, &QCheckBox::clicked, [this] { overloadClicked(); });
  g.on(unboundedCheckBox_, &QCheckBox::clicked, [this] { unboundedClicked(); });
}

std::vector<QWidget*> SettingsPage::tabOrder() const {
  return {arrivalRateEdit_,
          serviceRateEdit_,
          arrivalOrderEdit_,
          serviceOrderEdit_,
          minServiceEdit_,
          maxServiceEdit_,
          erlangServiceRadioButton_,
          uniformServiceRadioButton_,
          constantServiceRadioButton_,
          densityButton_,
          overloadCheckBox_,
          unitRadioGroup_->item(0),
          unitRadioGroup_->item(1),
          windowCountEdit_,
          endTimeEdit_,
          capacityEdit_,
          unboundedCheckBox_};
}

SettingsEntries SettingsPage::entries() const {
  SettingsEntries e;
  e.arrivalOrder = arrivalOrderEdit_->text().toStdString();
  e.serviceOrder = serviceOrderEdit_->text().toStdString();
  e.windowCount = windowCountEdit_->text().toStdString();
  e.unbounded = unboundedCheckBox_->isChecked();
  e.capacity = capacityEdit_->text().toStdString();
  e.inputMode = meanTimes() ? InputMode::MeanTimes : InputMode::Rates;
  e.service = erlangServiceRadioButton_->isChecked()    ? ServiceChoice::Erlang
              : uniformServiceRadioButton_->isChecked() ? ServiceChoice::Uniform
                                                        : ServiceChoice::Constant;
  e.arrivalRate = arrivalRateEdit_->text().toStdString();
  e.serviceRate = serviceRateEdit_->text().toStdString();
  e.minService = minServiceEdit_->text().toStdString();
  e.maxService = maxServiceEdit_->text().toStdString();
  e.allowOverload = overloadCheckBox_->isChecked();
  e.endTime = endTimeEdit_->text().toStdString();
  return e;
}

void SettingsPage::undoLastEdit(EntryField which) {
  field(which)->undoLastEdit();
}

EntryEdit* SettingsPage::field(EntryField which) const {
  switch (which) {
    case EntryField::ArrivalOrder:
      return arrivalOrderEdit_;
    case EntryField::ServiceOrder:
      return serviceOrderEdit_;
    case EntryField::WindowCount:
      return windowCountEdit_;
    case EntryField::Capacity:
      return capacityEdit_;
    case EntryField::ArrivalRate:
      return arrivalRateEdit_;
    case EntryField::ServiceRate:
      return serviceRateEdit_;
    case EntryField::MinService:
      return minServiceEdit_;
    case EntryField::MaxService:
      return maxServiceEdit_;
    case EntryField::EndTime:
      break;
  }
  return endTimeEdit_;
}

bool SettingsPage::meanTimes() const {
  return unitRadioGroup_->itemIndex() == 1;
}

void SettingsPage::refuse(const Problem& problem) {
  if (problem.kind == Problem::Kind::Refused && !problem.fields.empty()) {
    guard_.refuse(QString::fromStdString(problem.message), field(problem.fields.front()));
    return;
  }
  showProblem(guard_.messages(), problem);
}

void SettingsPage::refreshDensity() {
  const SettingsValues v = values();
  if (const auto problem = checkArrivalOrderField(v)) {
    refuse(*problem);
    return;
  }
  const int r = *v.arrivalOrder;
  setNotationText(arrivalWordsLabel_, text(arrivalWords(r)));
  setNotationText(arrivalNotationLabel_, text(arrivalLetters(r, true) + "/"));

  if (const auto problem = checkServiceOrderField(v)) {
    refuse(*problem);
    return;
  }
  const int k = *v.serviceOrder;
  const ServiceModel model = serviceModelOf(v.service, k);
  setNotationText(serviceWordsLabel_, text(serviceWords(model)));
  setNotationText(serviceNotationLabel_, text(serviceLetters(model, k, true) + "/s"));

  if (const auto problem = checkWindowCountField(v)) {
    refuse(*problem);
    return;
  }
  const Expected<ServiceRate> mu = serviceRateOf(v, model);
  if (!mu) {
    refuse(mu.problem());
    return;
  }
  const Expected<double> lambda = arrivalRateOf(v);
  if (!lambda) {
    refuse(lambda.problem());
    return;
  }
  const Expected<double> rho = trafficDensity(*lambda, mu->rate, *v.windowCount);
  if (!rho) {
    refuse(rho.problem());
    return;
  }
  layout::setLabelText(densityLabel_, fixedText(*rho, 6, 3));
  look::setColor(densityPanel_, *rho > 1 && !v.allowOverload ? look::red() : look::buttonFace());
}

// --- leaving a field ---

void SettingsPage::rateFieldLeft(FieldCheck check, Expected<double> SettingsValues::*value,
                                 QLabel* reciprocalLabel) {
  const SettingsValues v = values();
  if (const auto problem = check(v)) {
    refuse(*problem);
    return;
  }
  const Expected<double> reciprocal = checkedDivide(1.0, *(v.*value));
  if (!reciprocal) {
    refuse(reciprocal.problem());
    return;
  }
  layout::setLabelText(reciprocalLabel, fixedText(*reciprocal, 6, 3));
  refreshDensity();
}

void SettingsPage::arrivalOrderLeft() {
  const SettingsValues v = values();
  if (const auto problem = checkArrivalOrderField(v)) {
    refuse(*problem);
    return;
  }
  const int r = *v.arrivalOrder;
  setNotationText(arrivalWordsLabel_, text(arrivalWords(r)));
  setNotationText(arrivalNotationLabel_, text(arrivalLetters(r, false) + "/"));
}

void SettingsPage::serviceOrderLeft() {
  const SettingsValues v = values();
  if (const auto problem = checkServiceOrderField(v)) {
    refuse(*problem);
    return;
  }
  showErlangServiceNotation(*v.serviceOrder);
}

void SettingsPage::windowCountLeft() {
  refreshDensity();
}

// --- switches ---

void SettingsPage::setNotationText(QLabel* label, const QString& text) {
  label->setText(text);
  // The notation reads as one line of words and one of letters: each label follows the one
  // before it, letters close up ("E2/E3/s"), and the capacity stands a little apart.
  layout::arrangeLine({{arrivalWordsLabel_, 0}, {serviceWordsLabel_, 0}});
  layout::arrangeLine({{capacityWordsLabel_, 0},
                       {arrivalNotationLabel_, 8},
                       {serviceNotationLabel_, 0},
                       {capacityNotationLabel_, 6}});
}

void SettingsPage::showErlangServiceNotation(int serviceOrder) {
  const ServiceModel model = serviceModelOf(ServiceChoice::Erlang, serviceOrder);
  setNotationText(serviceWordsLabel_, text(serviceWords(model)));
  setNotationText(serviceNotationLabel_, text(serviceLetters(model, serviceOrder, false) + "/s"));
}

void SettingsPage::setServiceFieldsEnabled(bool order, bool rate, bool bounds) {
  setFieldEnabled(serviceOrderEdit_, order);
  setFieldEnabled(serviceRateEdit_, rate);
  setFieldEnabled(minServiceEdit_, bounds);
  setFieldEnabled(maxServiceEdit_, bounds);
}

void SettingsPage::erlangServiceSelected() {
  setServiceFieldsEnabled(true, true, false);
  const Expected<int> k = textToInt(serviceOrderEdit_->text().toStdString());
  if (!k) {
    refuse(k.problem());
    return;
  }
  showErlangServiceNotation(*k);
}

void SettingsPage::uniformServiceSelected() {
  setServiceFieldsEnabled(false, false, true);

  // The service field shows the model's μ in the unit of entry (μ, or its mean time 1/μ), and
  // the label below it the other, to 3 significant digits.
  const Expected<ServiceRate> mu = serviceRateOf(values(), ServiceModel::Uniform);
  if (!mu) {
    refuse(mu.problem());
    return;
  }
  const double meanTime = mu->uniformMeanTime;
  const double meanRate = mu->rate;
  serviceRateEdit_->setText(fixedText(meanTimes() ? meanTime : meanRate, 3, 3));
  layout::setLabelText(serviceTimeLabel_, fixedText(meanTimes() ? meanRate : meanTime, 3, 3));

  setNotationText(serviceWordsLabel_, text(serviceWords(ServiceModel::Uniform)));
  setNotationText(serviceNotationLabel_,
                  text(serviceLetters(ServiceModel::Uniform, 1, false) + "/s"));
}

void SettingsPage::constantServiceSelected() {
  setServiceFieldsEnabled(false, true, false);
  setNotationText(serviceWordsLabel_, text(serviceWords(ServiceModel::Constant)));
  setNotationText(serviceNotationLabel_,
                  text(serviceLetters(ServiceModel::Constant, 1, false) + "/s"));
}

void SettingsPage::unitChosen() {
  const bool times = meanTimes();
  arrivalGroup_->setTitle(times ? "到着時間1/λ" : "到着率λ");
  serviceGroup_->setTitle(times ? "サービス時間1/μ" : "サービス率μ");
  layout::setLabelText(arrivalRateCaption_, times ? "1/λ" : "λ");
  layout::setLabelText(serviceRateCaption_, times ? "1/μ" : "μ");
  refreshDensity();
}

void SettingsPage::unboundedClicked() {
  const bool unbounded = unboundedCheckBox_->isChecked();
  setNotationText(capacityWordsLabel_, text(capacityWords(unbounded)));
  setNotationText(capacityNotationLabel_, text(capacityLetters(unbounded)));
  setFieldEnabled(capacityEdit_, !unbounded);
}

void SettingsPage::overloadClicked() {
  if (overloadCheckBox_->isChecked()) {
    look::setColor(densityPanel_, look::buttonFace());
  }
}

void SettingsPage::densityClicked() {
  refreshDensity();
}
