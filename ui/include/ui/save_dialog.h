#pragma once
// A file-save dialog with a filter given as "description|pattern".

#include "ui/file_dialog.h"

class SaveDialog : public FileDialog {
  Q_OBJECT

 public:
  /// A dialog of `owner`, which deletes it.
  SaveDialog(QWidget* owner, QString filter, bool confirmOverwrite)
      : FileDialog(owner, std::move(filter)), confirmOverwrite_(confirmOverwrite) {}

  /// The filter as the dialog lists it: the description with its pattern once.
  QString shownFilter() const;

 protected:
  QString listedFilter() const override { return shownFilter(); }
  void prepare(QFileDialog& dialog) const override;

 private:
  bool confirmOverwrite_;
};
