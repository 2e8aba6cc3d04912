#pragma once
// A file dialog with a filter, shown modally. Tests answer it in advance instead of letting it
// block; the open and save dialogs differ only in how they set the dialog up.

#include <QObject>
#include <QString>
#include <QWidget>
#include <optional>

class QFileDialog;

class FileDialog : public QObject {
  Q_OBJECT

 public:
  /// Shows the dialog; true when the user chose a file (then fileName() holds it).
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

 protected:
  /// A dialog of `owner`, which deletes it.
  FileDialog(QWidget* owner, QString filter)
      : QObject(owner), owner_(owner), filter_(std::move(filter)) {}

  /// The filter as the dialog lists it.
  virtual QString listedFilter() const { return filter_; }
  /// Sets the dialog's mode and options before it is shown.
  virtual void prepare(QFileDialog& dialog) const = 0;

 private:
  QWidget* owner_;
  QString filter_;
  QString fileName_;
  bool answered_ = false;
  std::optional<QString> answer_;
};
