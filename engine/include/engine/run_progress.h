#pragma once
// Whoever follows a long headless run from outside: told the clock now and then, so that
// following costs the run nothing per event.

class RunProgress {
 public:
  virtual ~RunProgress() = default;

  /// The clock stands at `now`; told every 65,536 events. False stops the run there, its
  /// totals standing at the clock (a run that is no longer wanted).
  virtual bool clockAt(double now) = 0;
};
