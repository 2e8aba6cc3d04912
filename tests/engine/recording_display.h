/*
 * Stands in for a run's display by turning each chart and progress call into one line of text in a
 * shared list, so a test can compare the whole sequence at once. Tables, notices and the results
 * page are kept apart, so the feed does not show when they came.
 */
#pragma once
// A run display that records what a run shows, for tests.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/run_display.h"
#include "results/results_table.h"

class RecordingDisplay : public RunDisplay {
 public:
  std::vector<std::string> feed;  ///< chart and progress calls, one text each, in order
  std::vector<ResultsTable> tables;
  std::vector<std::string> notices;
  int resultsPageShown = 0;

  void Series2Add(double x, double y, int label) override {
    feed.push_back("S2 " + Num(x) + " " + Num(y) + " " + std::to_string(label));
  }
  void Series3Add(double x, double y) override { feed.push_back("S3 " + Num(x) + " " + Num(y)); }
  void Series1Add(double x, int y) override {
    feed.push_back("S1 " + Num(x) + " " + std::to_string(y));
  }
  void Series102AddBar(double start, double end, int row) override {
    feed.push_back("G " + Num(start) + " " + Num(end) + " " + std::to_string(row));
  }
  void SetProgressPosition(double now) override { feed.push_back("P " + Num(now)); }
  void ShowResultsPage() override { ++resultsPageShown; }
  void ShowResultsTable(const ResultsTable& table) override { tables.push_back(table); }
  void ShowNotice(const std::string& text) override {
    notices.push_back(text);
    std::fprintf(stderr, "%s\n", text.c_str());
  }

 private:
  // %g keeps six significant digits and drops trailing zeros: 4.0 reads "4", and 1234567 and
  // 1234568 both read "1.23457e+06".
  static std::string Num(double x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", x);
    return buffer;
  }
};
