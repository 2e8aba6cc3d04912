#pragma once
// What a run feeds the results page's charts, cut down to what changes their picture.
//
// A chart draws at most kColumns pixel columns across the time it shows (more than any screen
// is wide). Within one column of time only the highest the waiting line reached can be seen,
// and services of a window that meet within a column read as one bar; so the feed hands the
// series, per column, the line's step to its peak and its trough and back, and each window's
// busy spans with the time they were busy (a span reaches over a few columns at most, so that
// a pixel's share of busy time is drawn as its services would draw it).
// A long run then costs its charts a bounded number of points whatever its length.

//
// The feed is plain computation: a run on another thread feeds it and hands its batches to the
// window, which draws them onto the series.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/run_display.h"

class AreaSeries;
class GanttSeries;

/// What a feed has handed over since it was last taken: points of the waiting line and busy
/// spans of the windows, in the order the series take them.
struct ChartBatch {
  struct LinePoint {
    double time;
    int length;
  };
  struct Span {
    int window;  ///< from 0
    double start;
    double end;
    double busy;  ///< the time the window was serving within the span
  };
  std::vector<LinePoint> line;
  std::vector<Span> spans;
  int longestQueue = 0;  ///< the longest the line has been so far, this batch included
};

/// Draws a batch: its line onto `area` and its spans onto `gantt` (window w on row w + 1); a
/// span fed again longer replaces itself. Either series may be absent.
void drawChartBatch(const ChartBatch& batch, AreaSeries* area, GanttSeries* gantt);

class ChartFeed {
 public:
  /// Columns of time across a chart: at least as many as a screen has pixels across.
  static constexpr int kColumns = 4096;
  /// The most columns one span of services reaches over.
  static constexpr int kSpanColumns = 16;

  /// A whole run from time 0, whose charts follow the clock: the columns begin narrow (a
  /// kColumns-th of a sixty-fourth of the end time) and double in width whenever the clock
  /// passes kColumns of them, so that the picture is as sharp as the time shown allows.
  static ChartFeed wholeRun(int windows, double endTime);
  /// Only the times from `from` to `to` (a zoom), in columns of a kColumns-th of that span;
  /// only the line, or only the spans, when the zoom shows only one of them.
  static ChartFeed timeRange(int windows, double from, double to, bool line, bool spans);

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
      trough_ = level_;
    }
    lastChange_ = time;
    level_ = length;
    peak_ = std::max(peak_, length);
    trough_ = std::min(trough_, length);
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
    if (span.open && start - span.end < columnWidth_ &&
        end - span.start <= kSpanColumns * columnWidth_) {
      span.busy += std::max(0.0, end - std::max(start, span.end));
      span.end = std::max(span.end, end);
      return;
    }
    startSpan(window, start, end);
  }

  /// Hands everything gathered to the batch, the waiting line drawn on to `now`.
  void flush(double now);
  /// The batch handed over since the last time it was taken.
  ChartBatch takeBatch();
  /// The longest the waiting line has been.
  int longestQueue() const { return longest_; }

 private:
  struct Span {
    double start = 0;
    double end = 0;
    double busy = 0;
    bool open = false;
  };

  ChartFeed(int windows, double from, double to, double columnWidth, bool widening, bool line,
            bool spans);
  /// Hands over the current column's step, if the line changed in it.
  void emitColumn();
  /// The clock reached `time`, in a later column: the current one is handed over.
  void closeColumn(double time);
  void startSpan(int window, double start, double end);
  void addLinePoint(double time, int length);
  void addBar(int window, const Span& span);

  ChartBatch batch_;
  bool feedsLine_;
  bool feedsSpans_;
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
  int trough_ = 0;       ///< the column's lowest length
  bool lineStarted_ = false;

  std::vector<Span> spans_;  ///< by window: the busy span still growing
};

/// Shows a run by feeding its waiting line and services to a feed, counting its events and
/// following its clock; whether the run goes on is for a derived display to say.
class ChartFeedDisplay : public RunDisplay {
 public:
  explicit ChartFeedDisplay(ChartFeed& feed) : feed_(feed) {}

  void queueLengthChanged(double time, int length) override {
    feed_.queueLengthChanged(time, length);
  }
  void serviceStarted(int window, double start, double end) override {
    feed_.serviceStarted(window, start, end);
  }
  void clockAdvanced(double now) override {
    now_ = now;
    ++events_;
  }
  void endTimeReached(const RunTotals& /*totals*/) override {}
  void runFinished() override {}

  double clock() const { return now_; }
  std::int64_t events() const { return events_; }

 protected:
  ChartFeed& feed() { return feed_; }

 private:
  ChartFeed& feed_;
  double now_ = 0;
  std::int64_t events_ = 0;
};
