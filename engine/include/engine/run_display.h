#pragma once
// Whatever shows a run as it goes: told, in the run's own terms, what happens. A run without
// display is given none and never calls it.

struct RunTotals;

class RunDisplay {
 public:
  virtual ~RunDisplay() = default;

  /// The waiting line changed length at `time` (one event changes it by one at most).
  virtual void queueLengthChanged(double time, int length) = 0;
  /// A service began at `window` (from 0) at `start`; it will end at `end`.
  virtual void serviceStarted(int window, double start, double end) = 0;
  /// An event has been handled; the clock stands at `now`.
  virtual void clockAdvanced(double now) = 0;
  /// The clock reached the end time T; no one arrives any more.
  virtual void endTimeReached(const RunTotals& totals) = 0;
  /// Everyone present at T has been served: the run is over.
  virtual void runFinished() = 0;
  /// Asked after every event: false stops the run there (the user pressed STOP).
  virtual bool keepRunning() { return true; }
};
