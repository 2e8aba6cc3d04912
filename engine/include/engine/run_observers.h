#pragma once
// Who follows a run and what it keeps on the way: the one list a run is handed when it starts.

#include <vector>

class RunDisplay;
class RunProgress;

struct RunObservers {
  /// Shown every step of the run, and asked whether to go on; none for a run without display.
  RunDisplay* display = nullptr;
  /// Told the clock every 65,536 events, and asked whether to go on.
  RunProgress* progress = nullptr;
  /// Clock times, ascending, at whose first event the run keeps its totals (recordedTotals()).
  std::vector<double> checkpoints;
};
