#include "ui/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <ctime>
#include <limits>
#include <memory>

#include "batch/batch_experiment.h"
#include "input/entry_rules.h"
#include "input/run_feasibility.h"
#include "input/single_run_plan.h"
#include "ui/experiment_page.h"
#include "ui/layout_helpers.h"
#include "ui/look.h"
#include "ui/problem_display.h"
#include "ui/results_page.h"
#include "ui/scenario_files.h"
#include "ui/settings_page.h"
#include "ui/texts.h"
#include "ui/window_batch.h"
#include "ui/window_language.h"
#include "ui/window_memory.h"
#include "ui/window_run.h"

using look::gothic;

namespace {

constexpr const char* kStartText = "START!";
constexpr const char* kStopText = "STOP";
// The notice of memory that could not be had for the batch itself.
constexpr const char* kBatchOutOfMemoryNotice = "Memory Allocation Error(Tmyexp)";

// The window and its own controls at the start size, as the layout places them.
const QSize kStartSize(609, 495);
const QRect kTabsPlace(0, 16, 609, 409);
const QRect kProgressPlace(32, 448, 273, 16);
const QRect kStartPlace(400, 440, 81, 31);
const QRect kTitlePlace(360, 480, 228, 12);
// Under the progress bar, left of the status line: the language of the window.
const QRect kLanguagePlace(8, 470, 56, 20);
// Right of START!: the scenario's files.
const QRect kOpenScenarioPlace(487, 443, 56, 22);
const QRect kSaveScenarioPlace(547, 443, 56, 22);
// Under the progress bar, right of the language, left of the footer.
const QRect kStatusPlace(70, 468, 286, 24);

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent),
      messages_(this),
      guard_(messages_, this),
      random_(static_cast<std::uint32_t>(std::time(nullptr))) {
  buildWindow();
  nameControls();
  guard_.onClick(startButton_, [this] { startClicked(); });
  guard_.onClick(openScenarioButton_, [this] { openScenario(); });
  guard_.onClick(saveScenarioButton_, [this] { saveScenario(); });
  guard_.onClick(languageButton_, [this] { languageClicked(); });
  for (const auto& [keys, action] : {std::pair{QKeySequence::Open, &MainWindow::openScenario},
                                     std::pair{QKeySequence::Save, &MainWindow::saveScenario}}) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this,
            [this, action = action] { guard_.run([this, action] { (this->*action)(); }); });
  }
  startButton_->installEventFilter(this);
  connect(settingsPage_, &SettingsPage::startAsked, this, [this] { startFromField(); });
  stopShortcut_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  stopShortcut_->setEnabled(false);
  connect(stopShortcut_, &QShortcut::activated, this, [this] { requestStop(); });
  setTabOrder();
}

MainWindow::~MainWindow() {
  // The work stops at its next event (a batch after the run in hand); nothing it posts is shown.
  worker_.reset();
}

