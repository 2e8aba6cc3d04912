#include "ui/save_dialog.h"

#include <QFileDialog>

namespace {
// "BMPファイル(*.bmp)|*.bmp" → "BMPファイル(*.bmp) (*.bmp)": description and pattern.
QString qtFilter(const QString& filter) {
  const qsizetype bar = filter.indexOf(u'|');
  if (bar < 0) {
    return filter;
  }
  return filter.left(bar) + " (" + filter.mid(bar + 1) + ")";
}
}  // namespace

bool SaveDialog::execute() {
  if (answered_) {
    answered_ = false;
    if (!answer_) {
      return false;
    }
    fileName_ = *answer_;
    return true;
  }
  const QFileDialog::Options options =
      confirmOverwrite_ ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
  const QString chosen = QFileDialog::getSaveFileName(owner_, QString(), fileName_,
                                                      qtFilter(filter_), nullptr, options);
  if (chosen.isEmpty()) {
    return false;
  }
  fileName_ = chosen;
  return true;
}
