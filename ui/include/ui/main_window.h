#pragma once
// The main window: the three tabs (settings, results, experiment), "START!" with the progress
// bar below them, and the random source every run of the window draws from.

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
  /// The progress bar's range for what is about to run.
  void setProgressRange(int maximum);
  /// The progress bar's position, kept within its range.
  void setProgress(int position);
  int progressMaximum() const;
  int progress() const;

 private:
  void buildWindow();
  void nameControls();
  void setTabOrder();

  void startClicked();
  void startSingleRun();
  void startBatch();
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
};
