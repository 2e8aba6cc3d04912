#pragma once
// What a batch showed and how it reported progress, recorded for tests.

#include <string>
#include <vector>

#include "batch/batch_display.h"
#include "batch/batch_progress.h"
#include "results/results_table.h"

/// Every trial's table and every notice, in order.
class ShownLog : public BatchDisplay {
 public:
  std::vector<ResultsTable> tables;
  std::vector<std::string> notices;
  std::string order;  ///< "T" for a table, "N" for a notice

  void trialMeasured(const ResultsTable& table) override {
    tables.push_back(table);
    order += 'T';
  }
  void showNotice(const std::string& text) override {
    notices.push_back(text);
    order += 'N';
  }
};

/// The same, with the problems that ended the batch kept whole.
class ProblemLog : public ShownLog {
 public:
  std::vector<Problem> problems;

  void showProblem(const Problem& problem) override {
    ShownLog::showProblem(problem);
    problems.push_back(problem);
  }
};

class RecordingProgress : public BatchProgress {
 public:
  std::vector<int> ranges;
  int advances = 0;

  void setRange(int maximum) override { ranges.push_back(maximum); }
  void advance() override { ++advances; }
};
