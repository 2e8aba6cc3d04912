#pragma once
// The controller of one batch experiment: reads the sweeps and fixed values once, plans the
// runs, walks the grid of settings spanned by the swept parameters (outermost first: r, λ, k,
// μ, Min, Max, s, N), runs every setting that passes its check a given number of times on the
// one continuing random stream, and writes each trial's table into the result file.
//
// The window calls it as
//
//   Tmyexp experiment;
//   const BatchOutcome outcome = experiment.RunBatch(entries, display, progress);
//
// where `display` is the window's RunDisplay (notices; each trial's table arrives through its
// ShowResultsTable, as in a single run) and `progress` maps onto ProgressBar1. Runs are made
// without display. A text that does not convert, or arithmetic on entered values that faults,
// raises EntryError before the result file is opened, so an existing file is left untouched;
// any error that leaves the loop closes the file, keeping what was written. Refusals are shown
// through the display's ShowNotice. On BatchOutcome::OutOfMemory the notice has been shown
// and the program is expected to end with exit code 1.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "batch/batch_entries.h"
#include "batch/batch_progress.h"
#include "batch/result_file.h"
#include "batch/sweep.h"
#include "engine/service_model.h"
#include "engine/sim_parameters.h"

class RunDisplay;
class TrialDisplay;

enum class BatchOutcome {
  Done,         ///< every setting walked; the file holds the runnable ones
  Refused,      ///< a setting was refused with a notice before the file was touched
  WriteFailed,  ///< the file could not be written in full; notice shown, batch stopped
  OutOfMemory,  ///< a run could not be allocated; notice shown, file closed
};

class Tmyexp {
 public:
  /// The whole batch: ReadSettings, the checks, the result file, every setting and trial.
  BatchOutcome RunBatch(const BatchEntries& entries, RunDisplay& display, BatchProgress& progress);

  /// Reads every input once, converting the fixed values of the settings tab (not the sweep
  /// fields) into rates by its unit mode, and plans the number of runs. Checks nothing but
  /// the conversions, which raise EntryError.
  void ReadSettings(const BatchEntries& entries);
  /// The notice for a setting that cannot be run as entered: a range that never ends or
  /// divides by zero, a rate sweep reaching 0 or below, a fixed rate of 0 or below.
  std::optional<std::string> Refusal() const;
  /// plannedRunCount clamped to what a progress bar holds.
  int ProgressMaximum() const;

  /// Walks the nested loops, setting the swept fields, and calls `setting` once per setting.
  /// Every sweep must end (Refusal() checks that).
  void Walk(const std::function<void()>& setting);
  /// The current setting's service model: Erlang of order 1 runs as Exponential.
  ServiceModel SettingModel() const;
  /// Whether the current setting can run; a setting that cannot is skipped without trace.
  bool SettingIsRunnable() const;

  // What ReadSettings reads; the loop sets the swept ones per setting.
  int windowCount = 1;
  int arrivalOrder = 1;
  int serviceOrder = 1;
  InputMode inputMode = InputMode::Rates;
  int capacity = -1;         ///< −1 unbounded
  double arrivalRate = 0.0;  ///< λ, always a rate
  double serviceRate = 0.0;  ///< μ, always a rate
  double minRate = 0.0;      ///< lower service-rate bound of the uniform model
  double maxRate = 0.0;      ///< upper service-rate bound of the uniform model
  double endTime = 0.0;      ///< T, read as a whole number
  int trialCount = 0;
  ServiceModel serviceModel = ServiceModel::Erlang;  ///< as chosen; Exponential derived per setting
  std::string fileName;
  IntSweep arrivalOrderSweep;
  RealSweep arrivalRateSweep;
  IntSweep serviceOrderSweep;
  RealSweep serviceRateSweep;
  RealSweep minRateSweep;
  RealSweep maxRateSweep;
  IntSweep windowCountSweep;
  IntSweep capacitySweep;
  /// Runs if every setting passes its check; saturates instead of overflowing.
  std::int64_t plannedRunCount = 0;

 private:
  /// Takes the reciprocals of the fixed rates once, so that a fault they cause is raised
  /// before the file is opened rather than at the first setting.
  void CheckFixedReciprocals() const;
  void RunSetting(TrialDisplay& trialDisplay, BatchProgress& progress);
  /// The run's parameters; takes the reciprocals of the four rates.
  SimParameters SettingParameters() const;
  void WriteTrial(int trial, const TrialDisplay& trialDisplay, const SimParameters& parameters);

  ResultFile resultFile_;
};
