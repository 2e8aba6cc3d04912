#pragma once
// The main window: the three tabs (settings, results, experiment), "START!" with the progress
// bar below them, and the random source every run of the window draws from. While a run or a
// batch is going, "START!" reads "STOP"; it, Esc and closing the window stop the work, and
// every other control is still.

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include "engine/uniform_source.h"
#include "ui/handler_guard.h"
#include "ui/message_boxes.h"

class SettingsPage;
class ResultsPage;
class ExperimentPage;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  /// Notices and the error display (tests switch them to recording).
  MessageBoxes& messages() { return messages_; }
  /// The source of every run started here; seeded from the clock at start-up.
  UniformSource& randomSource() { return random_; }

  ResultsPage& resultsPage() { return *resultsPage_; }
  /// Brings the results tab to the front.
  void showResultsPage();
  /// The progress bar's range for what is about to run. With nothing to run (0) the bar stays
  /// empty and still.
  void setProgressRange(int maximum);
  /// How far the work has come, kept within the range; the bar is redrawn only when that moves
  /// its end by a pixel.
  void setProgress(int position);
  int progressMaximum() const { return progressMaximum_; }
  int progress() const { return progress_; }

  /// Whether the user has asked the run or batch under way to stop.
  bool stopRequested() const { return stopRequested_; }
  /// Whether the window is closing: a stopped run then shows nothing more.
  bool closing() const { return closing_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  /// While work is under way: Esc stops it, and input to any control but STOP is dropped.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class StartScope;
  class WorkScope;

  void buildWindow();
  void nameControls();
  void setTabOrder();
  void placeControls();

  void startClicked();
  void startSingleRun();
  void startBatch();
  void requestStop();
  /// A broken run or memory that could not be had: the notice, then the program ends with
  /// exit status 1 once the handler has returned.
  void endProgram(const QString& notice);

  MessageBoxes messages_;
  HandlerGuard guard_;
  UniformSource random_;

  QLabel* titleLabel_;
  QPushButton* startButton_;
  QProgressBar* progressBar_;
  QTabWidget* pageTabs_;
  SettingsPage* settingsPage_;
  ResultsPage* resultsPage_;
  ExperimentPage* experimentPage_;

  int progressMaximum_ = 100;
  int progress_ = 0;
  int progressPixel_ = 0;  ///< where the bar's end was last drawn
  bool working_ = false;   ///< a run or a batch is under way
  bool stopRequested_ = false;
  bool closing_ = false;
};
