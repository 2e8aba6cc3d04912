#include "ui/save_dialog.h"

#include <QFileDialog>

QString SaveDialog::shownFilter() const {
  // "Text File (*.txt)|*.txt" is a description and its pattern. A description that already
  // ends in its pattern in parentheses is shown as it is; another gets the pattern appended,
  // as the dialog needs to find it.
  const qsizetype bar = filter_.indexOf(u'|');
  if (bar < 0) {
    return filter_;
  }
  const QString description = filter_.left(bar).trimmed();
  const QString pattern = filter_.mid(bar + 1).trimmed();
  if (description.endsWith("(" + pattern + ")")) {
    return description;
  }
  return description + " (" + pattern + ")";
}

bool SaveDialog::execute() {
  if (answered_) {
    answered_ = false;
    if (!answer_) {
      return false;
    }
    fileName_ = *answer_;
    return true;
  }
  QFileDialog dialog(owner_, QString(), fileName_, shownFilter());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!confirmOverwrite_) {
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return false;
  }
  fileName_ = dialog.selectedFiles().front();
  return true;
}
