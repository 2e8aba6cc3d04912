#pragma once
// A batch of the window: made on the work's thread while the progress bar follows its runs, the
// results grid shows the last trial's table and its notices are shown in turn; once it has
// ended, the summaries of its settings are handed over for the sweep chart.

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "batch/batch_experiment.h"
#include "batch/setting_summary.h"

class ResultsPage;
class WorkHost;

class WindowBatch {
 public:
  /// On the window's thread: a batch of `plan` drawing from a classic source seeded with `seed`,
  /// or from the independent streams of that seed on `cores` threads when `cores` is given.
  /// The page must last until finish().
  WindowBatch(WorkHost& host, ResultsPage& page, BatchPlan plan, std::uint32_t seed,
              std::optional<int> cores);
  ~WindowBatch();

  /// On the work's thread: runs the batch, stopping after the run in hand once `stop` asks.
  void execute(std::stop_token stop);

  /// On the window's thread, once execute() has returned: the last trial's table is shown, and
  /// the summaries of the settings run so far (as far as a stopped batch went) are handed over.
  std::vector<SettingSummary> finish();
  /// Once finish() has run: how the batch ended, for the window's status line — how many
  /// runs went to which file and where the summary is, or how far a stopped batch got; empty
  /// for a batch refused before it began (its problem was shown).
  /// With `wholePaths` false, short for the status line: the result file without its folder,
  /// and no summary.
  QString endingText(bool wholePaths = true) const;
  const std::string& fileName() const { return experiment_->plan().fileName; }

 private:
  class Display;

  WorkHost& host_;
  ResultsPage& page_;
  std::uint32_t seed_;
  UniformSource random_;
  std::unique_ptr<BatchExperiment> experiment_;
  std::unique_ptr<Display> display_;
  std::optional<BatchOutcome> outcome_;
};
