#pragma once
// The experiment tab's staffing: the fewest windows that meet a target by theory (a mean wait,
// a service level or a loss) for the model of the settings tab, with the values at one window
// fewer and one more.

#include <QDialog>
#include <functional>

#include "input/settings_entries.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;

class StaffingDialog : public QDialog {
  Q_OBJECT

 public:
  /// `settings` gives the settings tab's fields as they stand when the answer is sought.
  StaffingDialog(std::function<SettingsEntries()> settings, QWidget* parent = nullptr);

  /// Seeks the answer for the target as entered and shows it (or what is wrong with the entries).
  void findWindows();

 private:
  std::function<SettingsEntries()> settings_;
  QRadioButton* meanWaitButton_;
  QRadioButton* serviceLevelButton_;
  QRadioButton* lossButton_;
  QLineEdit* meanWaitEdit_;
  QLineEdit* serviceLevelEdit_;
  QLineEdit* tauEdit_;
  QLineEdit* lossEdit_;
  QPushButton* findButton_;
  QLabel* answerLabel_;
};
