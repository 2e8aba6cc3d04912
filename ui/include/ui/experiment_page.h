#pragma once
// The experiment tab: the batch switch, one sweep row (box, From, To, Step) per parameter, the
// batch's service model, the trials per setting and the result file.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <vector>

#include "batch/batch_entries.h"
#include "ui/entry_edit.h"
#include "ui/radio_group.h"
#include "ui/save_dialog.h"

class HandlerGuard;

class ExperimentPage : public QWidget {
  Q_OBJECT

 public:
  ExperimentPage(HandlerGuard& guard, QWidget* parent = nullptr);

  /// Whether "START!" runs a batch rather than a single run.
  bool batchRequested() const;
  /// The batch as entered, beside the settings tab's fixed values.
  BatchEntries batchEntries(const SettingsEntries& settings) const;
  /// The page's controls in keyboard order.
  std::vector<QWidget*> tabOrder() const;

 private:
  /// The controls of one swept parameter.
  struct SweepRow {
    SweepParameter parameter;
    QCheckBox* box;
    EntryEdit* from;
    EntryEdit* to;
    EntryEdit* step;
  };

  void buildControls();
  void buildSweepRows();
  void nameControls();
  void bindHandlers();
  const SweepRow& row(SweepParameter parameter) const;

  // Handlers.
  void batchModeClicked();
  void sweepBoxClicked(const SweepRow& row);
  void batchServiceChosen();
  void chooseResultFileClicked();

  HandlerGuard& guard_;

  QCheckBox* batchModeCheckBox_;
  QLabel* arrivalModelLabel_;
  QLabel* trialCountCaption_;
  std::array<QLabel*, 3> sweepHeadingLabels_;  ///< "From To Step" over the three blocks
  RadioGroup* batchServiceRadioGroup_;
  std::array<SweepRow, kSweepParameterCount> sweepRows_;
  EntryEdit* trialCountEdit_;
  EntryEdit* resultFileEdit_;
  QPushButton* chooseResultFileButton_;
  SaveDialog* resultFileSaveDialog_;
};
