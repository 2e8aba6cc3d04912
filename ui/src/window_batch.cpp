#include "ui/window_batch.h"

#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <future>
#include <new>
#include <utility>

#include "results/results_table.h"
#include "ui/message_boxes.h"
#include "ui/problem_display.h"
#include "ui/results_page.h"
#include "ui/texts.h"
#include "ui/work_host.h"

namespace {
// How often the window is shown how far the batch has come.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
// How often a batch waiting for a notice's OK looks whether it was asked to stop.
constexpr auto kStopLookInterval = std::chrono::milliseconds(50);
// The notice of memory that could not be had for the batch itself, beside its runs.
constexpr const char* kBatchOutOfMemoryNotice = "Memory Allocation Error(Tmyexp)";
}  // namespace

// Follows the batch on the work's thread. Only the last trial's table stays visible, so the
// window is handed one now and then, with the runs done. A notice goes to the window after the
// table before it, and the batch waits for its OK, as it always has: one notice at a time.
class WindowBatch::Display : public BatchDisplay, public BatchProgress {
 public:
  Display(WorkHost& host, ResultsPage& page) : host_(host), page_(page) {}

  void setStop(std::stop_token stop) { stop_ = std::move(stop); }

  void trialMeasured(const ResultsTable& table) override { pending_ = table; }
  void settingSummarized(const SettingSummary& summary) override { summaries_.push_back(summary); }
  void showNotice(const std::string& text) override {
    postPending();
    auto answered = std::make_shared<std::promise<void>>();
    std::future<void> ok = answered->get_future();
    host_.post([&host = host_, notice = QString::fromStdString(text), answered] {
      if (!host.closing()) {
        host.messages().showNotice(coreText(notice));
      }
      answered->set_value();
    });
    // A window going away stops the batch rather than answer.
    while (ok.wait_for(kStopLookInterval) != std::future_status::ready && !stop_.stop_requested()) {
    }
  }
  void showProblem(const Problem& problem) override {
    postPending();
    host_.post(
        [&host = host_, problem] { ::showProblem(host.messages(), problem, host.closing()); });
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
  /// A long run in hand does not hold the stop (or the closing window) up.
  bool interruptRequested() const override { return stop_.stop_requested(); }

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

WindowBatch::WindowBatch(WorkHost& host, ResultsPage& page, BatchPlan plan, std::uint32_t seed,
                         std::optional<int> cores)
    : host_(host),
      page_(page),
      seed_(seed),
      random_(seed),
      experiment_(cores ? std::make_unique<BatchExperiment>(std::move(plan),
                                                            IndependentStreams{seed, *cores, {}})
                        : std::make_unique<BatchExperiment>(std::move(plan), random_)),
      display_(std::make_unique<Display>(host, page)) {
  // A batch runs many models; the theory and the seed of the last single run would belong to
  // none of them.
  page_.clearModelTheory();
  page_.hideRunSeed();
}

WindowBatch::~WindowBatch() = default;

void WindowBatch::execute(std::stop_token stop) {
  display_->setStop(std::move(stop));
  try {
    outcome_ = experiment_->run(*display_, *display_);
  } catch (const std::bad_alloc&) {
    // The batch keeps its files and shows its own problem for a run; this is memory for the
    // batch itself.
    display_->showProblem(refusal(kBatchOutOfMemoryNotice));
  }
}

QString WindowBatch::endingText(bool wholePaths) const {
  if (!outcome_) {
    return {};
  }
  const BatchPlan& plan = experiment_->plan();
  const auto named = [wholePaths](const std::string& path) {
    const QString text = QString::fromStdString(path);
    return wholePaths ? text : QFileInfo(text).fileName();
  };
  const QString file = named(plan.fileName);
  const QString written = QString::number(experiment_->runsWritten());
  // The short form leaves the summary, which stands beside the file, to the tooltip.
  // The whole text also names the seed, so that the batch can be made again.
  QString summary = plan.summaryFileName.empty() || !wholePaths
                        ? QString()
                        : tx("、集計は「%1」").arg(named(plan.summaryFileName));
  if (wholePaths) {
    summary += tx("（乱数の種 %1）").arg(seed_);
  }
  switch (*outcome_) {
    case BatchOutcome::Done:
      return tx("バッチ終了：%1 回の試行を「%2」に書きました%3").arg(written, file, summary);
    case BatchOutcome::Stopped:
      return experiment_->runsWritten() == 0
                 ? tx("バッチを中止しました：試行の前に止めたので「%1」はそのままです").arg(file)
                 : tx("バッチを中止しました：%1 / %2 回の試行を「%3」に書きました%4")
                       .arg(written, QString::number(plan.progressMaximum()), file, summary);
    case BatchOutcome::Refused:
      return {};
    case BatchOutcome::WriteFailed:
    case BatchOutcome::OutOfMemory:
    case BatchOutcome::Broken:
      break;
  }
  return experiment_->runsWritten() == 0
             ? tx("バッチは失敗しました：「%1」はそのままです").arg(file)
             : tx("バッチは失敗しました：「%1」には %2 回の試行が残っています").arg(file, written) +
                   summary;
}

std::vector<SettingSummary> WindowBatch::finish() {
  if (auto table = display_->takePending()) {
    page_.showResultsTable(*table);
  }
  return display_->takeSummaries();
}
