#include "ui/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <algorithm>
#include <ctime>
#include <limits>
#include <new>
#include <thread>
#include <variant>

#include "batch/batch_experiment.h"
#include "engine/broken_run_error.h"
#include "engine/simulation_run.h"
#include "input/run_feasibility.h"
#include "input/single_run_plan.h"
#include "results/batch_means.h"
#include "ui/experiment_page.h"
#include "ui/layout_helpers.h"
#include "ui/look.h"
#include "ui/problem_display.h"
#include "ui/results_page.h"
#include "ui/settings_page.h"
#include "ui/window_batch_display.h"
#include "ui/window_run_display.h"

using look::gothic;

namespace {

constexpr const char* kStartText = "START!";
constexpr const char* kStopText = "STOP";

// The window and its own controls at the start size, as the layout places them.
const QSize kStartSize(609, 495);
const QRect kTabsPlace(0, 16, 609, 409);
const QRect kProgressPlace(32, 448, 273, 16);
const QRect kStartPlace(400, 440, 81, 31);
const QRect kTitlePlace(360, 480, 228, 12);

bool isUserInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Disables START while a start is under way, and re-enables it and resets the progress bar
// however the start ends.
class MainWindow::StartScope {
 public:
  // Disabling the focused button would hand the focus to the next field, whose check would
  // then run when the results page takes it away: the focus is parked instead.
  explicit StartScope(MainWindow& window)
      : window_(window), hadFocus_(window.startButton_->hasFocus()) {
    if (hadFocus_) {
      window_.startButton_->clearFocus();
    }
    window_.startButton_->setEnabled(false);
  }
  ~StartScope() {
    window_.startButton_->setEnabled(true);
    window_.progress_ = 0;
    window_.progressPixel_ = 0;
    window_.progressBar_->setValue(0);
    if (hadFocus_ && !window_.closing_) {
      window_.startButton_->setFocus(Qt::OtherFocusReason);
    }
  }
  StartScope(const StartScope&) = delete;
  StartScope& operator=(const StartScope&) = delete;

 private:
  MainWindow& window_;
  bool hadFocus_;
};

// A run or a batch is under way: START! is STOP, and the window's input goes through its
// filter. STOP takes no focus, so that pressing it makes no field lose the focus (and run its
// check) in the middle of the work.
class MainWindow::WorkScope {
 public:
  explicit WorkScope(MainWindow& window)
      : window_(window), focusPolicy_(window.startButton_->focusPolicy()) {
    window_.working_ = true;
    window_.stopRequested_ = false;
    window_.startButton_->setText(kStopText);
    window_.startButton_->setFocusPolicy(Qt::NoFocus);
    window_.startButton_->setEnabled(true);
    QCoreApplication::instance()->installEventFilter(&window_);
  }
  ~WorkScope() {
    QCoreApplication::instance()->removeEventFilter(&window_);
    window_.startButton_->setText(kStartText);
    window_.startButton_->setFocusPolicy(focusPolicy_);
    window_.working_ = false;
    window_.stopRequested_ = false;
  }
  WorkScope(const WorkScope&) = delete;
  WorkScope& operator=(const WorkScope&) = delete;

