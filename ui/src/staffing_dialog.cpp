/*
 * Lets the user pick one of three goals (mean wait, share served within τ, or loss) and shows the
 * fewest windows that meet it. Each click asks the callback for the settings afresh, turns them
 * into checked run parameters, reads the chosen goal, and passes both to the search. The answer
 * label carries either the result or the first problem met, so every outcome replaces the previous
 * text.
 */
#include "ui/staffing_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <cmath>
#include <optional>
#include <utility>

#include "input/single_run_plan.h"
#include "results/number_format.h"
#include "results/staffing.h"
#include "ui/method_words.h"
#include "ui/texts.h"

namespace {

// A finite number ≥ 0 (at most 1 for a share), or none.
std::optional<double> readTarget(const QLineEdit& edit, bool share) {
  bool ok = false;
  const double x = edit.text().trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(x) || x < 0.0 || (share && x > 1.0)) {
    return std::nullopt;
  }
  return x;
}

}  // namespace

StaffingDialog::StaffingDialog(std::function<SettingsEntries()> settings, QWidget* parent)
    : QDialog(parent), settings_(std::move(settings)) {
  setWindowTitle(tx("必要な窓口数"));
  auto* grid = new QGridLayout(this);
  meanWaitButton_ = new QRadioButton(tx("平均待ち時間 Wq ≦"), this);
  serviceLevelButton_ = new QRadioButton(tx("待ち時間 τ 以内の割合 ≧"), this);
  lossButton_ = new QRadioButton(tx("呼損率 ≦"), this);
  meanWaitEdit_ = new QLineEdit("1", this);
  serviceLevelEdit_ = new QLineEdit("0.8", this);
  tauEdit_ = new QLineEdit("1", this);
  lossEdit_ = new QLineEdit("0.01", this);
  // Radio buttons with the same parent exclude one another, so one stays checked from here on.
  // findWindows relies on that when its last branch takes loss for granted.
  serviceLevelButton_->setChecked(true);
  grid->addWidget(meanWaitButton_, 0, 0);
  grid->addWidget(meanWaitEdit_, 0, 1);
  grid->addWidget(serviceLevelButton_, 1, 0);
  grid->addWidget(serviceLevelEdit_, 1, 1);
  grid->addWidget(new QLabel("τ =", this), 1, 2);
  grid->addWidget(tauEdit_, 1, 3);
  grid->addWidget(lossButton_, 2, 0);
  grid->addWidget(lossEdit_, 2, 1);
  findButton_ = new QPushButton(tx("求める"), this);
  grid->addWidget(findButton_, 3, 0);
  answerLabel_ = new QLabel(this);
  answerLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  answerLabel_->setWordWrap(true);
  // Room for the longest regular answer, the heading and three rows, so the layout does not jump
  // when it appears.
  answerLabel_->setMinimumHeight(4 * answerLabel_->fontMetrics().height());
  grid->addWidget(answerLabel_, 4, 0, 1, 4);
  auto* note = new QLabel(tx("設定タブのモデル（窓口数のほか）について理論値で求めます"), this);
  note->setWordWrap(true);
  grid->addWidget(note, 5, 0, 1, 4);
  connect(findButton_, &QPushButton::clicked, this, &StaffingDialog::findWindows);

  const std::pair<QObject*, const char*> names[] = {
      {this, "StaffingDialog"},
      {meanWaitButton_, "StaffMeanWaitButton"},
      {serviceLevelButton_, "StaffServiceLevelButton"},
      {lossButton_, "StaffLossButton"},
      {meanWaitEdit_, "StaffMeanWaitEdit"},
      {serviceLevelEdit_, "StaffServiceLevelEdit"},
      {tauEdit_, "StaffTauEdit"},
      {lossEdit_, "StaffLossEdit"},
      {findButton_, "StaffFindButton"},
      {answerLabel_, "StaffAnswerLabel"},
  };
  for (const auto& [control, name] : names) {
    control->setObjectName(name);
  }
}

// Checks run in order and the first failure returns: settings, then τ or the need for a bounded
// system, then the target. A bad τ is therefore reported even if the target is bad too.
void StaffingDialog::findWindows() {
  SettingsEntries entries = settings_();
  // Swapped in rather than assigned from a literal, which g++ 12 at -O3 warns of wrongly.
  std::string oneWindow(1, '1');
  // The window count is the unknown here, so whatever the settings hold for it must not decide
  // whether the parameters pass.
  entries.windowCount.swap(oneWindow);
  // The load may be too much for the single window put in above, yet fine for the counts tried
  // later.
  entries.allowOverload = true;
  const Expected<RunParameters> parameters = planCheckedRun(convertEntries(entries));
  if (!parameters) {
    answerLabel_->setText(tx("設定タブ：%1").arg(coreText(parameters.problem().message)));
    return;
  }
  StaffingGoal goal;
  std::optional<double> target;
  if (meanWaitButton_->isChecked()) {
    goal.kind = StaffingGoal::Kind::MeanWait;
    target = readTarget(*meanWaitEdit_, false);
    if (target && *target == 0.0) {
      target.reset();  // met only where the wait underflows
    }
  } else if (serviceLevelButton_->isChecked()) {
    goal.kind = StaffingGoal::Kind::ServiceLevel;
    target = readTarget(*serviceLevelEdit_, true);
    if (target && (*target == 0.0 || *target == 1.0)) {
      target.reset();  // everyone within τ is met only where a share rounds to 1
    }
    const std::optional<double> tau = readTarget(*tauEdit_, false);
    if (!tau) {
      answerLabel_->setText(tx("τ には 0 以上の数を入れてください"));
      return;
    }
    goal.tau = *tau;
  } else {
    goal.kind = StaffingGoal::Kind::Loss;
    // Unlike the service level, a loss target of exactly 1 is accepted; only 0 is turned away
    // below.
    target = readTarget(*lossEdit_, true);
    if (target && *target == 0.0) {
      target.reset();
    }
    if (entries.unbounded) {
      answerLabel_->setText(
          tx("呼損率の目標には最大系内数 N が要ります（N が無限大では呼損はありません）"));
      return;
    }
  }
  if (!target) {
    answerLabel_->setText(goal.kind == StaffingGoal::Kind::MeanWait
                              ? tx("目標には 0 より大きい数を入れてください")
                              : tx("目標には 0 と 1 の間の数を入れてください"));
    return;
  }
  goal.target = *target;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Restores the cursor on both the early return below and the normal end.
  const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  const std::optional<int> fewest = fewestWindows(*parameters, goal);
  if (!fewest) {
    answerLabel_->setText(
        tx("%1 窓口までに目標を満たす窓口数はありません").arg(kMostStaffedWindows));
    return;
  }
  QStringList lines{tx("必要な窓口数 s = %1").arg(*fewest)};
  // Shows the neighbours for comparison: an answer of 5 lists s = 4, 5 and 6. An answer of 1
  // starts the rows at s = 0, so staffingValue is called with that as well. A row without a value
  // is shown as having no steady state.
  for (int s = *fewest - 1; s <= *fewest + 1; ++s) {
    const StaffingValue v = staffingValue(*parameters, s, goal);
    lines << (v.value ? tx("s = %1：%2（%3）")
                            .arg(s)
                            .arg(QString::fromStdString(formatFixed(*v.value, 6, 4)))
                            .arg(methodKindText(v.method))
                      : tx("s = %1：定常状態なし").arg(s));
  }
  answerLabel_->setText(lines.join("\n"));
}
