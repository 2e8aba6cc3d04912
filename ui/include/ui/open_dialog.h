#pragma once
// A file-open dialog with a filter. Tests answer it in advance instead of letting it block.

#include <QObject>
#include <QString>
#include <QWidget>
#include <optional>

class OpenDialog : public QObject {
  Q_OBJECT

 public:
  /// A dialog of `owner`, which deletes it; `filter` as Qt's dialogs take it, "CSV (*.csv)".
  OpenDialog(QWidget* owner, QString filter)
      : QObject(owner), owner_(owner), filter_(std::move(filter)) {}

  /// Shows the dialog; true when the user chose an existing file (then fileName() holds it).
  bool execute();
  const QString& fileName() const { return fileName_; }
  /// The file the dialog starts at.
  void setFileName(const QString& name) { fileName_ = name; }
  const QString& filter() const { return filter_; }

  /// Test hook: the next execute() returns at once with this answer (no value = cancelled).
  void answerNextWith(std::optional<QString> answer) {
    answer_ = std::move(answer);
    answered_ = true;
  }

 private:
  QWidget* owner_;
  QString filter_;
  QString fileName_;
  bool answered_ = false;
  std::optional<QString> answer_;
};
