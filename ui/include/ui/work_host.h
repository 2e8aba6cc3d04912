#pragma once
// What the window's work needs of the window while it goes: its progress bar, whether it is
// closing, its message boxes, its results tab, and a way onto the window's thread. The run and
// the batch that the window makes talk to it only through this.

#include <functional>

class MessageBoxes;

class WorkHost {
 public:
  virtual ~WorkHost() = default;

  /// The progress bar's range for the work; with nothing to run (0) the bar stays empty.
  virtual void setProgressRange(int maximum) = 0;
  virtual int progressMaximum() const = 0;
  /// How far the work has come, kept within the range.
  virtual void setProgress(int position) = 0;
  /// Whether the window is closing: stopped work then shows nothing more.
  virtual bool closing() const = 0;
  /// Notices and the error display.
  virtual MessageBoxes& messages() = 0;
  /// Brings the results tab to the front.
  virtual void showResultsPage() = 0;
  /// Runs `task` on the window's thread after every task posted before it; callable from any
  /// thread. A task still waiting when the window is gone is dropped.
  virtual void post(std::function<void()> task) = 0;
};
