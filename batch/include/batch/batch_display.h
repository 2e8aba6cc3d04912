#pragma once
// What a batch shows as it goes: each trial's results table as it is measured, each setting's
// summary when its trials are done, and notices
// (refusals, a run that admitted nobody, a file that cannot be written).

#include <string>

struct ResultsTable;
struct SettingSummary;

class BatchDisplay {
 public:
  virtual ~BatchDisplay() = default;

  /// A trial's run admitted somebody: its table.
  virtual void trialMeasured(const ResultsTable& table) = 0;
  /// Every trial of a setting has run (or the batch stopped in it): what they say together.
  virtual void settingSummarized(const SettingSummary& /*summary*/) {}
  /// A notice with one OK button; a batch goes on after it unless it says otherwise.
  virtual void showNotice(const std::string& text) = 0;
};