 private:
  MainWindow& window_;
  Qt::FocusPolicy focusPolicy_;
};

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent),
      messages_(this),
      guard_(messages_, this),
      random_(static_cast<std::uint32_t>(std::time(nullptr))) {
  buildWindow();
  nameControls();
  guard_.onClick(startButton_, [this] { startClicked(); });
  setTabOrder();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildWindow() {
  setWindowTitle("Taluvo Ver 2.00");
  move(233, 116);
  // The tabs' controls are laid out for the start size: the window never gets smaller, so that
  // none of them, nor START!, is cut off.
  setMinimumSize(kStartSize);
  resize(kStartSize);
  setFont(gothic(12, false));
  look::setColor(this, look::buttonFace());

  titleLabel_ = layout::label(this, kTitlePlace, "Taluvo — 待ち行列シミュレータ", gothic(12, true));
  startButton_ = layout::button(this, kStartPlace, kStartText, gothic(19, true));
  progressBar_ = new QProgressBar(this);
  progressBar_->setRange(0, 100);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(false);

  pageTabs_ = new QTabWidget(this);
  pageTabs_->tabBar()->setFont(gothic(15, true));
  settingsPage_ = new SettingsPage(guard_);
  resultsPage_ = new ResultsPage(guard_);
  experimentPage_ = new ExperimentPage(guard_);
  pageTabs_->addTab(settingsPage_, "設定");
  pageTabs_->addTab(resultsPage_, "結果");
  pageTabs_->addTab(experimentPage_, "実験");
  pageTabs_->setCurrentWidget(settingsPage_);
  placeControls();
}

// At the start size every control stands where the layout puts it. A larger window gives the
// tabs its extra room and keeps the progress bar, START! and the footer below them, START! and
// the footer at the right.
void MainWindow::placeControls() {
  const int wider = width() - kStartSize.width();
  const int taller = height() - kStartSize.height();
  pageTabs_->setGeometry(kTabsPlace.adjusted(0, 0, wider, taller));
  progressBar_->setGeometry(kProgressPlace.adjusted(0, taller, wider, taller));
  // The button may be wider than its place, to fit its text, about the same centre.
  const int buttonGrowth = startButton_->width() - kStartPlace.width();
  startButton_->move(kStartPlace.x() - buttonGrowth / 2 + wider, kStartPlace.y() + taller);
  titleLabel_->move(kTitlePlace.x() + wider, kTitlePlace.y() + taller);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeControls();
}

// The layout names of the window's own controls; each page names its own.
void MainWindow::nameControls() {
  const std::pair<QObject*, const char*> names[] = {
      {this, "Form1"},
      {titleLabel_, "Label18"},
      {startButton_, "Button1"},
      {progressBar_, "ProgressBar1"},
      {pageTabs_, "PageControl1"},
  };
  for (const auto& [control, name] : names) {
    control->setObjectName(name);
  }
}

// The keyboard order follows each page in turn, after START and the tabs.
void MainWindow::setTabOrder() {
  std::vector<QWidget*> order = {startButton_, pageTabs_};
  for (const std::vector<QWidget*>& page :
       {settingsPage_->tabOrder(), resultsPage_->tabOrder(), experimentPage_->tabOrder()}) {
    order.insert(order.end(), page.begin(), page.end());
  }
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
}

void MainWindow::showResultsPage() {
  pageTabs_->setCurrentWidget(resultsPage_);
}

void MainWindow::setProgressRange(int maximum) {
  progressMaximum_ = std::max(maximum, 0);
  progress_ = 0;
  progressPixel_ = 0;
  // A bar whose range is empty is drawn busy, striped and moving for ever: with nothing to
  // show it gets a range of one step and stays at its start.
  progressBar_->setRange(0, std::max(progressMaximum_, 1));
  progressBar_->setValue(0);
}

void MainWindow::setProgress(int position) {
  progress_ = std::clamp(position, 0, progressMaximum_);
  const int pixel = progressMaximum_ > 0
                        ? static_cast<int>(static_cast<std::int64_t>(progress_) *
                                           progressBar_->width() / progressMaximum_)
                        : 0;
  if (pixel != progressPixel_) {
    progressPixel_ = pixel;
    progressBar_->setValue(progress_);
  }
}

void MainWindow::startClicked() {
  if (working_) {
    requestStop();
    return;
  }
  resultsPage_->prepareCharts();
  const StartScope scope(*this);
  if (experimentPage_->batchRequested()) {
    startBatch();
  } else {
    startSingleRun();
  }
}

void MainWindow::requestStop() {
  stopRequested_ = true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The window closes at once; the work under way stops at its next event and shows nothing.
  if (working_) {
    closing_ = true;
    requestStop();
  }
  QWidget::closeEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!working_ || widget == nullptr || widget->window() != this || !isUserInput(*event)) {
    return QWidget::eventFilter(watched, event);
  }
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    requestStop();
    return true;
  }
  const bool onStop = widget == startButton_ && event->type() != QEvent::KeyPress &&
                      event->type() != QEvent::KeyRelease;
  return !onStop;
}

void MainWindow::startSingleRun() {
  const Expected<RunParameters> plan = planSingleRun(settingsPage_->values());
  if (!plan) {
    showProblem(messages_, plan.problem());
    for (const EntryField field : plan.problem().fields) {
      settingsPage_->undoLastEdit(field);
    }
    return;
  }
  const RunParameters& parameters = *plan;
  if (const auto problem = checkFeasible(parameters, availableMemoryBytes())) {
    showProblem(messages_, *problem);
    return;
  }

  setProgressRange(progressValue(parameters.endTime, std::numeric_limits<int>::max()));
  resultsPage_->beginRun(parameters, random_);
  WindowRunDisplay display(*this, parameters);
  const WorkScope work(*this);
  try {
    SimulationRun run(parameters, random_);
    RunObservers observers;
    observers.display = &display;
    observers.checkpoints = batchEndTimes(parameters.endTime);
    display.measureBatchesOf(&run);
    run.run(observers);
    display.measureBatchesOf(nullptr);
  } catch (const std::bad_alloc&) {
    endProgram(kOutOfMemoryNotice);
    return;
  } catch (const BrokenRunError& error) {
    endProgram(QString::fromUtf8(error.what()));
    return;
  }
  display.runReturned();
}

void MainWindow::startBatch() {
  const BatchEntries entries = experimentPage_->batchEntries(settingsPage_->entries());
  BatchOutcome outcome = BatchOutcome::Done;
  std::vector<SettingSummary> summaries;
  try {
    WindowBatchDisplay display(*this);
    const WorkScope work(*this);
    Expected<BatchPlan> read = readBatchPlan(entries);
    if (!read) {
      showProblem(messages_, read.problem());
      return;
    }
    BatchPlan plan = std::move(*read);
    if (experimentPage_->independentStreamsRequested()) {
      // A fresh seed for the streams, from the window's own source.
      const auto seed = static_cast<std::uint32_t>(random_.nextInt()) << 16 ^
                        static_cast<std::uint32_t>(random_.nextInt());
      const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
      BatchExperiment experiment(std::move(plan), IndependentStreams{seed, cores, {}});
      outcome = experiment.run(display, display);
    } else {
      BatchExperiment experiment(std::move(plan), random_);
      outcome = experiment.run(display, display);
    }
    summaries = display.takeSummaries();
  } catch (const std::bad_alloc&) {
    messages_.showNotice("Memory Allocation Error(Tmyexp)");
    return;
  } catch (const BrokenRunError& error) {
    endProgram(QString::fromUtf8(error.what()));
    return;
  }
  if (outcome == BatchOutcome::OutOfMemory || outcome == BatchOutcome::Broken) {
    return;  // the batch has shown its problem, and the program ends
  }
  // A stopped batch is drawn as far as it went; a window closing draws nothing.
  if (!closing_) {
    experimentPage_->showSummaries(std::move(summaries));
  }
}

void MainWindow::endProgram(const QString& notice) {
  if (!notice.isEmpty()) {
    messages_.showNotice(notice);
  }
  QCoreApplication::exit(1);
}
