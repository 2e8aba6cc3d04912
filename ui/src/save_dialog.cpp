#include "ui/save_dialog.h"

#include <QFileDialog>

QString SaveDialog::shownFilter() const {
  // "Text File (*.txt)|*.txt" is a description and its pattern. A description that already
  // ends in its pattern in parentheses is shown as it is; another gets the pattern appended,
  // as the dialog needs to find it.
  const qsizetype bar = filter().indexOf(u'|');
  if (bar < 0) {
    return filter();
  }
  const QString description = filter().left(bar).trimmed();
  const QString pattern = filter().mid(bar + 1).trimmed();
  if (description.endsWith("(" + pattern + ")")) {
    return description;
  }
  return description + " (" + pattern + ")";
}

void SaveDialog::prepare(QFileDialog& dialog) const {
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!confirmOverwrite_) {
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
}
