#pragma once
// Whoever follows a long headless run from outside: told the clock now and then, so that
// following costs the run nothing per event.

class RunProgress {
 public:
  virtual ~RunProgress() = default;

  /// The clock stands at `now`; told every 65,536 events.
  virtual void clockAt(double now) = 0;
};
