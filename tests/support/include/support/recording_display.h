#pragma once
// A run display that records what a run shows, one text per call, for tests.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/run_display.h"
#include "engine/run_totals.h"

class RecordingDisplay : public RunDisplay {
 public:
  std::vector<std::string> feed;  ///< queue, service and clock calls, in order
  std::vector<RunTotals> atEndTime;
  int finished = 0;

  void queueLengthChanged(double time, int length) override {
    feed.push_back("Q " + num(time) + " " + std::to_string(length));
  }
  void serviceStarted(int window, double start, double end) override {
    feed.push_back("S " + std::to_string(window) + " " + num(start) + " " + num(end));
  }
  void clockAdvanced(double now) override { feed.push_back("C " + num(now)); }
  void endTimeReached(const RunTotals& totals) override { atEndTime.push_back(totals); }
  void runFinished() override { ++finished; }

  /// The feed's entries of one kind ("Q", "S" or "C"), without the letter.
  std::vector<std::string> of(char kind) const {
    std::vector<std::string> entries;
    for (const std::string& entry : feed) {
      if (entry[0] == kind) {
        entries.push_back(entry.substr(2));
      }
    }
    return entries;
  }

 private:
  static std::string num(double x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", x);
    return buffer;
  }
};
