#pragma once
// A file-save dialog with a filter. Tests answer it in advance instead of letting it block.

#include <QString>
#include <QWidget>
#include <optional>

class SaveDialog {
 public:
  SaveDialog(QWidget* owner, QString filter, bool confirmOverwrite)
      : owner_(owner), filter_(std::move(filter)), confirmOverwrite_(confirmOverwrite) {}

  /// Shows the dialog; true when the user chose a name (then FileName() holds it).
  bool Execute();
  const QString& FileName() const { return fileName_; }
  const QString& Filter() const { return filter_; }

  /// Test hook: the next Execute() returns at once with this answer (no value = cancelled).
  void AnswerNextWith(std::optional<QString> answer) {
    answer_ = std::move(answer);
    answered_ = true;
  }

 private:
  QWidget* owner_;
  QString filter_;
  bool confirmOverwrite_;
  QString fileName_;
  bool answered_ = false;
  std::optional<QString> answer_;
};
