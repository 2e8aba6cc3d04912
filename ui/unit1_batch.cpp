// The batch branch of "START!": the experiment tab's entries go to one Tmyexp, the progress
// bar follows the runs, and the results grid shows the last trial's table.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

#include "batch/batch_progress.h"
#include "batch/tmyexp.h"
#include "engine/run_display.h"
#include "results/results_table.h"
#include "ui/unit1.h"

namespace {

// How often a long batch lets the window repaint its progress bar and grid.
constexpr qint64 kRepaintMilliseconds = 100;

// A batch shows every trial's table in the grid; only the last one stays visible, so the grid
// is written when the window repaints and once at the end rather than after every trial.
class BatchWindowDisplay : public RunDisplay, public BatchProgress {
 public:
  explicit BatchWindowDisplay(TForm1& form) : form_(form) { sinceRepaint_.start(); }
  ~BatchWindowDisplay() override { ShowPendingTable(); }
  BatchWindowDisplay(const BatchWindowDisplay&) = delete;
  BatchWindowDisplay& operator=(const BatchWindowDisplay&) = delete;

  void ShowResultsTable(const ResultsTable& table) override { pending_ = table; }
  void ShowNotice(const std::string& text) override {
    ShowPendingTable();
    form_.Messages().ShowNotice(QString::fromStdString(text));
  }

  void SetRange(int maximum) override {
    form_.ProgressBar1->setMinimum(0);
    form_.ProgressBar1->setMaximum(maximum);
    form_.ProgressBar1->setValue(0);
  }
  void Advance() override {
    if (form_.ProgressBar1->value() < form_.ProgressBar1->maximum()) {
      form_.ProgressBar1->setValue(form_.ProgressBar1->value() + 1);
    }
    if (sinceRepaint_.elapsed() >= kRepaintMilliseconds) {
      sinceRepaint_.restart();
      ShowPendingTable();
      // Paint only: the window takes no input while a batch is going on.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
  }

 private:
  void ShowPendingTable() {
    if (pending_) {
      form_.ShowResultsTable(*pending_);
      pending_.reset();
    }
  }

  TForm1& form_;
  QElapsedTimer sinceRepaint_;
  std::optional<ResultsTable> pending_;
};

SweepEntries Sweep(const QCheckBox* box, const ExitEdit* from, const ExitEdit* to,
                   const ExitEdit* step) {
  return {box->isChecked(), from->text().toStdString(), to->text().toStdString(),
          step->text().toStdString()};
}

}  // namespace

void TForm1::StartBatch() {
  BatchEntries entries;
  entries.settings = ReadSettings();
  entries.r = Sweep(CheckBox4, Edit11, Edit12, Edit13);
  entries.lambda = Sweep(CheckBox5, Edit14, Edit15, Edit16);
  entries.k = Sweep(CheckBox6, Edit23, Edit24, Edit25);
  entries.mu = Sweep(CheckBox7, Edit26, Edit27, Edit28);
  entries.min = Sweep(CheckBox8, Edit29, Edit30, Edit31);
  entries.max = Sweep(CheckBox9, Edit32, Edit33, Edit34);
  entries.s = Sweep(CheckBox10, Edit17, Edit18, Edit19);
  entries.N = Sweep(CheckBox11, Edit20, Edit21, Edit22);
  entries.serviceModelIndex = RadioGroup1->ItemIndex();
  entries.trials = Edit35->text().toStdString();
  entries.fileName = Edit36->text().toStdString();

  BatchOutcome outcome = BatchOutcome::Done;
  try {
    BatchWindowDisplay display(*this);
    Tmyexp experiment;
    outcome = experiment.RunBatch(entries, display, display);
  } catch (const std::bad_alloc&) {
    messages_.ShowNotice("Memory Allocation Error(Tmyexp)");
    return;
  }
  if (outcome == BatchOutcome::OutOfMemory) {
    std::fflush(nullptr);
    std::_Exit(1);
  }
}
