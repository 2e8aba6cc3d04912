#include "ui/open_dialog.h"

#include <QFileDialog>

bool OpenDialog::execute() {
  if (answered_) {
    answered_ = false;
    if (!answer_) {
      return false;
    }
    fileName_ = *answer_;
    return true;
  }
  QFileDialog dialog(owner_, QString(), fileName_, filter_);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return false;
  }
  fileName_ = dialog.selectedFiles().front();
  return true;
}
