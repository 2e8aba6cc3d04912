#pragma once
// The main window: the three tabs (settings, results, experiment), "START!" with the progress
// bar below them, and the source of the seeds of runs the clock chooses. A run or a batch
// goes on a thread of its own while the window stays free: "START!" reads "STOP", and it, Esc
// and closing the window stop the work; the settings and the batch's fields are locked
// meanwhile, while the tabs can be changed to watch.

#include <QWidget>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>

#include "batch/scenario.h"
#include "engine/uniform_source.h"
#include "ui/handler_guard.h"
#include "ui/message_boxes.h"
#include "ui/work_host.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QShortcut;
class QTabWidget;
class SettingsPage;
class ResultsPage;
class ExperimentPage;
class ScenarioFiles;
class WindowMemory;

class MainWindow : public QWidget, public WorkHost {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  /// Stops the work under way and waits for it.
  ~MainWindow() override;

  /// Notices and the error display (tests switch them to recording).
  MessageBoxes& messages() override { return messages_; }
  ResultsPage& resultsPage() { return *resultsPage_; }
  /// Every setting of the three tabs as they stand, and putting a scenario in their place.
  Scenario scenario() const;
  void setScenario(const Scenario& scenario);
  ScenarioFiles& scenarioFiles() { return *scenarioFiles_; }
  const ScenarioFiles& scenarioFiles() const { return *scenarioFiles_; }
  /// Where the window keeps its place, size and settings when it closes; none keeps nothing.
  void rememberIn(std::unique_ptr<WindowMemory> memory);
  /// The line under the progress bar that says how the last batch ended; empty for none.
  QString statusText() const { return statusText_; }
  /// Whether a run or a batch is under way.
  bool working() const { return worker_.has_value(); }
  /// Returns once the work under way has finished and been shown (at once when there is none),
  /// taking the window's events meanwhile: for what drives the window, tests and scripts.
  void waitUntilIdle();

  // WorkHost
  void setProgressRange(int maximum) override;
  int progressMaximum() const override { return progressMaximum_; }
  void setProgress(int position) override;
  bool closing() const override { return closing_; }
  void showResultsPage() override;
  void post(std::function<void()> task) override;

 signals:
  /// The run or batch under way has finished and been shown; the window is free again.
  void workFinished();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  /// Enter on START! presses it, as Space does.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWindow();
  void nameControls();
  void setTabOrder();
  void placeControls();
  /// Says `shortText` (or `text` when empty) on the status line, shortened in the middle to its
  /// width, and `text` whole in its tooltip when what is shown is less.
  void showStatus(const QString& text, const QString& shortText = {});
  /// Asks once before a batch replaces an existing result file whose name was typed; false
  /// when the user keeps the file.
  bool resultFileMayBeReplaced(const std::string& fileName);

  void startClicked();
  /// Enter in a settings field: the focus goes to START!, so that the field is checked as on
  /// leaving it, and the run starts if the check let it go.
  void startFromField();
  void startSingleRun();
  void startBatch();
  std::optional<std::uint32_t> nextSeed();
  void openScenario();
  void saveScenario();
  void languageClicked();
  /// Starts `job` on the work's thread; `finished` runs on the window's thread once it returned.
  void startWork(std::function<void(std::stop_token)> job, std::function<void()> finished);
  /// The work's thread has returned: it is joined, `finished` shows what it did, and the window
  /// is free again.
  void workReturned(const std::function<void()>& finished);
  void requestStop();

  MessageBoxes messages_;
  HandlerGuard guard_;
  /// Seeded from the clock at start-up: the seeds of the runs whose seed is not given.
  UniformSource random_;

  QLabel* titleLabel_;
  QPushButton* startButton_;
  QPushButton* openScenarioButton_;
  QPushButton* saveScenarioButton_;
  QPushButton* languageButton_;
  ScenarioFiles* scenarioFiles_;
  std::unique_ptr<WindowMemory> memory_;
  QProgressBar* progressBar_;
  QLabel* statusLine_;
  QString statusText_;
  QString statusShortText_;
  QTabWidget* pageTabs_;
  SettingsPage* settingsPage_;
  ResultsPage* resultsPage_;
  ExperimentPage* experimentPage_;
  QShortcut* stopShortcut_;  ///< Esc while work is under way

  int progressMaximum_ = 100;
  int progress_ = 0;
  int progressPixel_ = 0;  ///< where the bar's end was last drawn
  bool closing_ = false;
  bool startHadFocus_ = false;  ///< START! had the focus when the work began
  Qt::FocusPolicy startFocusPolicy_ = Qt::StrongFocus;
  /// The work under way; last, so that it is stopped and joined before anything it uses goes.
  std::optional<std::jthread> worker_;
};
