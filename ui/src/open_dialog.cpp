/*
 * Sets a file dialog to open one file that already exists.
 */
#include "ui/open_dialog.h"

#include <QFileDialog>

void OpenDialog::prepare(QFileDialog& dialog) const {
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
}
