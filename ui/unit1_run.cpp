// "START!": preparing the charts, checking the settings, and one run with display.

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>

#include "engine/q_base.h"
#include "results/results_table.h"
#include "ui/chart.h"
#include "ui/chart_series.h"
#include "ui/look.h"
#include "ui/unit1.h"
#include "ui/window_run_display.h"

namespace {

// Re-enables START and resets the progress bar however the start ends.
class StartScope {
 public:
  // Disabling the focused button would hand the focus to the next field, whose check would
  // then run when the results page takes it away: the focus is parked instead.
  explicit StartScope(TForm1& form) : form_(form), hadFocus_(form.Button1->hasFocus()) {
    if (hadFocus_) {
      form_.Button1->clearFocus();
    }
    form_.Button1->setEnabled(false);
  }
  ~StartScope() {
    form_.Button1->setEnabled(true);
    form_.ProgressBar1->setValue(0);
    if (hadFocus_) {
      form_.Button1->setFocus(Qt::OtherFocusReason);
    }
  }
  StartScope(const StartScope&) = delete;
  StartScope& operator=(const StartScope&) = delete;

 private:
  TForm1& form_;
  bool hadFocus_;
};

[[noreturn]] void EndForLackOfMemory(MessageBoxes& messages) {
  messages.ShowNotice("Memory Allocation Error!!!!");
  std::fflush(nullptr);
  std::_Exit(1);
}

}  // namespace

void TForm1::Button1Click() {
  PrepareCharts();
  const StartScope scope(*this);
  if (CheckBox3->isChecked()) {
    StartBatch();
  } else {
    StartSingleRun();
  }
}

void TForm1::PrepareCharts() {
  Chart1->setEnabled(true);
  Series1->Clear();
  Series2->Clear();
  Chart1->UndoZoom();
  Chart3->setEnabled(true);
  Series102->Clear();
  Series3->Clear();
  Chart3->UndoZoom();
}

void TForm1::StartSingleRun() {
  const auto plan = PlanSingleRun(ReadSettings());
  if (const auto* refusal = std::get_if<Refusal>(&plan)) {
    messages_.ShowNotice(QString::fromStdString(refusal->message));
    for (const EntryField field : refusal->undo) {
      FieldOf(field)->UndoLastEdit();
    }
    return;
  }
  const SimParameters& parameters = std::get<SimParameters>(plan);

  ProgressBar1->setMinimum(0);
  ProgressBar1->setMaximum(ProgressValue(parameters.endTime, std::numeric_limits<int>::max()));

  // Near-zero bars in the background colour at rows 0.5 and s + 0.5 frame the window rows.
  const QColor background = look::ButtonFace();
  Series102->AddGanttBar(1.0, 1.0000001, 0.5, background);
  Series102->AddGanttBar(1.0, 1.0000001, parameters.windowCount + 0.5, background);

  WindowRunDisplay display(*this);
  try {
    Q_base run(parameters, display);
    run.Run(true);
  } catch (const std::bad_alloc&) {
    EndForLackOfMemory(messages_);
  }
}

void TForm1::ShowResultsTable(const ResultsTable& table) {
  const int rows = table.RowCount();
  StringGrid1->SetRowCount(rows);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < 3; ++column) {
      StringGrid1->SetCell(column, row, QString());
    }
  }
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < 3; ++column) {
      StringGrid1->SetCell(column, row, QString::fromStdString(table.Cell(column, row)));
    }
  }
  StringGrid1->repaint();
}
