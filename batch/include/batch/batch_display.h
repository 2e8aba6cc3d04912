#pragma once
// What a batch shows as it goes: each trial's results table as it is measured, each setting's
// summary when its trials are done, notices (a skipped setting, a run that admitted nobody),
// and the problem that ended it.

#include <string>

#include "input/problem.h"

struct ResultsTable;
struct SettingSummary;

class BatchDisplay {
 public:
  virtual ~BatchDisplay() = default;

  /// A trial's run admitted somebody: its table.
  virtual void trialMeasured(const ResultsTable& table) = 0;
  /// Every trial of a setting has run (or the batch stopped in it): what they say together.
  virtual void settingSummarized(const SettingSummary& /*summary*/) {}
  /// A notice with one OK button; the batch goes on after it.
  virtual void showNotice(const std::string& text) = 0;
  /// What ended or refused the batch; by default shown as a notice.
  virtual void showProblem(const Problem& problem) { showNotice(problem.message); }
};
