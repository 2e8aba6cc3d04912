#pragma once
// How a batch reports its progress: the window maps it onto its progress bar, the command
// line onto a text bar.

class BatchProgress {
 public:
  virtual ~BatchProgress() = default;

  /// Once, before the first run: the planned number of runs, clamped to 0…INT_MAX. Settings
  /// that are skipped leave the position short of it.
  virtual void setRange(int maximum) = 0;
  /// After every run.
  virtual void advance() = 0;
  /// Asked after every run: true ends the batch there, keeping the lines written so far.
  virtual bool stopRequested() { return false; }
  /// Asked from the threads that make the runs, now and then inside each run: true cuts the
  /// runs in hand short (they are not written) and ends the batch as a stop does.
  virtual bool interruptRequested() const { return false; }
};

/// For callers that show no progress.
class NoBatchProgress : public BatchProgress {
 public:
  void setRange(int /*maximum*/) override {}
  void advance() override {}
};
