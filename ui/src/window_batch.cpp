#include "ui/window_batch.h"

#include <atomic>
#include <chrono>
#include <utility>

#include "results/results_table.h"
#include "ui/message_boxes.h"
#include "ui/problem_display.h"
#include "ui/results_page.h"
#include "ui/work_host.h"

namespace {
// How often the window is shown how far the batch has come.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
}  // namespace

// Follows the batch on the work's thread. Only the last trial's table stays visible, so the
// window is handed one now and then, with the runs done; notices go to the window as they come,
// after the table before them.
class WindowBatch::Display : public BatchDisplay, public BatchProgress {
 public:
  Display(WorkHost& host, ResultsPage& page) : host_(host), page_(page) {}

  void setStop(std::stop_token stop) { stop_ = std::move(stop); }

  void trialMeasured(const ResultsTable& table) override { pending_ = table; }
  void settingSummarized(const SettingSummary& summary) override { summaries_.push_back(summary); }
  void showNotice(const std::string& text) override {
    postPending();
    host_.post([&host = host_, notice = QString::fromStdString(text)] {
      if (!host.closing()) {
        host.messages().showNotice(notice);
      }
    });
  }
  void showProblem(const Problem& problem) override {
    postPending();
    host_.post([&host = host_, problem] {
      if (!host.closing()) {
        ::showProblem(host.messages(), problem);
      }
    });
  }
  void setRange(int maximum) override {
    host_.post([&host = host_, maximum] { host.setProgressRange(maximum); });
  }
  void advance() override {
    ++done_;
    if (!progressWaiting_->load() && Clock::now() - lastProgress_ >= kProgressInterval) {
      postPending();
      progressWaiting_->store(true);
      host_.post([&host = host_, waiting = progressWaiting_, done = done_] {
        host.setProgress(done);
        waiting->store(false);
      });
      lastProgress_ = Clock::now();
    }
  }
  /// True once the user pressed STOP or Esc, or closed the window.
  bool stopRequested() override { return stop_.stop_requested(); }

  /// The table still waiting to be shown; the summaries so far.
  std::optional<ResultsTable> takePending() { return std::exchange(pending_, std::nullopt); }
  std::vector<SettingSummary> takeSummaries() { return std::move(summaries_); }

 private:
  using Clock = std::chrono::steady_clock;

  void postPending() {
    if (auto table = takePending()) {
      host_.post([&page = page_, table = std::move(*table)] { page.showResultsTable(table); });
    }
  }

  WorkHost& host_;
  ResultsPage& page_;
  std::stop_token stop_;
  std::optional<ResultsTable> pending_;
  std::vector<SettingSummary> summaries_;
  int done_ = 0;
  std::shared_ptr<std::atomic<bool>> progressWaiting_ = std::make_shared<std::atomic<bool>>(false);
  Clock::time_point lastProgress_ = Clock::now();
};

WindowBatch::WindowBatch(WorkHost& host, ResultsPage& page, BatchPlan plan, UniformSource& random,
                         std::optional<IndependentStreams> streams)
    : host_(host),
      page_(page),
      experiment_(streams ? std::make_unique<BatchExperiment>(std::move(plan), *streams)
                          : std::make_unique<BatchExperiment>(std::move(plan), random)),
      display_(std::make_unique<Display>(host, page)) {
  // A batch runs many models; the theory of the last single run would belong to none of them.
  page_.clearModelTheory();
}

WindowBatch::~WindowBatch() = default;

void WindowBatch::execute(std::stop_token stop) {
  display_->setStop(std::move(stop));
  experiment_->run(*display_, *display_);
}

std::vector<SettingSummary> WindowBatch::finish() {
  if (auto table = display_->takePending()) {
    page_.showResultsTable(*table);
  }
  return display_->takeSummaries();
}
