#pragma once
// A file-open dialog with a filter; an existing file must be chosen.

#include "ui/file_dialog.h"

class OpenDialog : public FileDialog {
  Q_OBJECT

 public:
  /// A dialog of `owner`, which deletes it; `filter` as Qt's dialogs take it, "CSV (*.csv)".
  OpenDialog(QWidget* owner, QString filter) : FileDialog(owner, std::move(filter)) {}

 protected:
  void prepare(QFileDialog& dialog) const override;
};
