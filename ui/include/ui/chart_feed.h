#pragma once
// What a run feeds the results page's charts, cut down to what changes their picture.
//
// A chart draws at most kColumns pixel columns across the time it shows (more than any screen
// is wide). Within one column of time only the highest the waiting line reached can be seen,
// and services of a window that meet within a column read as one bar; so the feed hands the
// series, per column, the line's step to its peak and back, and each window's busy spans.
// A long run then costs its charts a bounded number of points whatever its length.

#include <algorithm>
#include <vector>

class AreaSeries;
class GanttSeries;

class ChartFeed {
 public:
  /// Columns of time across a chart: at least as many as a screen has pixels across.
  static constexpr int kColumns = 4096;

  /// A whole run from time 0, whose charts follow the clock: the columns begin narrow (a
  /// kColumns-th of a sixty-fourth of the end time) and double in width whenever the clock
  /// passes kColumns of them, so that the picture is as sharp as the time shown allows.
  static ChartFeed wholeRun(AreaSeries* area, GanttSeries* gantt, int windows, double endTime);
  /// Only the times from `from` to `to` (a zoom), in columns of a kColumns-th of that span.
  static ChartFeed timeRange(AreaSeries* area, GanttSeries* gantt, int windows, double from,
                             double to);

  /// The waiting line has `length` customers from `time` on (times never decrease).
  void queueLengthChanged(double time, int length) {
    if (!(time >= from_ && time <= to_)) {
      if (time < from_) {
        level_ = length;
      }
      return;
    }
    if (time >= columnEnd_) {
      closeColumn(time);
    }
    if (!columnOpen_) {
      columnOpen_ = true;
      firstChange_ = time;
      levelBefore_ = level_;
      peak_ = level_;
    }
    lastChange_ = time;
    level_ = length;
    peak_ = std::max(peak_, length);
  }

  /// Window `window` (from 0) serves from `start` to `end`.
  void serviceStarted(int window, double start, double end) {
    if (end < from_ || start > to_) {
      return;
    }
    if (start >= columnEnd_) {
      closeColumn(start);
    }
    Span& span = spans_[static_cast<std::size_t>(window)];
    if (span.open && start - span.end < columnWidth_) {
      span.end = std::max(span.end, end);
      return;
    }
    startSpan(window, start, end);
  }

  /// Hands the series everything gathered, the waiting line drawn on to `now`.
  void flush(double now);
  /// The longest the waiting line has been.
  int longestQueue() const { return longest_; }

 private:
  struct Span {
    double start = 0;
    double end = 0;
    bool open = false;
  };

  ChartFeed(AreaSeries* area, GanttSeries* gantt, int windows, double from, double to,
            double columnWidth, bool widening);
  /// Hands over the current column's step, if the line changed in it.
  void emitColumn();
  /// The clock reached `time`, in a later column: the current one is handed over.
  void closeColumn(double time);
  void startSpan(int window, double start, double end);
  void addLinePoint(double time, int length);
  void addBar(int window, const Span& span);

  AreaSeries* area_;
  GanttSeries* gantt_;
  double from_;  ///< the times fed run from here …
  double to_;    ///< … to here; what lies outside is not kept
  double columnWidth_;
  bool widening_;  ///< whether the columns widen as the clock goes on
  double columnEnd_ = 0;

  int level_ = 0;  ///< the waiting line's length now
  int longest_ = 0;
  bool columnOpen_ = false;  ///< whether the line changed in the current column
  double firstChange_ = 0;
  double lastChange_ = 0;
  int levelBefore_ = 0;  ///< the length before the column's first change
  int peak_ = 0;         ///< the column's highest length
  bool lineStarted_ = false;

  std::vector<Span> spans_;  ///< by window: the busy span still growing
};
