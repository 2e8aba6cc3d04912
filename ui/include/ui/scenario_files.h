#pragma once
// The window's scenario files: the open and save dialogs, which start where the last scenario
// was opened or saved, and the reading and writing of the file. A file that cannot be read or
// written is said in a notice; the caller's settings are then left as they are.

#include <QObject>
#include <QString>
#include <optional>

#include "batch/scenario.h"

class MessageBoxes;
class OpenDialog;
class QWidget;
class SaveDialog;

class ScenarioFiles : public QObject {
 public:
  /// Dialogs of `owner`, which deletes them.
  ScenarioFiles(QWidget* owner, MessageBoxes& messages);

  /// Asks for a file and writes the scenario to it; false when cancelled or not written.
  bool save(const Scenario& scenario);
  /// Asks for a file and reads it whole; none when cancelled or unreadable.
  std::optional<Scenario> open();

  /// The file the dialogs start at: the last opened or saved.
  const QString& lastFile() const { return lastFile_; }
  void setLastFile(const QString& path) { lastFile_ = path; }

  OpenDialog& openDialog() { return *openDialog_; }
  SaveDialog& saveDialog() { return *saveDialog_; }

 private:
  MessageBoxes& messages_;
  OpenDialog* openDialog_;
  SaveDialog* saveDialog_;
  QString lastFile_;
};
