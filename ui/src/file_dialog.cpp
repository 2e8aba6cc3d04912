/*
 * Asks the user for a file and keeps the chosen name, unless a preset answer is waiting, which
 * serves one call only.
 */
#include "ui/file_dialog.h"

#include <QFileDialog>

bool FileDialog::execute() {
  if (answered_) {
    answered_ = false;
    if (!answer_) {
      return false;
    }
    fileName_ = *answer_;
    return true;
  }
  QFileDialog dialog(owner_, QString(), fileName_, listedFilter());
  prepare(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return false;
  }
  fileName_ = dialog.selectedFiles().front();
  return true;
}
