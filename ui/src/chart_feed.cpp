#include "ui/chart_feed.h"

#include <cmath>
#include <limits>

#include "ui/area_series.h"
#include "ui/gantt_series.h"

namespace {
// The whole run's first columns are this many times narrower than those that span the end
// time, so that the start of a long run is drawn as sharply as its end.
constexpr double kFirstNarrowing = 64;
}  // namespace

void drawChartBatch(const ChartBatch& batch, AreaSeries* area, GanttSeries* gantt) {
  if (area != nullptr) {
    for (const ChartBatch::LinePoint& point : batch.line) {
      area->addPoint(point.time, point.length);
    }
  }
  if (gantt != nullptr) {
    for (const ChartBatch::Span& span : batch.spans) {
      gantt->addSpan(span.start, span.end, span.busy, span.window + 1);
    }
  }
}

ChartFeed ChartFeed::wholeRun(int windows, double endTime) {
  const double span = endTime > 0 ? endTime : 1;
  return ChartFeed(windows, 0, std::numeric_limits<double>::infinity(),
                   span / kColumns / kFirstNarrowing, true, true, true);
}

ChartFeed ChartFeed::timeRange(int windows, double from, double to, bool line, bool spans) {
  const double width = (to - from) / kColumns;
  return ChartFeed(windows, from, to, width > 0 ? width : std::numeric_limits<double>::min(), false,
                   line, spans);
}

ChartFeed::ChartFeed(int windows, double from, double to, double columnWidth, bool widening,
                     bool line, bool spans)
    : feedsLine_(line),
      feedsSpans_(spans),
      from_(from),
      to_(to),
      columnWidth_(columnWidth),
      widening_(widening),
      columnEnd_(from),
      spans_(static_cast<std::size_t>(std::max(windows, 0))) {}

// Within the column the line is drawn as a step from its length before the first change up to
// its peak, level to the last change, and on to its length after it: at a column's width the
// same highest and lowest as every step it took. Where the trough lies below either end, the
// line instead steps up to the peak and down to the trough at the first change, runs along the
// trough, and steps up to the peak and on at the last, so that both pixels the column may
// touch reach both; changes all at one moment need the trough only below both ends.
void ChartFeed::emitColumn() {
  if (!columnOpen_) {
    return;
  }
  const bool oneMoment = firstChange_ == lastChange_;
  const bool troughHidden = oneMoment ? trough_ < std::min(levelBefore_, level_)
                                      : trough_ < std::max(levelBefore_, level_);
  addLinePoint(firstChange_, levelBefore_);
  addLinePoint(firstChange_, peak_);
  if (troughHidden) {
    addLinePoint(firstChange_, trough_);
    addLinePoint(lastChange_, trough_);
  }
  addLinePoint(lastChange_, peak_);
  addLinePoint(lastChange_, level_);
  longest_ = std::max(longest_, peak_);
  columnOpen_ = false;
}

void ChartFeed::closeColumn(double time) {
  emitColumn();
  if (widening_) {
    while (time - from_ >= kColumns * columnWidth_) {
      columnWidth_ *= 2;
    }
  }
  columnEnd_ = from_ + (std::floor((time - from_) / columnWidth_) + 1) * columnWidth_;
}

void ChartFeed::startSpan(int window, double start, double end) {
  Span& span = spans_[static_cast<std::size_t>(window)];
  if (span.open) {
    addBar(window, span);
  }
  span = {start, end, end - start, true};
}

void ChartFeed::addLinePoint(double time, int length) {
  if (!feedsLine_) {
    return;
  }
  if (!lineStarted_) {
    // The line begins at the first time fed, at the length it had then.
    lineStarted_ = true;
    batch_.line.push_back({from_, columnOpen_ ? levelBefore_ : level_});
  }
  batch_.line.push_back({time, length});
}

void ChartFeed::addBar(int window, const Span& span) {
  if (feedsSpans_) {
    batch_.spans.push_back({window, span.start, span.end, span.busy});
  }
}

ChartBatch ChartFeed::takeBatch() {
  batch_.longestQueue = longest_;
  ChartBatch taken = std::move(batch_);
  batch_ = ChartBatch();
  return taken;
}

void ChartFeed::flush(double now) {
  emitColumn();
  longest_ = std::max(longest_, level_);
  if (now >= from_) {
    addLinePoint(std::min(now, to_), level_);
  }
  // A span still growing is handed over as it stands; fed again longer, it replaces itself.
  for (std::size_t window = 0; window < spans_.size(); ++window) {
    if (spans_[window].open) {
      addBar(static_cast<int>(window), spans_[window]);
    }
  }
}
