#pragma once
// The experiment tab: the batch switch, one sweep row (box, From, To, Step) per parameter, the
// batch's service model, the trials per setting and the result file; below or beside them, the
// sweep chart of the last batch or of a summary file opened here.

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "batch/batch_entries.h"
#include "batch/setting_summary.h"

class HandlerGuard;

class ExperimentPage : public QWidget {
  Q_OBJECT

 public:
  ExperimentPage(HandlerGuard& guard, QWidget* parent = nullptr);
  ~ExperimentPage() override;

  /// Whether "START!" runs a batch rather than a single run.
  bool batchRequested() const;
  /// Whether the batch gives every run a stream of its own and makes them on every core.
  bool independentStreamsRequested() const;
  /// The batch as entered, beside the settings tab's fixed values.
  BatchEntries batchEntries(const SettingsEntries& settings) const;
  /// Puts a batch in the form (a scenario opened, the last session's): its rows, service,
  /// trials and file (not its fixed values, which are the settings tab's), the batch switch
  /// and the choice of streams.
  void setBatchEntries(const BatchEntries& entries, bool batchMode, bool independentStreams);
  /// The page's controls in keyboard order.
  std::vector<QWidget*> tabOrder() const;
  /// Draws the sweep chart of a batch's settings; with none the chart stays as it was.
  void showSummaries(std::vector<SettingSummary> summaries);
  /// While a batch runs, the form keeps still; the chart can still be looked at.
  void lockForm(bool locked);
  /// Whether a batch writing `fileName` would replace a file the user has not agreed to
  /// replace: one that exists, named by typing rather than chosen in the save dialog (which
  /// asks itself), and not agreed to before.
  bool replacingNeedsAsking(const QString& fileName) const;
  void replacingConfirmed(const QString& fileName) { confirmedFileName_ = fileName; }
  /// Where the staffing dialog reads the model it staffs: the settings tab's fields.
  void setSettingsSource(std::function<SettingsEntries()> settings);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Controls;
  struct SweepRow;

  void buildControls();
  void buildSweepRows();
  void buildSweepChart();
  void nameControls();
  void bindHandlers();
  const SweepRow& row(SweepParameter parameter) const;
  /// The chart where the page has the most room for it beside or below the controls; none
  /// while the window is too small, and a hint says so instead.
  void placeSweepChart();

  // Handlers.
  void batchModeClicked();
  void sweepBoxClicked(const SweepRow& row);
  void batchServiceChosen();
  void chooseResultFileClicked();

  HandlerGuard& guard_;
  QString confirmedFileName_;  ///< the result file the user agreed to replace
  std::function<SettingsEntries()> settings_;
  std::unique_ptr<Controls> controls_;
};
