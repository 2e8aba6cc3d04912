#include "ui/scenario_files.h"

#include <QFileInfo>
#include <QWidget>

#include "ui/message_boxes.h"
#include "ui/open_dialog.h"
#include "ui/problem_display.h"
#include "ui/save_dialog.h"
#include "ui/texts.h"

ScenarioFiles::ScenarioFiles(QWidget* owner, MessageBoxes& messages)
    : QObject(owner),
      messages_(messages),
      openDialog_(new OpenDialog(owner, tx("Taluvo シナリオ (*.json)"))),
      saveDialog_(new SaveDialog(owner, tx("Taluvo シナリオ (*.json)|*.json"), true)) {
  openDialog_->setObjectName("OpenScenarioDialog");
  saveDialog_->setObjectName("SaveScenarioDialog");
}

bool ScenarioFiles::save(const Scenario& scenario) {
  saveDialog_->setFileName(lastFile_);
  if (!saveDialog_->execute()) {
    return false;
  }
  QString path = saveDialog_->fileName();
  if (!path.endsWith(".json", Qt::CaseInsensitive)) {
    path += ".json";
    // The dialog asked about the name without it.
    if (QFileInfo::exists(path) &&
        !messages_.askYesNo(tx("「%1」は既にあります。置き換えますか？").arg(path))) {
      return false;
    }
  }
  // Only what can be opened again is saved: a field the window has not checked yet (one still
  // being typed in, or of the experiment tab) is named instead.
  const Expected<Scenario> readable = readScenarioText(scenarioText(scenario), path.toStdString());
  if (!readable) {
    showProblem(messages_, readable.problem());
    return false;
  }
  if (const std::optional<Problem> problem = saveScenario(scenario, path.toStdString())) {
    showProblem(messages_, *problem);
    return false;
  }
  lastFile_ = path;
  return true;
}

std::optional<Scenario> ScenarioFiles::open() {
  openDialog_->setFileName(lastFile_);
  if (!openDialog_->execute()) {
    return std::nullopt;
  }
  const QString path = openDialog_->fileName();
  Expected<Scenario> read = loadScenario(path.toStdString());
  if (!read) {
    showProblem(messages_, read.problem());
    return std::nullopt;
  }
  lastFile_ = path;
  return std::move(*read);
}
