#pragma once
// The result file of a batch: cp932 text with CR LF line ends, created or emptied when a batch
// opens it. Per setting it holds a header block (two empty lines, the parameter line, the
// caption line, the theory line and an empty line), then one line per trial. Every item of
// these lines is followed by a TAB, so each measured value stands in the TAB column of its
// caption and its theoretical value.

#include <string>
#include <string_view>
#include <vector>

#include "batch/cp932_encoder.h"
#include "batch/replacing_file.h"
#include "engine/capacity.h"

struct ResultsTable;

/// The values of a setting's parameter line.
struct SettingLine {
  int windowCount = 1;
  int capacity = Capacity::kUnboundedCount;  ///< written "∞"
  double serviceRate = 0.0;
  double arrivalRate = 0.0;
  int arrivalOrder = 1;
  int serviceOrder = 1;
  bool uniform = false;  ///< the Min and Max items follow only for the uniform model
  double minRate = 0.0;
  double maxRate = 0.0;
};

/// The items of a setting's parameter line as UTF-8 texts: "s=4", "N=∞", "μ=0.25", "λ=0.8",
/// "r=1", "k=2", and for the uniform model "Min=0.15", "Max=0.35".
std::vector<std::string> parameterItems(const SettingLine& setting);

class ResultFile {
 public:
  ResultFile();
  /// Closes an open file, keeping what was written.
  ~ResultFile();
  ResultFile(const ResultFile&) = delete;
  ResultFile& operator=(const ResultFile&) = delete;

  /// Starts the file; it takes the place of an existing one when closed.
  ReplacingFile::Opened open(const std::string& fileName);
  /// Writes out what is held back and puts the file in place. False when any write failed;
  /// the file then keeps the whole lines written before the failure.
  bool close();
  /// Leaves an existing file as it was: for a batch refused after its file was opened.
  void abandon();
  /// False once a write to the open file has failed.
  bool good() const { return file_.good(); }

  /// The header block of a setting: captions (column 0) and theory (column 2) of the table.
  void writeSettingHeader(const SettingLine& setting, const ResultsTable& table);
  /// "試行 n", then the measured column (column 1) of rows 1 and below.
  void writeTrialLine(int trialNumber, const ResultsTable& table);
  /// "試行 n", then rowCount − 1 empty items: a trial without measured values.
  void writeEmptyTrialLine(int trialNumber, int rowCount);

 private:
  void text(std::string_view utf8);
  void number(int value);
  void endItem() { pending_ += '\t'; }
  void endLine() { pending_ += "\r\n"; }
  void trialItem(int trialNumber);
  void writeOutIfFull();
  void writeOut();

  Cp932Encoder encoder_;
  std::string trialWord_;  ///< "試行 " in cp932
  std::string pending_;    ///< cp932 bytes not yet handed to the file
  ReplacingFile file_;
};
