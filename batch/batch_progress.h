#pragma once
// How a batch reports its progress: the window maps it onto ProgressBar1, the command line
// onto a text bar.

class BatchProgress {
 public:
  virtual ~BatchProgress() = default;

  /// Once, before the first run: the planned number of runs, clamped to 0…INT_MAX. Settings
  /// that are skipped leave the position short of it.
  virtual void SetRange(int maximum) = 0;
  /// After every run.
  virtual void Advance() = 0;
};

/// For callers that show no progress.
class NoBatchProgress : public BatchProgress {
 public:
  void SetRange(int /*maximum*/) override {}
  void Advance() override {}
};