void MainWindow::buildWindow() {
  setWindowTitle("Taluvo Ver 2.00");
  move(233, 116);
  // The tabs' controls are laid out for the start size: the window never gets smaller, so that
  // none of them, nor START!, is cut off.
  setMinimumSize(kStartSize);
  resize(kStartSize);
  setFont(gothic(12, false));
  look::setColor(this, look::buttonFace());

  titleLabel_ =
      layout::label(this, kTitlePlace, tx("Taluvo — 待ち行列シミュレータ"), gothic(12, true));
  startButton_ = layout::button(this, kStartPlace, kStartText, gothic(19, true));
  startFocusPolicy_ = startButton_->focusPolicy();
  // Small buttons: as wide as their place or their text, not the style's least button width.
  const auto smallButton = [this](const QRect& place, const QString& text, int fontSize) {
    auto* button = new QPushButton(text, this);
    button->setFont(gothic(fontSize, false));
    button->setGeometry(place.x(), place.y(),
                        std::max(place.width(), button->fontMetrics().horizontalAdvance(text) + 14),
                        place.height());
    return button;
  };
  openScenarioButton_ = smallButton(kOpenScenarioPlace, tx("開く…"), 12);
  openScenarioButton_->setToolTip(
      tx("シナリオ（3 つのタブの設定すべて）をファイルから開きます（Ctrl+O）"));
  saveScenarioButton_ = smallButton(kSaveScenarioPlace, tx("保存…"), 12);
  saveScenarioButton_->setToolTip(
      tx("シナリオ（3 つのタブの設定すべて）をファイルに保存します（Ctrl+S）"));
  scenarioFiles_ = new ScenarioFiles(this, messages_);
  // The other language, named in itself.
  languageButton_ = smallButton(
      kLanguagePlace,
      installedWindowLanguage() == WindowLanguage::English ? QString("日本語") : QString("English"),
      11);
  languageButton_->setToolTip(tx(
      "表示の言語を切り替えます（結果ファイル、集計ファイル、taluvo-cli の出力は変わりません）"));
  progressBar_ = new QProgressBar(this);
  progressBar_->setRange(0, 100);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(false);
  statusLine_ = new QLabel(this);
  statusLine_->setFont(gothic(11, false));

  pageTabs_ = new QTabWidget(this);
  pageTabs_->tabBar()->setFont(gothic(15, true));
  settingsPage_ = new SettingsPage(guard_);
  resultsPage_ = new ResultsPage(guard_);
  experimentPage_ = new ExperimentPage(guard_);
  experimentPage_->setSettingsSource([this] { return settingsPage_->entries(); });
  pageTabs_->addTab(settingsPage_, tx("設定"));
  pageTabs_->addTab(resultsPage_, tx("結果"));
  pageTabs_->addTab(experimentPage_, tx("実験"));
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
  // The scenario's buttons keep to the right edge, however wide their texts made them.
  const int saveLeft =
      std::min(kSaveScenarioPlace.x() + wider, width() - 4 - saveScenarioButton_->width());
  saveScenarioButton_->move(saveLeft, kSaveScenarioPlace.y() + taller);
  openScenarioButton_->move(
      std::min(kOpenScenarioPlace.x() + wider, saveLeft - 4 - openScenarioButton_->width()),
      kOpenScenarioPlace.y() + taller);
  languageButton_->move(kLanguagePlace.x(), kLanguagePlace.y() + taller);
  // Beside the language button, however wide its text made it.
  const int statusLeft = std::max(kStatusPlace.x(), languageButton_->geometry().right() + 6);
  statusLine_->setGeometry(QRect(QPoint(statusLeft, kStatusPlace.y() + taller),
                                 kStatusPlace.bottomRight() + QPoint(wider, taller)));
  showStatus(statusText_, statusShortText_);
}

void MainWindow::showStatus(const QString& text, const QString& shortText) {
  statusText_ = text;
  statusShortText_ = shortText.isEmpty() ? text : shortText;
  const QString shown = statusLine_->fontMetrics().elidedText(statusShortText_, Qt::ElideMiddle,
                                                              statusLine_->width());
  statusLine_->setText(shown);
  statusLine_->setToolTip(shown == text ? QString() : text);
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
      {statusLine_, "StatusLine"},
      {openScenarioButton_, "OpenScenarioButton"},
      {saveScenarioButton_, "SaveScenarioButton"},
      {languageButton_, "LanguageButton"},
      {pageTabs_, "PageControl1"},
  };
  for (const auto& [control, name] : names) {
    control->setObjectName(name);
  }
}

// The keyboard order follows each page in turn, after START and the tabs; the scenario's
// buttons close it.
void MainWindow::setTabOrder() {
  std::vector<QWidget*> order = {startButton_, pageTabs_};
  for (const std::vector<QWidget*>& page :
       {settingsPage_->tabOrder(), resultsPage_->tabOrder(), experimentPage_->tabOrder()}) {
    order.insert(order.end(), page.begin(), page.end());
  }
  order.insert(order.end(), {openScenarioButton_, saveScenarioButton_, languageButton_});
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
}

Scenario MainWindow::scenario() const {
  return {experimentPage_->batchEntries(settingsPage_->entries()),
          experimentPage_->batchRequested(), experimentPage_->independentStreamsRequested()};
}

void MainWindow::setScenario(const Scenario& scenario) {
  settingsPage_->setEntries(scenario.entries.settings);
  experimentPage_->setBatchEntries(scenario.entries, scenario.batchMode,
                                   scenario.independentStreams);
}

