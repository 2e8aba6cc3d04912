#pragma once
// What a run needs of whatever shows it: the per-event chart and progress feed, the finished
// results table, notices, and the switch to the results page. The window implements all of
// it; the batch and the command-line tool only take the table and the notices.

#include <string>

struct ResultsTable;

class RunDisplay {
 public:
  virtual ~RunDisplay() = default;

  // Chart and progress feed: called only by runs with display, after every event.
  /// Line chart, end-time marker bar (Series2); its label is the decimal text of labelValue.
  virtual void Series2Add(double /*x*/, double /*y*/, int /*labelValue*/) {}
  /// Gantt chart, end-time marker bar (Series3); empty label.
  virtual void Series3Add(double /*x*/, double /*y*/) {}
  /// Line-length area (Series1); the label is the decimal text of the value.
  virtual void Series1Add(double /*x*/, int /*queueLength*/) {}
  /// One service in progress on the Gantt chart (Series102), blue, at row = window number.
  virtual void Series102AddBar(double /*start*/, double /*end*/, int /*row*/) {}
  /// Progress bar follows the clock (position = now truncated toward zero).
  virtual void SetProgressPosition(double /*now*/) {}
  /// The run is over: bring the results page to the front.
  virtual void ShowResultsPage() {}

  /// The statistics moment produced a table.
  virtual void ShowResultsTable(const ResultsTable& table) = 0;
  /// A modal notice with one OK button.
  virtual void ShowNotice(const std::string& text) = 0;
};
