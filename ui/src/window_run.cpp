#include "ui/window_run.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <new>
#include <utility>

#include "ui/message_boxes.h"
#include "ui/problem_display.h"
#include "ui/results_page.h"
#include "ui/texts.h"
#include "ui/work_host.h"

namespace {
// How often the window is shown the run's picture while it goes.
constexpr auto kPictureInterval = std::chrono::milliseconds(100);
// Reading the clock costs more than handling an event: it is read every this many events.
constexpr std::int64_t kEventsBetweenClockReadings = 256;
}  // namespace

int progressValue(double time, int maximum) {
  if (!(time > 0)) {
    return 0;
  }
  const double whole = std::trunc(time);
  return whole >= maximum ? maximum : static_cast<int>(whole);
}

// Feeds the run's charts on the work's thread and hands the window what they gathered every
// tenth of a second, but never a new picture while the last one still waits to be drawn: a
// window slow to draw slows the pictures, not the run.
class WindowRun::Display : public ChartFeedDisplay {
 public:
  Display(WorkHost& host, ResultsPage& page, ChartFeed& feed,
          const std::function<bool(double)>& keepRunning)
      : ChartFeedDisplay(feed), host_(host), page_(page), keepRunning_(keepRunning) {}

  void clockAdvanced(double now) override {
    ChartFeedDisplay::clockAdvanced(now);
    if (events() % kEventsBetweenClockReadings == 0 && !pictureWaiting_->load() &&
        Clock::now() - lastPicture_ >= kPictureInterval) {
      postPicture();
    }
  }
  bool keepRunning() override { return keepRunning_(clock()); }

 private:
  using Clock = std::chrono::steady_clock;

  void postPicture() {
    const double now = clock();
    feed().flush(now);
    pictureWaiting_->store(true);
    host_.post(
        [&host = host_, &page = page_, waiting = pictureWaiting_, batch = feed().takeBatch(), now] {
          page.drawRun(batch);
          host.setProgress(progressValue(now, host.progressMaximum()));
          waiting->store(false);
        });
    lastPicture_ = Clock::now();
  }

  WorkHost& host_;
  ResultsPage& page_;
  const std::function<bool(double)>& keepRunning_;
  std::shared_ptr<std::atomic<bool>> pictureWaiting_ = std::make_shared<std::atomic<bool>>(false);
  Clock::time_point lastPicture_ = Clock::now();
};

WindowRun::WindowRun(WorkHost& host, ResultsPage& page, const RunParameters& parameters,
                     std::uint32_t seed)
    : host_(host),
      page_(page),
      parameters_(parameters),
      seed_(seed),
      random_(seed),
      warmup_(page.intervalWarmup()) {
  page_.beginRun(parameters_, random_);
}

void WindowRun::execute(const std::function<bool(double now)>& keepRunning) {
  try {
    ChartFeed feed = ChartFeed::wholeRun(parameters_.windowCount, parameters_.endTime);
    Display display(host_, page_, feed, keepRunning);
    RunObservers observers;
    observers.display = &display;
    ReportContents contents;
    contents.warmup = warmup_;
    report_ = makeRun(parameters_, random_, observers, contents);
    feed.flush(display.clock());
    lastBatch_ = feed.takeBatch();
    events_ = display.events();
  } catch (const std::bad_alloc&) {  // the charts' memory, beside the run's own
    report_ = Problem{Problem::Kind::OutOfMemory, kOutOfMemoryNotice, {}};
  }
}

void WindowRun::finish() {
  page_.drawRun(lastBatch_);
  page_.endRun(events_);
  if (!report_) {
    return;  // the work broke off, and the window has said so
  }
  if (!report_->ok()) {
    showProblem(host_.messages(), report_->problem(), host_.closing());
    return;
  }
  if (host_.closing()) {
    return;
  }
  const RunReport& report = report_->value();
  if (!report.reachedEndTime) {
    page_.showRunStopped();
    host_.messages().showNotice(tx(kRunStoppedNotice));
    return;
  }
  page_.showReport(report);
  if (report.nobodyAdmitted()) {
    host_.messages().showNotice(coreText(std::string(kNobodyAdmittedNotice)));
  } else {
    page_.showRunSeed(seed_);
  }
  host_.showResultsPage();
}