// While work goes the settings keep still: nothing is opened into them.
void MainWindow::openScenario() {
  if (working()) {
    return;
  }
  if (const std::optional<Scenario> opened = scenarioFiles_->open()) {
    setScenario(*opened);
    showStatus(
        tx("シナリオ「%1」を開きました").arg(scenarioFiles_->lastFile()),
        tx("シナリオ「%1」を開きました").arg(QFileInfo(scenarioFiles_->lastFile()).fileName()));
  }
}

void MainWindow::saveScenario() {
  if (scenarioFiles_->save(scenario())) {
    showStatus(
        tx("シナリオを「%1」に保存しました").arg(scenarioFiles_->lastFile()),
        tx("シナリオを「%1」に保存しました").arg(QFileInfo(scenarioFiles_->lastFile()).fileName()));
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

void MainWindow::post(std::function<void()> task) {
  QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

void MainWindow::waitUntilIdle() {
  if (!working()) {
    return;
  }
  QEventLoop loop;
  connect(this, &MainWindow::workFinished, &loop, &QEventLoop::quit);
  loop.exec();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == startButton_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      startButton_->click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::startFromField() {
  if (working()) {
    return;
  }
  startButton_->setFocus(Qt::OtherFocusReason);
  if (startButton_->hasFocus()) {
    startButton_->click();
  }
}

void MainWindow::startClicked() {
  if (working()) {
    requestStop();
    return;
  }
  resultsPage_->prepareCharts();
  if (experimentPage_->batchRequested()) {
    startBatch();
  } else {
    startSingleRun();
  }
}

bool MainWindow::resultFileMayBeReplaced(const std::string& fileName) {
  const QString name = QString::fromStdString(fileName);
  if (!experimentPage_->replacingNeedsAsking(name)) {
    return true;
  }
  if (!messages_.askYesNo(tx("結果ファイル「%1」は既にあります。置き換えますか？").arg(name))) {
    return false;
  }
  experimentPage_->replacingConfirmed(name);
  return true;
}

void MainWindow::startSingleRun() {
  showStatus({});
  const Expected<RunParameters> plan = planSingleRun(settingsPage_->values());
  if (!plan) {
    showProblem(messages_, plan.problem());
    for (const EntryField field : plan.problem().fields) {
      settingsPage_->undoLastEdit(field);
    }
    return;
  }
  if (const auto problem = checkFeasible(*plan, availableMemoryBytes())) {
    showProblem(messages_, *problem);
    return;
  }
  const std::optional<std::uint32_t> seed = nextSeed();
  if (!seed) {
    return;
  }
  setProgressRange(progressValue(plan->endTime, std::numeric_limits<int>::max()));
  const auto run = std::make_shared<WindowRun>(*this, *resultsPage_, *plan, *seed);
  // The run is watched where its charts are drawn.
  showResultsPage();
  startWork(
      [run](std::stop_token stop) {
        run->execute([&stop](double /*now*/) { return !stop.stop_requested(); });
      },
      [run] { run->finish(); });
}

// The seed of the run or batch about to start: the one given on the settings tab, or a fresh
// one from the window's own source, which the clock seeded. None, with the field sent back,
// where the given one is no seed.
std::optional<std::uint32_t> MainWindow::nextSeed() {
  const SettingsValues values = settingsPage_->values();
  if (const auto problem = checkSeedField(values)) {
    showProblem(messages_, *problem);
    settingsPage_->undoLastEdit(EntryField::Seed);
    return std::nullopt;
  }
  const std::uint32_t seed = values.seedFromClock
                                 ? static_cast<std::uint32_t>(random_.nextInt()) << 16 ^
                                       static_cast<std::uint32_t>(random_.nextInt())
                                 : *values.seed;
  settingsPage_->showLastSeed(seed);
  return seed;
}

void MainWindow::startBatch() {
  Expected<BatchPlan> plan = readBatchPlan(experimentPage_->batchEntries(settingsPage_->entries()));
  if (!plan) {
    showProblem(messages_, plan.problem());
    return;
  }
  if (!resultFileMayBeReplaced(plan->fileName)) {
    return;
  }
  const std::optional<std::uint32_t> seed = nextSeed();
  if (!seed) {
    return;
  }
  std::optional<int> cores;
  if (experimentPage_->independentStreamsRequested()) {
    cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  }
  std::shared_ptr<WindowBatch> batch;
  try {
    batch = std::make_shared<WindowBatch>(*this, *resultsPage_, std::move(*plan), *seed, cores);
  } catch (const std::bad_alloc&) {
    messages_.showNotice(kBatchOutOfMemoryNotice);
    return;
  }
  const QString file = QString::fromStdString(batch->fileName());
  const QString seedText = tx("（乱数の種 %1）").arg(*seed);
  showStatus(tx("バッチ実行中：「%1」%2").arg(file, seedText),
             tx("バッチ実行中：「%1」%2").arg(QFileInfo(file).fileName(), seedText));
  startWork([batch](std::stop_token stop) { batch->execute(std::move(stop)); },
            [this, batch] {
              std::vector<SettingSummary> summaries = batch->finish();
              showStatus(batch->endingText(), batch->endingText(false));
              // A stopped batch is drawn as far as it went; a window closing draws nothing.
              if (!closing_) {
                experimentPage_->showSummaries(std::move(summaries));
              }
            });
}

// While the work goes, START! is STOP and takes no focus, so that pressing it makes no field
// lose the focus (and run its check) in the middle of the work; the settings and the batch's
// form keep still.
void MainWindow::startWork(std::function<void(std::stop_token)> job,
                           std::function<void()> finished) {
  startHadFocus_ = startButton_->hasFocus();
  startButton_->setText(kStopText);
  startButton_->setFocusPolicy(Qt::NoFocus);
  settingsPage_->setEnabled(false);
  experimentPage_->lockForm(true);
  stopShortcut_->setEnabled(true);
  worker_.emplace(
      [this, job = std::move(job), finished = std::move(finished)](std::stop_token stop) mutable {
        try {
          job(stop);
        } catch (const std::exception& error) {
          // What the work reports of itself comes back in `finished`; an exception here is a
          // broken invariant: the window says so and the program ends.
          post([this, message = std::string(error.what())] {
            showProblem(messages_, {Problem::Kind::BrokenRun, message, {}}, closing_);
          });
        }
        // The last the work does: the window, on its own thread, joins it and shows what it did.
        post([this, finished = std::move(finished)] { workReturned(finished); });
      });
}

void MainWindow::workReturned(const std::function<void()>& finished) {
  worker_.reset();
  finished();
  stopShortcut_->setEnabled(false);
  settingsPage_->setEnabled(true);
  experimentPage_->lockForm(false);
  startButton_->setText(kStartText);
  startButton_->setFocusPolicy(startFocusPolicy_);
  progress_ = 0;
  progressPixel_ = 0;
  progressBar_->setValue(0);
  if (startHadFocus_ && !closing_) {
    startButton_->setFocus(Qt::OtherFocusReason);
  }
  emit workFinished();
}

void MainWindow::requestStop() {
  if (worker_) {
    worker_->request_stop();
  }
}

// The texts are set as the window is built: the other language is remembered for the next
// start, and the window offers to open again in it now (as it was left).
void MainWindow::languageClicked() {
  const WindowLanguage other = installedWindowLanguage() == WindowLanguage::English
                                   ? WindowLanguage::Japanese
                                   : WindowLanguage::English;
  if (memory_) {
    memory_->setLanguage(other);
  }
  if (working() || !messages_.askYesNo(tx("表示の言語を切り替えてウィンドウを開き直しますか？"
                                          "（「いいえ」なら次に開くときから切り替わります）"))) {
    return;
  }
  QStringList arguments = QCoreApplication::arguments().mid(1);
  if (const qsizetype at = arguments.indexOf("--lang"); at >= 0) {
    arguments.remove(at, std::min<qsizetype>(2, arguments.size() - at));
  }
  arguments << "--lang" << windowLanguageName(other);
  // This window's settings are kept first, so that the new one opens as this one was.
  if (memory_) {
    memory_->remember(*this);
  }
  if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments)) {
    messages_.showNotice(tx("ウィンドウを開き直せませんでした。次に開くときから切り替わります"));
    return;
  }
  close();
}

void MainWindow::rememberIn(std::unique_ptr<WindowMemory> memory) {
  memory_ = std::move(memory);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The window closes at once; the work under way stops at its next event and shows nothing.
  if (working()) {
    closing_ = true;
    requestStop();
  }
  if (memory_) {
    memory_->remember(*this);
  }
  QWidget::closeEvent(event);
}
