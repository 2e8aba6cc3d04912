#pragma once
// A single run of the window: begun on the window's thread, made on the work's thread while its
// charts and the progress bar follow it every tenth of a second, and shown once it has ended —
// its table, theory and intervals if it reached its end time, the notice that it was stopped
// otherwise.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/run_parameters.h"
#include "engine/uniform_source.h"
#include "input/problem.h"
#include "results/run_report.h"
#include "ui/chart_feed.h"

class ResultsPage;
class WorkHost;

/// The notice of a single run stopped before its end time.
inline constexpr const char* kRunStoppedNotice = "シミュレーションを中止しました";

class WindowRun {
 public:
  /// On the window's thread: the charts are made ready for the run, which will draw from a
  /// classic source seeded with `seed`. The page must last until finish().
  WindowRun(WorkHost& host, ResultsPage& page, const RunParameters& parameters, std::uint32_t seed);

  /// On the work's thread: makes the run, going on while `keepRunning(clock)` says so.
  void execute(const std::function<bool(double now)>& keepRunning);

  /// On the window's thread, once execute() has returned: the charts show all the run did and
  /// what it reports is shown; a run that reached its end time brings the results tab to the
  /// front. A broken run or memory that could not be had ends the program (status 1), also
  /// while the window closes.
  void finish();

 private:
  class Display;

  WorkHost& host_;
  ResultsPage& page_;
  RunParameters parameters_;
  std::uint32_t seed_;
  UniformSource random_;
  std::optional<Warmup> warmup_;  ///< what the intervals leave out, as chosen when it began
  std::optional<Expected<RunReport>> report_;
  ChartBatch lastBatch_;
  std::int64_t events_ = 0;
};

/// A progress-bar value for a time: truncated toward zero and kept within what the bar holds.
int progressValue(double time, int maximum);
