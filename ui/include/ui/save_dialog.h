#pragma once
// A file-save dialog with a filter. Tests answer it in advance instead of letting it block.

#include <QObject>
#include <QString>
#include <QWidget>
#include <optional>

class SaveDialog : public QObject {
  Q_OBJECT

 public:
  /// A dialog of `owner`, which deletes it.
  SaveDialog(QWidget* owner, QString filter, bool confirmOverwrite)
      : QObject(owner),
        owner_(owner),
        filter_(std::move(filter)),
        confirmOverwrite_(confirmOverwrite) {}

  /// Shows the dialog; true when the user chose a name (then fileName() holds it).
  bool execute();
  const QString& fileName() const { return fileName_; }
  const QString& filter() const { return filter_; }
  /// The filter as the dialog lists it: the description with its pattern once.
  QString shownFilter() const;

  /// Test hook: the next execute() returns at once with this answer (no value = cancelled).
  void answerNextWith(std::optional<QString> answer) {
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
