#pragma once
// Who follows a run and what it keeps on the way: the one list a run is handed when it starts.

#include <vector>

class RunDisplay;
class RunProgress;
class WaitHistogram;

struct RunObservers {
  /// Shown every step of the run, and asked whether to go on; none for a run without display.
  RunDisplay* display = nullptr;
  /// Told the clock every 65,536 events, and asked whether to go on.
  RunProgress* progress = nullptr;
  /// Clock times, ascending, at whose first event the run keeps its totals (recordedTotals()).
  std::vector<double> checkpoints;
  /// Count each customer's wait as his service starts (0 when served on arrival) and each stay
  /// as he leaves, up to the event at which the clock reaches T: the customers its totals count.
  WaitHistogram* waits = nullptr;
  WaitHistogram* sojourns = nullptr;
};
